// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/table/sample_points.h"

namespace tessavar::analysis {

// The points of a field table: a line or a grid, computed as they are needed, or a list of
// arbitrary points (measurement positions, another tool's points), held in memory.
class TablePoints {
 public:
  // Implicit, so that a line or a grid is passed wherever the points of a table are.
  TablePoints(const SamplePoints& computed) : computed_(computed) {}
  explicit TablePoints(std::vector<Vector3> list)
      : list_(std::make_shared<const std::vector<Vector3>>(std::move(list))) {}

  std::int64_t Count() const {
    return list_ ? static_cast<std::int64_t>(list_->size()) : computed_.Count();
  }
  Vector3 At(std::int64_t index) const {
    return list_ ? (*list_)[static_cast<std::size_t>(index)] : computed_.At(index);
  }

 private:
  SamplePoints computed_;
  std::shared_ptr<const std::vector<Vector3>> list_;
};

}  // namespace tessavar::analysis
