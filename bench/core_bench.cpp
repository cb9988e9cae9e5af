// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The calculation core and the text conversions, timed without the window: the whole Calculate on
// the window's default texts, its parts, and the field at one point computed once against the
// rows evaluated as the formulas read. Ends with a summary of the targets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calc/field.h"
#include "calc/validation.h"
#include "calc/winding.h"
#include "commands/calculate_command.h"
#include "commands/input_fields.h"
#include "field_reference.h"
#include "summary_reporter.h"
#include "text/format_general.h"
#include "text/parse_number.h"

namespace tessavar::bench {
namespace {

// Each benchmark prepares its design or text before the timed loop and passes values through
// DoNotOptimize, so that the compiler cannot drop the measured call. main first checks that both
// field evaluations agree, then registers the benchmarks, runs them through a SummaryReporter and
// looks up the times for the targets under the same name constants. The order matters:
// registration must precede the run, and the times exist only after it.
constexpr char32_t kSeparator = '.';

// The window's default inputs, with the winding and the centre field computed.
CoilSystem DefaultModel() {
  CoilSystem s;
  const auto result = CalculateFromTexts(s, kDefaultInputTexts, skVoltage, kSeparator);
  // A design that failed to calculate would still yield plausible timings, so the process ends
  // here instead of returning it.
  if (result.outcome != CalculateTextsResult::Outcome::kComputed) {
    std::fprintf(stderr, "the default inputs did not calculate: %s\n", result.message.c_str());
    std::exit(1);
  }
  return s;
}

void CalculateOnTexts(benchmark::State& state) {
  CoilSystem s;
  for (auto _ : state) {
    // The model outlives the iteration, so its construction is not timed, and from the second pass
    // on the calculation works on a model that has already been through it.
    CalculateTextsResult out = CalculateFromTexts(s, kDefaultInputTexts, skVoltage, kSeparator);
    benchmark::DoNotOptimize(out);
  }
}

// The three stages of CalculateOnTexts, to see where its time goes.
void ParseDefaultTexts(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view text : kDefaultInputTexts) {
      // Makes the view opaque to the compiler; otherwise the parse of a compile-time constant
      // could be folded away. One iteration covers the whole set of texts, not a single one.
      benchmark::DoNotOptimize(text);
      long double value = ParseNumber(text, kSeparator);
      benchmark::DoNotOptimize(value);
    }
  }
}

void CalculateOnModel(benchmark::State& state) {
  CoilSystem s = DefaultModel();
  for (auto _ : state) {
    CalculationResult result = Calculate(s, skVoltage);
    benchmark::DoNotOptimize(result);
    // Makes the compiler treat memory as read here, so whatever the call stores besides its return
    // value is really written in each iteration.
    benchmark::ClobberMemory();
  }
}

void FormatDefaultRows(benchmark::State& state) {
  CoilSystem s = DefaultModel();
  // Calculated once ahead of the loop, so that only the conversion of the rows to text is timed.
  const CalculationResult result = Calculate(s, skVoltage);
  for (auto _ : state) {
    for (const ResultValue& row : result.rows) {
      std::string text = ResultText(row, kSeparator);
      benchmark::DoNotOptimize(text);
    }
  }
}

void Validate(benchmark::State& state) {
  CoilSystem s = DefaultModel();
  for (auto _ : state) {
    auto failure = ValidateCoilSystem(s);
    benchmark::DoNotOptimize(failure);
    benchmark::ClobberMemory();
  }
}

void Winding(benchmark::State& state) {
  CoilSystem s = DefaultModel();
  for (auto _ : state) {
    ComputeWinding(s, skVoltage);
    // No return value is taken from the call, so the model itself is marked as used to keep the
    // work alive.
    benchmark::DoNotOptimize(s);
    benchmark::ClobberMemory();
  }
}

void CentreField(benchmark::State& state) {
  CoilSystem s = DefaultModel();
  for (auto _ : state) {
    ComputeCentreField(s);
    benchmark::DoNotOptimize(s);
    benchmark::ClobberMemory();
  }
}

// The general point (0.1, 0.2, 0.3): no component vanishes there.
template <ShownField (*Evaluate)(const CoilSystem&, long double, long double, long double)>
void FieldAtGeneralPoint(benchmark::State& state) {
  // The evaluator is a template argument, so each instantiation names its function directly and
  // the two benchmarks differ in nothing but that call.
  const CoilSystem s = DefaultModel();
  for (auto _ : state) {
    long double x = 0.1L, y = 0.2L, z = 0.3L;
    // The coordinates are reset and hidden from the compiler in each iteration, so it can neither
    // evaluate the field for known constants nor move the call out of the loop.
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(z);
    ShownField f = Evaluate(s, x, y, z);
    benchmark::DoNotOptimize(f);
  }
}

void Parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::string_view view = text;
    benchmark::DoNotOptimize(view);
    long double value = ParseNumber(view, kSeparator);
    benchmark::DoNotOptimize(value);
  }
}

void Format(benchmark::State& state, long double value) {
  for (auto _ : state) {
    // Without this the value would be the same known quantity in each pass, and the formatting
    // could be hoisted out of the loop.
    benchmark::DoNotOptimize(value);
    std::string text = FormatGeneral(value, 4, 4, kSeparator);
    benchmark::DoNotOptimize(text);
  }
}

// Both field evaluations must give the very same rows, or the ratio compares different work.
bool SameRows(const ShownField& a, const ShownField& b) {
  // The comparison is exact, with no tolerance: a difference in the last bit counts as a
  // disagreement, and so does a NaN in any of the five values, since NaN is unequal to itself.
  return a.bx == b.bx && a.by == b.by && a.bz == b.bz && a.modulus == b.modulus &&
         a.angle == b.angle && a.bxZero == b.bxZero && a.byZero == b.byZero &&
         a.bzZero == b.bzZero && a.angleZero == b.angleZero;
}

// These three names are used both to register the benchmarks and to find their times in main, so
// the two places cannot drift apart.
constexpr const char* kCalculate = "Calculate/texts (parse 31, calculate, format 20)";
constexpr const char* kFieldOnce = "Field/once (Bx, By, Bz, modulus, angle)";
constexpr const char* kFieldAsWritten = "Field/as_written (reference)";

void RegisterAll() {
  benchmark::RegisterBenchmark(kCalculate, CalculateOnTexts);
  benchmark::RegisterBenchmark("Calculate/stage 1: ParseNumber of the 31 texts", ParseDefaultTexts);
  benchmark::RegisterBenchmark("Calculate/stage 2: Calculate on the model", CalculateOnModel);
  benchmark::RegisterBenchmark("Calculate/stage 3: ResultText of the 20 rows", FormatDefaultRows);
  benchmark::RegisterBenchmark("ValidateCoilSystem", Validate);
  benchmark::RegisterBenchmark("ComputeWinding", Winding);
  benchmark::RegisterBenchmark("ComputeCentreField", CentreField);
  benchmark::RegisterBenchmark(kFieldOnce, FieldAtGeneralPoint<ShownFieldOnce>);
  benchmark::RegisterBenchmark(kFieldAsWritten, FieldAtGeneralPoint<ShownFieldAsWritten>);
  for (const char* text : {"0.99", "1.67E-8", "8700", "-1"}) {
    std::string name = "ParseNumber/\"";
    name.append(text).append("\"");
    // The text goes in as a std::string that the registered benchmark keeps for itself, and the
    // library copies the name; `name` is gone by the time the benchmarks run.
    benchmark::RegisterBenchmark(name.c_str(), Parse, std::string(text));
  }
  // Results of the default inputs: N, I, B0, the angle at the general point, and zero.
  const std::pair<const char*, long double> values[] = {{"229.1831", 229.1831L},
                                                        {"0.01710053", 0.01710053L},
                                                        {"5.458007E-6", 5.458007E-6L},
                                                        {"8.166561", 8.166561L},
                                                        {"0", 0.0L}};
  for (const auto& [name, value] : values) {
    std::string label = "FormatGeneral/";
    label.append(name);
    benchmark::RegisterBenchmark(label.c_str(), Format, value);
  }
}

}  // namespace
}  // namespace tessavar::bench

int main(int argc, char** argv) {
  using namespace tessavar::bench;
  {
    const tessavar::CoilSystem s = DefaultModel();
    // Checked before the arguments are read and before anything is timed, so a disagreement ends
    // the program with status 1 and no figures.
    if (!SameRows(ShownFieldOnce(s, 0.1L, 0.2L, 0.3L), ShownFieldAsWritten(s, 0.1L, 0.2L, 0.3L))) {
      std::fprintf(stderr, "the two field evaluations disagree\n");
      return 1;
    }
  }
  if (!InitializeFigureRun(argc, argv))
    return 1;

  RegisterAll();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double calculate = reporter.Nanoseconds(kCalculate);
  const double once = reporter.Nanoseconds(kFieldOnce);
  const double asWritten = reporter.Nanoseconds(kFieldAsWritten);
  // The ratio needs both times; if either is not positive it becomes -1, the same mark the other
  // targets use for a missing figure. A reference of 3000 ns against 1500 ns gives 2.
  const double ratio = once > 0 && asWritten > 0 ? asWritten / once : -1;
  // The times arrive in nanoseconds and are shown in microseconds, 4200 becoming 4.2. A negative
  // time is replaced by -1 before scaling, as dividing it would turn -1 into -0.001.
  PrintTargets({
      {"Calculate on the default texts", calculate < 0 ? -1 : calculate / 1000, 5, true, "us"},
      {"Field at (0.1, 0.2, 0.3), all five values", once < 0 ? -1 : once / 1000, 1.5, true, "us"},
      {"Field: reference / once", ratio, 1.5, false, "x"},
  });
  return 0;
}
