// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field_table.h"

#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace tessavar::analysis {

namespace {

using Clock = std::chrono::steady_clock;

// The first batch is small, since nothing is known yet of the model's cost (a fine winding
// costs a thousand times a thin turn); later ones aim at kBatchSeconds, grow at most
// kMaxGrowth-fold at a time (one quick batch proves little) and stop at kMaxBatchRows, which
// bounds the memory of the formatted batch (some 20 MB of CSV).
constexpr std::int64_t kFirstBatchRows = 256;
constexpr std::int64_t kMaxBatchRows = 1 << 17;
constexpr std::int64_t kMaxGrowth = 8;
constexpr double kBatchSeconds = 0.1;

std::int64_t NextBatchRows(std::int64_t rows, double seconds) {
  const double aimed = seconds > 0 ? rows * (kBatchSeconds / seconds) : double(kMaxBatchRows);
  const double bounded = std::min({aimed, double(rows * kMaxGrowth), double(kMaxBatchRows)});
  return std::max(kFirstBatchRows, static_cast<std::int64_t>(bounded));
}

}  // namespace

bool WriteFieldTable(const FieldSource& field, const TablePoints& points, std::string_view header,
                     const RowWriter& row, const std::function<void(std::string_view)>& sink,
                     const TableProgress& progress) {
  const Induction centre = field.At(0, 0, 0);
  const std::int64_t total = points.Count();
  // A few chunks per core in every batch keep the cores evenly busy.
  const std::int64_t chunksPerBatch = 4 * std::max(1, tbb::info::default_concurrency());
  struct Batch {
    std::int64_t first = 0, rows = 0;
    double seconds = 0;
    std::vector<std::string> chunks;
  };
  const auto compute = [&](Batch& batch) {
    const Clock::time_point start = Clock::now();
    const std::int64_t chunkRows = std::max<std::int64_t>(1, batch.rows / chunksPerBatch);
    const std::int64_t chunkCount = (batch.rows + chunkRows - 1) / chunkRows;
    batch.chunks.resize(static_cast<std::size_t>(chunkCount));
    tbb::parallel_for(std::int64_t{0}, chunkCount, [&](std::int64_t c) {
      // Rows are appended to a string of this task's own, whose size changes with every row:
      // the neighbouring slots of the vector share cache lines with other tasks.
      std::string text = std::move(batch.chunks[static_cast<std::size_t>(c)]);
      text.clear();
      const std::int64_t begin = batch.first + c * chunkRows;
      const std::int64_t end = std::min(begin + chunkRows, batch.first + batch.rows);
      for (std::int64_t i = begin; i < end; ++i)
        row(text, SampleAt(field, centre, points.At(i)));
      batch.chunks[static_cast<std::size_t>(c)] = std::move(text);
    });
    batch.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  };
  // While the cores compute one batch, this thread hands the one before to `sink`, so the
  // writing (a single stream) costs no core time of the computation.
  Batch ready, next;
  ready.rows = std::min(kFirstBatchRows, total);
  if (progress && !progress(0))
    return false;
  sink(header);
  compute(ready);
  tbb::task_group background;
  for (;;) {
    next.first = ready.first + ready.rows;
    next.rows = std::min(NextBatchRows(ready.rows, ready.seconds), total - next.first);
    if (next.rows > 0)
      background.run([&] { compute(next); });
    try {
      for (const std::string& text : ready.chunks)
        sink(text);
    } catch (...) {
      background.cancel();
      background.wait();
      throw;
    }
    background.wait();
    if (next.rows == 0)
      break;
    if (progress && !progress(next.first))
      return false;
    std::swap(ready, next);
  }
  return !progress || progress(total);
}

}  // namespace tessavar::analysis
