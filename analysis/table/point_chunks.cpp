// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/table/point_chunks.h"

#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace tessavar::analysis {

namespace {

using Clock = std::chrono::steady_clock;

// Chunks of points flow through a pipeline: taken in order, computed on any core, and delivered
// in order, with kTokensPerCore chunks in flight a core. A chunk is sized from the time a point
// took in the latest chunk done to take about kChunkSeconds, so that a stop is seen within
// kTokensPerCore * kChunkSeconds (a few hundredths of a second) whatever the model costs a
// point (a fine winding costs a thousand times a thin turn): the first kProbePoints are computed
// alone, on the calling thread, to measure it. Short of that, a chunk is an even share of the
// points left among the tokens, so that the cores end together, but no shorter than
// kLeastChunkSeconds, which pays for its scheduling.
constexpr std::int64_t kProbePoints = 4;
constexpr std::int64_t kMaxChunkPoints = 1 << 14;
constexpr double kChunkSeconds = 0.01;
constexpr double kLeastChunkSeconds = 5e-5;
constexpr int kTokensPerCore = 4;

// A cache line of its own: the chunks in flight are written by different cores.
struct alignas(64) Slot {
  PointChunk chunk;
  bool skipped = false;  // taken, but not computed: the loop was stopped
};

double SecondsPerPoint(Clock::time_point start, std::int64_t points) {
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return std::max(seconds / double(points), 1e-9);
}

}  // namespace

std::size_t PointChunkSlots() {
  return static_cast<std::size_t>(kTokensPerCore *
                                  std::max(1, tbb::this_task_arena::max_concurrency()));
}

bool ForEachPointChunk(std::int64_t count, const ChunkCompute& compute, const ChunkDeliver& deliver,
                       const StopRequest& stop) {
  if (count <= 0)
    return true;
  if (stop && stop())
    return false;
  std::int64_t next = std::min(count, kProbePoints);
  const PointChunk probe{0, next, 0};
  const Clock::time_point start = Clock::now();
  compute(probe);
  std::atomic<double> secondsPerPoint{SecondsPerPoint(start, next)};  // the latest chunk's
  if (deliver && !deliver(probe))
    return false;
  std::atomic<bool> stopped{false};
  // One chunk a token: chunks leave the last stage in order, so when the chunk of sequence
  // number n + tokens is taken the one of n has left, and its slot is used again.
  const std::size_t tokens = PointChunkSlots();
  std::vector<Slot> slots(tokens);
  std::size_t taken = 0;
  const auto take = [&](tbb::flow_control& control) -> Slot* {
    if (next == count || stopped.load(std::memory_order_relaxed)) {
      control.stop();
      return nullptr;
    }
    const double perPoint = secondsPerPoint.load(std::memory_order_relaxed);
    const auto pointsIn = [perPoint](double seconds) {
      return static_cast<std::int64_t>(std::min(seconds / perPoint, double(kMaxChunkPoints))) + 1;
    };
    const std::int64_t left = count - next;
    const auto share =
        (left + static_cast<std::int64_t>(tokens) - 1) / static_cast<std::int64_t>(tokens);
    const std::int64_t points =
        std::min(std::clamp(share, pointsIn(kLeastChunkSeconds), pointsIn(kChunkSeconds)), left);
    const std::size_t index = taken++ % tokens;
    Slot* slot = &slots[index];
    slot->chunk = {next, next + points, index};
    slot->skipped = false;
    next += points;
    return slot;
  };
  const auto work = [&](Slot* slot) {
    if (stopped.load(std::memory_order_relaxed) || (stop && stop())) {
      stopped.store(true, std::memory_order_relaxed);
      slot->skipped = true;
      return slot;
    }
    const Clock::time_point begun = Clock::now();
    compute(slot->chunk);
    secondsPerPoint.store(SecondsPerPoint(begun, slot->chunk.last - slot->chunk.first),
                          std::memory_order_relaxed);
    return slot;
  };
  const auto give = [&](Slot* slot) {
    // After a stop, nothing more is delivered: what follows a skipped chunk would leave a gap.
    if (slot->skipped || stopped.load(std::memory_order_relaxed))
      return;
    if (deliver && !deliver(slot->chunk))
      stopped.store(true, std::memory_order_relaxed);
  };
  tbb::parallel_pipeline(
      tokens, tbb::make_filter<void, Slot*>(tbb::filter_mode::serial_in_order, take) &
                  tbb::make_filter<Slot*, Slot*>(tbb::filter_mode::parallel, work) &
                  tbb::make_filter<Slot*, void>(tbb::filter_mode::serial_in_order, give));
  return !stopped.load();
}

}  // namespace tessavar::analysis
