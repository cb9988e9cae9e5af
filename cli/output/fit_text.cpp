// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/fit_text.h"

#include <cmath>
#include <cstdio>

#include "cli/output/system_text.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// Prints a fit or a plan as plain-text tables on stdout. The two functions at the end fix the
// order of the sections, and each helper before them prints one section or formats one piece of
// text from the report it is handed, so nothing is kept between calls. Both reports share the
// parameter table, the list of undetermined labels and the correlations; the chi^2 table, the
// region and the target currents belong to the fit alone. Circuit and file names pass through
// EchoText on their way out.
constexpr const char* kAxisNames[analysis::kAxisCount] = {"+z", "-z", "+x", "-x", "+y", "-y"};

// Gathers the labels ahead of printing, because the column width has to be known before the
// heading goes out.
std::vector<std::string> Labels(const std::vector<analysis::FittedParameter>& parameters) {
  std::vector<std::string> labels;
  for (const analysis::FittedParameter& f : parameters)
    labels.push_back(f.parameter.Label());
  return labels;
}

// An empty optional marks a parameter the data cannot determine; an uncertainty of zero would
// still be printed as a figure.
std::string UncertaintyText(const analysis::FittedParameter& f) {
  return f.uncertainty ? FigureText(*f.uncertainty) : std::string("undetermined");
}

// value_label is "value" for a fit and "nominal" for a plan.
void PrintParameters(const std::vector<analysis::FittedParameter>& parameters,
                     const char* valueLabel) {
  // 9 is the length of the heading "parameter". The same width pads the heading and the rows,
  // which keeps the columns aligned.
  const int width = NameWidth(Labels(parameters), 9);
  std::printf("%s %15s %15s  %s\n", Padded("parameter", width).c_str(), valueLabel, "uncertainty",
              "unit");
  for (const analysis::FittedParameter& f : parameters) {
    // The strings behind these c_str() calls are temporaries that live until printf returns, so
    // they must stay inside the call.
    std::printf("%s %15s %15s  %s\n", Padded(f.parameter.Label(), width).c_str(),
                FigureText(f.value).c_str(), UncertaintyText(f).c_str(), f.parameter.unit.c_str());
  }
}

// first and second of a correlation are indexes into `parameters`, so the vector must be the one
// from the same report, in its own order.
void PrintCorrelations(const std::vector<analysis::StrongCorrelation>& correlations,
                       const std::vector<analysis::FittedParameter>& parameters) {
  if (correlations.empty()) {
    std::printf("No two determined parameters are correlated by more than %.2Lg.\n",
                analysis::kStrongCorrelation);
    return;
  }
  std::printf("Correlations above %.2Lg:\n", analysis::kStrongCorrelation);
  for (const analysis::StrongCorrelation& c : correlations) {
    // The sign is printed for positive values too: 0.95 comes out as +0.9500.
    std::printf("  %s ~ %s  %+.4Lf\n", parameters[c.first].parameter.Label().c_str(),
                parameters[c.second].parameter.Label().c_str(), c.correlation);
  }
}

// `lead` says by what: "Undetermined by the data (their values are no estimates)".
void PrintUndetermined(const std::vector<std::string>& undetermined, const char* lead) {
  if (undetermined.empty())
    return;
  std::string list;
  for (const std::string& label : undetermined)
    list += (list.empty() ? "" : ", ") + label;
  std::printf("%s: %s\n", lead, list.c_str());
}

// The widths 12, 14 and 11 repeat those of the heading in PrintRegion; change them together.
// Without a region the row ends after its label and a remark.
void PrintRegionRow(const char* label, const std::optional<analysis::UniformRegion>& region) {
  if (!region) {
    std::printf("%-8s no field at the centre\n", label);
    return;
  }
  std::printf("%-8s %12s %14s", label, RegionLengthText(region->ballRadius).c_str(),
              RegionLengthText(region->cubeHalfSide).c_str());
  for (long double a : region->axis)
    std::printf(" %11s", RegionLengthText(a).c_str());
  std::printf("\n");
}

void PrintRegion(const analysis::FittedRegion& region) {
  std::printf(
      "Uniform region within %Lg of the centre field (the coils' own field, without the "
      "background), in m:\n",
      region.tolerance);
  std::printf("%-8s %12s %14s", "", "ball radius", "cube half-side");
  // PrintRegionRow prints region->axis by index under these headings, so kAxisNames must keep the
  // order of that array.
  for (const char* axis : kAxisNames)
    std::printf(" %11s", axis);
  std::printf("\n");
  PrintRegionRow("nominal", region.nominal);
  PrintRegionRow("fitted", region.fitted);
}

std::string VectorText(const Vector3& v) {
  std::string text = "(";
  for (int i = 0; i < 3; ++i)
    text.append(i == 0 ? "" : ", ").append(FigureText(v[i]));
  return text.append(")");
}

void PrintDrive(const analysis::TargetDrive& drive, const analysis::System& fitted) {
  // An exact drive adds nothing in the second %s; otherwise the field actually reached is stated.
  // That text is a temporary, alive until this printf ends.
  std::printf(
      "Currents for the field %s T at the centre on the system as fitted, with the "
      "fitted background%s:",
      VectorText(drive.target).c_str(),
      drive.exact ? ""
                  : (" (by least squares: the circuits reach " + VectorText(drive.reached) + " T)")
                        .c_str());
  // Currents belong to circuits by index, and the loop stops at the shorter of the two lists. The
  // comma precedes each circuit but the first, giving " a = 1 A, b = 2 A" after the colon.
  for (std::size_t c = 0; c < fitted.circuits.size() && c < drive.currents.size(); ++c)
    std::printf("%s %s = %s A", c == 0 ? "" : ",", EchoText(fitted.circuits[c].name).c_str(),
                FigureText(drive.currents[c]).c_str());
  std::printf("\n");
}

}  // namespace

void PrintFitReport(const analysis::FitReport& r, const std::vector<std::string>& pointsFiles) {
  std::printf(
      "Fit of the system to %zu measured values in %zu sets (%s model, mu0 %s): %s after "
      "%d iterations\n",
      r.values, r.sets.size(), r.model.c_str(),
      std::string(analysis::MagneticConstantName(r.mu0)).c_str(),
      r.converged ? "converged" : "NOT CONVERGED", r.iterations);
  if (!r.converged)
    std::printf("The solver stopped: %s\n", r.solverMessage.c_str());
  PrintParameters(r.parameters, "value");
  // The report has already made this choice. The branch only words it, and the uncertainties in
  // the table above are printed as they come, with no factor applied here.
  if (r.sigma.rescaled) {
    std::printf(
        "Sigma: rescaled by the reduced chi^2 = %s (the stated sigma does not match the "
        "residuals; the uncertainties are multiplied by its square root)\n",
        FigureText(r.sigma.reducedChi2).c_str());
  } else {
    std::printf("Sigma: stated sigma kept (reduced chi^2 = %s)\n",
                FigureText(r.sigma.reducedChi2).c_str());
  }
  PrintUndetermined(r.undetermined, "Undetermined by the data (their values are no estimates)");
  PrintCorrelations(r.correlations, r.parameters);
  std::vector<std::string> names;
  // Converted first, so that the width is measured on the text that is printed and not on the raw
  // name.
  for (const std::string& file : pointsFiles)
    names.push_back(EchoText(file));
  const int width = NameWidth(names, 11);
  std::printf("%5s %s %15s %10s %15s\n", "set", Padded("points file", width).c_str(), "chi^2",
              "values", "RMS (T)");
  for (std::size_t i = 0; i < r.sets.size(); ++i) {
    const analysis::SetResidual& s = r.sets[i];
    // Sets are numbered from 1 and matched to the file names by position; a set beyond the last
    // name gets a blank cell.
    std::printf("%5zu %s %15s %10zu %15s\n", i + 1,
                Padded(i < names.size() ? names[i] : "", width).c_str(), FigureText(s.chi2).c_str(),
                s.values, FigureText(s.rms).c_str());
  }
  std::printf("Total: chi^2 = %s over %zu values, %zu degrees of freedom\n",
              FigureText(r.chi2).c_str(), r.values, r.degreesOfFreedom);
  if (r.region)
    PrintRegion(*r.region);
  if (r.drive)
    PrintDrive(*r.drive, r.fitted);
}

// Has no chi^2 section, and its parameter table shows the same value field as a fit's under the
// heading "nominal".
void PrintPlanReport(const analysis::PlanReport& r) {
  std::printf(
      "Plan of a campaign of %zu measured values (%s model, mu0 %s), %zu degrees of freedom: "
      "the uncertainty each free parameter would get at the stated sigma\n",
      r.values, r.model.c_str(), std::string(analysis::MagneticConstantName(r.mu0)).c_str(),
      r.degreesOfFreedom);
  PrintParameters(r.parameters, "nominal");
  PrintUndetermined(r.undetermined, "Undetermined by the planned points");
  PrintCorrelations(r.correlations, r.parameters);
}

}  // namespace tessavar::cli
