// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field_table.h"

#include <tbb/info.h>
#include <tbb/parallel_pipeline.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

namespace tessavar::analysis {

namespace {

using Clock = std::chrono::steady_clock;

// Chunks of rows flow through a pipeline: taken in order, evaluated and written on any core, and
// handed to the sink in order, with kTokensPerCore chunks in flight a core. A chunk is sized
// from the time a row took in the latest chunk done to take about kChunkSeconds, so that a stop
// is seen within kTokensPerCore * kChunkSeconds (a few hundredths of a second) whatever the
// model costs a point; the first chunks are small, since nothing is known yet of that cost (a
// fine winding costs a thousand times a thin turn).
constexpr std::int64_t kFirstChunkRows = 16;
constexpr std::int64_t kMaxChunkRows = 1 << 14;
constexpr double kChunkSeconds = 0.01;
constexpr int kTokensPerCore = 4;

// A cache line of its own: the text's size changes with every row a core appends.
struct alignas(64) Chunk {
  std::int64_t first = 0, rows = 0;
  std::string text;
};

}  // namespace

bool WriteFieldTable(const FieldSource& field, const TablePoints& points, std::string_view header,
                     const RowWriter& row, const std::function<void(std::string_view)>& sink,
                     const TableProgress& progress) {
  const Vector3 centre = field.At(0, 0, 0);
  const std::int64_t total = points.Count();
  if (progress && !progress(0))
    return false;
  sink(header);
  std::atomic<std::int64_t> written{0};
  std::atomic<double> secondsPerRow{0};  // the latest chunk's; 0 until one is done
  std::int64_t next = 0;
  bool stopped = false;
  // One chunk a token: chunks leave the last stage in order, so when the chunk of sequence
  // number n + tokens is taken the one of n has left, and its slot (and its text's memory) is
  // used again.
  const auto tokens =
      static_cast<std::size_t>(kTokensPerCore * std::max(1, tbb::info::default_concurrency()));
  std::vector<Chunk> slots(tokens);
  std::size_t taken = 0;
  const auto take = [&](tbb::flow_control& control) -> Chunk* {
    if (next == total || (progress && !progress(written.load()))) {
      stopped = next != total;
      control.stop();
      return nullptr;
    }
    // Until a chunk is done, every chunk taken is a first one: all the tokens are taken at once.
    const double perRow = secondsPerRow.load(std::memory_order_relaxed);
    const double aimed = perRow > 0 ? kChunkSeconds / perRow : double(kFirstChunkRows);
    const std::int64_t rows = std::min(
        static_cast<std::int64_t>(std::min(aimed, double(kMaxChunkRows))) + 1, total - next);
    Chunk* chunk = &slots[taken++ % tokens];
    chunk->first = next;
    chunk->rows = rows;
    chunk->text.clear();
    next += rows;
    return chunk;
  };
  const auto evaluate = [&](Chunk* chunk) {
    const Clock::time_point start = Clock::now();
    for (std::int64_t i = chunk->first; i < chunk->first + chunk->rows; ++i)
      row(chunk->text, SampleAt(field, centre, points.At(i)));
    secondsPerRow.store(std::chrono::duration<double>(Clock::now() - start).count() / chunk->rows,
                        std::memory_order_relaxed);
    return chunk;
  };
  const auto give = [&](Chunk* chunk) {
    sink(chunk->text);
    written.fetch_add(chunk->rows);
  };
  tbb::parallel_pipeline(
      tokens, tbb::make_filter<void, Chunk*>(tbb::filter_mode::serial_in_order, take) &
                  tbb::make_filter<Chunk*, Chunk*>(tbb::filter_mode::parallel, evaluate) &
                  tbb::make_filter<Chunk*, void>(tbb::filter_mode::serial_in_order, give));
  if (stopped)
    return false;
  return !progress || progress(total);
}

}  // namespace tessavar::analysis
