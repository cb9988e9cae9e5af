// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "analysis/table/field_samples.h"
#include "analysis/table/table_points.h"

namespace tessavar::analysis {

// Called between batches with the number of rows written so far; returning false stops the
// table there.
using TableProgress = std::function<bool(std::int64_t rowsWritten)>;

// Appends the bytes of one row.
using RowWriter = std::function<void(std::string& out, const FieldSample& sample)>;

// Writes `header`, then the row of every point to `sink`, in the order of `points`: chunks of
// points are evaluated and written on all cores by the one loop over points
// (analysis/table/point_chunks.h) and handed to `sink` in order, one at a time, while the next are
// computed, so memory stays bounded for any size. `progress` is called before the first and
// after each chunk handed on (a stop takes effect within a few hundredths of a second). `sink`
// and `progress` are called on any thread of the pool, never two at once.
// Returns false when `progress` stopped it.
bool WriteFieldTable(const FieldSource& field, const TablePoints& points, std::string_view header,
                     const RowWriter& row, const std::function<void(std::string_view)>& sink,
                     const TableProgress& progress);

}  // namespace tessavar::analysis
