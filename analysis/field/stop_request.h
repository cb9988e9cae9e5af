// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "analysis/field/field_source.h"

namespace tessavar::analysis {

// A caller's wish to end a long computation early (Ctrl+C): a test asked between small pieces
// of work, from any thread at once. The empty request never asks.
using StopRequest = std::function<bool()>;

// Thrown out of a computation that saw its stop request; what it had computed is dropped.
class Stopped : public std::runtime_error {
 public:
  Stopped() : std::runtime_error("the computation was stopped") {}
};

// Throws Stopped when `stop` asks.
inline void ThrowIfStopRequested(const StopRequest& stop) {
  if (stop && stop())
    throw Stopped();
}

// A field source that asks the stop request before every evaluation and throws Stopped once it
// asks. Every long analysis evaluates the field again and again, so through this source it ends
// within one evaluation (a few ms in the costliest model) of the request: a search that catches
// the exception (a local optimiser's step) only ends sooner, as its next evaluation throws again.
// A caller that saw the request discards whatever result still came back.
// It owns the source it watches, or borrows one that outlives it.
class StoppableSource final : public FieldSource {
 public:
  StoppableSource(std::unique_ptr<FieldSource> source, StopRequest stop)
      : owned_(std::move(source)), source_(owned_.get()), stop_(std::move(stop)) {}
  StoppableSource(const FieldSource& source, StopRequest stop)
      : source_(&source), stop_(std::move(stop)) {}
  Vector3 At(long double x, long double y, long double z) const override {
    ThrowIfStopRequested(stop_);
    return source_->At(x, y, z);
  }
  std::string ModelName() const override { return source_->ModelName(); }
  long double RelativeErrorEstimate() const override { return source_->RelativeErrorEstimate(); }

 private:
  std::unique_ptr<FieldSource> owned_;
  const FieldSource* source_;
  StopRequest stop_;
};

}  // namespace tessavar::analysis
