// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The C++ library's own rate on a table of points, for the Python package's benchmark to compare
// with: the window's default design, its thin-turn field at every point of a raw float64 file of
// x, y, z rows, into float64 components, on `threads` cores through oneTBB.
// Usage: tessavar_points_field_rate POINTS.f64 THREADS REPEATS; prints the best time in seconds.
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "analysis/field/field_source.h"
#include "commands/calculate_command.h"
#include "commands/input_fields.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s POINTS.f64 THREADS REPEATS\n", argv[0]);
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  std::vector<double> points;
  double buffer[3 * 4096];
  for (std::size_t n; (n = std::fread(buffer, sizeof(double), std::size(buffer), file)) > 0;)
    points.insert(points.end(), buffer, buffer + n);
  std::fclose(file);
  const int threads = std::atoi(argv[2]);
  const int repeats = std::atoi(argv[3]);

  tessavar::CoilSystem s;
  std::array<std::string_view, tessavar::kInputCount> texts;
  std::copy(tessavar::kDefaultInputTexts.begin(), tessavar::kDefaultInputTexts.end(),
            texts.begin());
  tessavar::CalculateFromTexts(s, texts, tessavar::skVoltage, U'.');
  // Through the interface, as the analysis evaluates every source (analysis/table/field_samples.h).
  const tessavar::analysis::ThinTurnSource thinTurn(s);
  const tessavar::analysis::FieldSource& source = thinTurn;

  const std::size_t count = points.size() / 3;
  std::vector<double> out(points.size());
  tbb::task_arena arena(threads);
  double best = 1e300;
  for (int r = 0; r < repeats; ++r) {
    const auto start = std::chrono::steady_clock::now();
    arena.execute([&] {
      tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, 256),
                        [&](const tbb::blocked_range<std::size_t>& range) {
                          for (std::size_t i = range.begin(); i < range.end(); ++i) {
                            const tessavar::Vector3 b =
                                source.At(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
                            out[3 * i] = static_cast<double>(b.x);
                            out[3 * i + 1] = static_cast<double>(b.y);
                            out[3 * i + 2] = static_cast<double>(b.z);
                          }
                        });
    });
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("%.6f\n", best);
  return 0;
}
