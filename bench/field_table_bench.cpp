// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The field table, measured: on one core, a CSV row against the evaluation of its point (and the
// same row through the library's exact conversion, the former path); the whole CSV table on 1 to
// all cores; a 10^7-point grid written as .npy by tessavar-calc against the same bytes written
// by dd, and read back by numpy.load. Figures only.
// Usage: tessavar_field_table_bench <tessavar-calc>
#include <sched.h>
#include <sys/resource.h>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_reduce.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/field/field_source.h"
#include "analysis/table/field_csv.h"
#include "bench_clock.h"
#include "merritt_loops.h"

namespace {

using namespace tessavar;
using bench::Clock;
using bench::MerrittLoops;
using bench::Seconds;

// The former row: each number through std::to_chars.
void LibraryRow(std::string& out, const analysis::FieldSample& s) {
  const long double values[] = {s.p.x, s.p.y,     s.p.z,   s.b.x,      s.b.y,
                                s.b.z, s.modulus, s.angle, s.deviation};
  for (long double v : values) {
    char text[64];
    out.append(text,
               std::to_chars(text, text + sizeof text, v, std::chars_format::general, 21).ptr);
    out += ',';
  }
  out.back() = '\r';
  out += '\n';
}

// The best of three passes over the grid's points, in nanoseconds a point, of `work`.
template <typename Work>
double NanosecondsPerPoint(const analysis::SamplePoints& points, Work work) {
  double best = 1E300;
  for (int run = 0; run < 3; ++run) {
    const Clock::time_point start = Clock::now();
    for (std::int64_t i = 0; i < points.Count(); ++i)
      work(points.At(i));
    best = std::min(best, Seconds(start));
  }
  return best * 1E9 / points.Count();
}

// The best of three tables, in rows a second, on `threads` threads; the sink only counts.
double TableRowsPerSecond(const analysis::FieldSource& source, const analysis::SamplePoints& points,
                          int threads) {
  const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
  double best = 1E300;
  for (int run = 0; run < 3; ++run) {
    std::size_t bytes = 0;
    const Clock::time_point start = Clock::now();
    analysis::WriteFieldCsv(
        source, points, [&](std::string_view s) { bytes += s.size(); }, nullptr);
    best = std::min(best, Seconds(start));
  }
  return points.Count() / best;
}

// The same points evaluated alone, without rows: the scaling the table can at best reach.
double SamplesPerSecond(const analysis::FieldSource& source, const analysis::SamplePoints& points,
                        int threads) {
  const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
  std::vector<analysis::FieldSample> out(static_cast<std::size_t>(points.Count()));
  const Vector3 centre = source.At(0, 0, 0);
  double best = 1E300;
  for (int run = 0; run < 3; ++run) {
    const Clock::time_point start = Clock::now();
    analysis::EvaluateSamples(source, centre, points, 0, out);
    best = std::min(best, Seconds(start));
  }
  return points.Count() / best;
}

// The machine's own ceiling: points a second of a CPU-bound loop with no memory traffic, on
// `threads` threads. `Chains` independent chains of x87 multiply-adds a point keep the FPU busy as
// the field's arithmetic does (a core's share of the host shows); one chain waits on its own
// latency and scales whatever the host does beside it.
template <int Chains>
double ArithmeticPerSecond(int threads, long double& sink) {
  const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
  constexpr std::int64_t kPoints = 1000000;
  double best = 1E300;
  for (int run = 0; run < 3; ++run) {
    const Clock::time_point start = Clock::now();
    sink += tbb::parallel_reduce(
        tbb::blocked_range<std::int64_t>(0, kPoints, 256), 0.0L,
        [](const tbb::blocked_range<std::int64_t>& r, long double sum) {
          for (std::int64_t i = r.begin(); i != r.end(); ++i) {
            long double x[Chains];
            for (int c = 0; c < Chains; ++c)
              x[c] = i * 1E-9L + c;
            for (int step = 0; step < 400 / Chains; ++step)
              for (long double& v : x)
                v = v * 0.999999L + 0.3L;
            for (long double v : x)
              sum += v;
          }
          return sum;
        },
        [](long double a, long double b) { return a + b; });
    best = std::min(best, Seconds(start));
  }
  return kPoints / best;
}

// The CPU time (user and system) of the children waited for so far, s.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1E-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The wall time of a command, and its CPU time in `cpu` when given.
double TimeCommand(const std::string& command, double* cpu = nullptr) {
  const double cpuBefore = ChildrenCpuSeconds();
  const Clock::time_point start = Clock::now();
  const bool ok = std::system(command.c_str()) == 0;
  const double wall = Seconds(start);
  if (cpu)
    *cpu = ChildrenCpuSeconds() - cpuBefore;
  return ok ? wall : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tessavar_field_table_bench <tessavar-calc>\n");
    return 2;
  }
  const analysis::ThinTurnSource source(MerrittLoops());
  const Vector3 centre = source.At(0, 0, 0);
  const auto grid = analysis::SamplePoints::Grid({-0.3L, 0.3L, 50}, {-0.3L, 0.3L, 50},
                                                 {-0.3L, 0.3L, 200});  // 500000 points
  std::string text;
  long double sink = 0;
  const double field =
      NanosecondsPerPoint(grid, [&](const Vector3& p) { sink += source.At(p.x, p.y, p.z).z; });
  const double evaluate = NanosecondsPerPoint(
      grid, [&](const Vector3& p) { sink += analysis::SampleAt(source, centre, p).deviation; });
  const double row = NanosecondsPerPoint(grid, [&](const Vector3& p) {
    text.clear();
    analysis::AppendCsvRow(text, analysis::SampleAt(source, centre, p));
  });
  const double library = NanosecondsPerPoint(grid, [&](const Vector3& p) {
    text.clear();
    LibraryRow(text, analysis::SampleAt(source, centre, p));
  });
  std::printf(
      "one core, three square loops: the field %.0f ns a point, with |B|, angle and "
      "deviation %.0f ns; CSV row %.0f ns (%.2f x the field, %.2f x the sample; goal <= 3); "
      "through std::to_chars %.0f ns (%.1f x the field)%s\n",
      field, evaluate, row, row / field, row / evaluate, library, library / field,
      sink == 0 ? " " : "");

  const int cores = tbb::info::default_concurrency();
  const double one = TableRowsPerSecond(source, grid, 1);
  std::printf("CSV table, 500000 rows to memory: %.3g rows/s on 1 core", one);
  for (int threads = 2; threads <= cores; threads *= 2) {
    const double rate = TableRowsPerSecond(source, grid, threads);
    std::printf(", %d: %.2f x linear", threads, rate / (threads * one));
  }
  const double all = TableRowsPerSecond(source, grid, cores);
  std::printf(", %d: %.3g rows/s, %.2f x linear (goal >= 0.8)\n", cores, all, all / (cores * one));
  const double alone = SamplesPerSecond(source, grid, 1);
  std::printf("the same points evaluated alone, no rows, same run: %.3g points/s on 1 core", alone);
  for (int threads = 2; threads <= cores; threads *= 2)
    std::printf(", %d: %.2f x linear", threads,
                SamplesPerSecond(source, grid, threads) / (threads * alone));
  std::printf(", %d: %.2f x linear\n", cores,
              SamplesPerSecond(source, grid, cores) / (cores * alone));

  long double arithmetic = 0;
  const double chains =
      ArithmeticPerSecond<6>(cores, arithmetic) / (cores * ArithmeticPerSecond<6>(1, arithmetic));
  const double chain =
      ArithmeticPerSecond<1>(cores, arithmetic) / (cores * ArithmeticPerSecond<1>(1, arithmetic));
  std::printf(
      "a CPU-bound loop with no memory traffic: %.2f x linear on %d cores (six independent chains "
      "of long double multiply-adds, as busy as the field; one dependent chain: %.2f)%s\n",
      chains, cores, chain, arithmetic == 0 ? " " : "");

  // The program itself, CSV to a file, on the first k CPUs this benchmark may use (run it under
  // taskset to choose them; oneTBB follows the affinity mask).
  const std::string calc = argv[1];
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  const auto firstCpus = [&](int k) {
    std::string list;
    for (int cpu = 0; cpu < CPU_SETSIZE && k > 0; ++cpu) {
      if (CPU_ISSET(cpu, &allowed)) {
        if (!list.empty())
          list += ',';
        list += std::to_string(cpu);
        --k;
      }
    }
    return list;
  };
  // To a file (the page cache takes one writer's stream) and to /dev/null (no write cost).
  const std::string csv = "/tmp/tessavar_field_table_bench.csv";
  // Beside other jobs the wall time tells their load as much as the code; the CPU time a row
  // takes on k cores against one core does not depend on them (idle waiting included).
  struct Timing {
    double wall, cpu;
  };
  const auto programSeconds = [&](int k, const std::string& output) {
    Timing best{1E300, 1E300};
    for (int run = 0; run < 3; ++run) {
      double cpu = 0;
      const double wall = TimeCommand("taskset -c " + firstCpus(k) + " '" + calc +
                                          "' field --merritt --grid -0.3:0.3:100,-0.3:0.3:100," +
                                          "-0.3:0.3:200 " + output,
                                      &cpu);
      best = {std::min(best.wall, wall), std::min(best.cpu, cpu)};
    }
    return best;
  };
  for (const std::string& output : {"--output " + csv, std::string("> /dev/null")}) {
    const Timing one = programSeconds(1, output);
    std::printf("tessavar-calc field, 2000000 rows of CSV %s: %.2f s on 1 core",
                output[0] == '>' ? "to /dev/null" : "to a file", one.wall);
    for (int k = 2; k <= cores; k = k * 2 > cores && k < cores ? cores : k * 2) {
      const Timing t = programSeconds(k, output);
      std::printf(", %.2f s on %d (%.2f x linear; CPU time %.2f x that of 1 core)", t.wall, k,
                  one.wall / (k * t.wall), t.cpu / one.cpu);
    }
    std::printf(" (goal >= 0.8 x linear)\n");
  }
  std::remove(csv.c_str());

  // A 10^7-point grid: 216^3 = 10077696 points, 72 bytes a record.
  const std::string npy = "/tmp/tessavar_field_table_bench.npy";
  const std::string copy = "/tmp/tessavar_field_table_bench.bytes";
  const double write = TimeCommand("'" + calc + "' field --merritt --grid " +
                                   "-0.3:0.3:216,-0.3:0.3:216,-0.3:0.3:216 --output " + npy);
  const double dd = TimeCommand("dd if=" + npy + " of=" + copy + " bs=4M status=none");
  const double load =
      TimeCommand("/usr/bin/python3 -c \"import numpy; numpy.load('" + npy + "')['Bz'].sum()\"");
  const double bytes = 10077696.0 * 72;
  std::printf(
      "10077696-point grid to .npy (float64, %.0f MB) on %d cores: %.2f s (%.0f MB/s); "
      "dd of the same bytes: %.2f s (%.0f MB/s); numpy.load and a column sum: "
      "%.2f s\n",
      bytes / 1E6, cores, write, bytes / 1E6 / write, dd, bytes / 1E6 / dd, load);
  std::remove(npy.c_str());
  std::remove(copy.c_str());
  return 0;
}
