// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "analysis/field/stop_request.h"

namespace tessavar::analysis {

// A run of consecutive points [first, last) of a loop over many, and the slot it holds while it
// is in flight (below PointChunkSlots()): a caller that keeps a buffer per chunk indexes it so.
struct PointChunk {
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::size_t slot = 0;
};

// Computes the points of one chunk; called on any thread of the arena, on several chunks at once.
using ChunkCompute = std::function<void(const PointChunk&)>;
// Takes a computed chunk, in the order of the points, one at a time; false ends the loop.
using ChunkDeliver = std::function<bool(const PointChunk&)>;

// How many chunks are in flight at most in the current arena (a few a core).
std::size_t PointChunkSlots();

// The one parallel loop over points (the field tables, the package's arrays, the maps): the
// points 0 .. count - 1 in chunks computed on all cores of the current arena, and delivered in
// order while the next are computed (no deliver: nothing to hand on), so memory stays bounded
// for any count. A chunk is sized from the rate measured so far to take about a hundredth of a
// second, whatever the model costs a point; `stop` is asked before each chunk is computed, on
// the thread that would compute it, so a stop takes effect within a few hundredths of a second.
// Returns false when `stop` or `deliver` ended it before the last point; an exception out of
// `compute` ends it and is rethrown.
bool ForEachPointChunk(std::int64_t count, const ChunkCompute& compute,
                       const ChunkDeliver& deliver = {}, const StopRequest& stop = {});

}  // namespace tessavar::analysis
