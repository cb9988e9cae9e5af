// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/system_notes.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/output/system_text.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// 10 significant digits: what a reader compares, and more than a supply is set to; mu0 in the
// 12 of CODATA's figure. "." whatever the process locale (the map's toolkit sets the user's).
std::string Number(long double v, int digits = 10) {
  // The longest text here, a sign, 12 digits, a point and an exponent such as e-4951, takes 20
  // characters, so the conversion always fits and its error code needs no check.
  char text[64];
  // Negative zero compares equal to 0, so the test replaces it too and the sign never reaches the
  // text.
  const auto end =
      std::to_chars(text, text + sizeof text, v == 0 ? 0.0L : v, std::chars_format::general,
                    digits)  // no "-0"
          .ptr;
  std::string out(text, end);
  // to_chars writes a small e: 1.25663704e-06 becomes 1.25663704E-06.
  for (char& c : out)
    c = c == 'e' ? 'E' : c;
  return out;
}

// Three bare numbers in braces make a JSON array. The cast narrows to double, the type in which
// the library stores its floating-point numbers.
nlohmann::ordered_json JsonVector(const Vector3& v) {
  return {static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2])};
}

}  // namespace

std::vector<std::string> SystemNoteLines(const analysis::System& system,
                                         const std::optional<analysis::TargetDrive>& drive) {
  std::vector<std::string> lines = {
      "Magnetic constant: " + std::string(analysis::MagneticConstantName(system.mu0)) +
      " (mu0 = " + Number(analysis::Mu0Of(system.mu0), 12) + " H/m)"};
  if (!drive)
    return lines;
  lines.push_back(DriveLineText(*drive));
  std::string currents = "Circuit currents set:";
  // The drive's currents are matched to the circuits by position, so the drive must hold at least
  // one current per circuit, in the system's order.
  for (std::size_t c = 0; c < system.circuits.size(); ++c) {
    currents += (c == 0 ? " " : ", ") + EchoText(system.circuits[c].name) + " = " +
                Number(drive->currents[c]) + " A";
  }
  lines.push_back(currents);
  return lines;
}

// Pairs that each begin with a string make a JSON object, its keys kept in this order.
nlohmann::ordered_json DriveJson(const analysis::TargetDrive& drive) {
  return {{"target", JsonVector(drive.target)},
          {"reached", JsonVector(drive.reached)},
          {"exact", drive.exact}};
}

// Keys are appended in the order of assignment, so a caller fills in the report's own keys first.
void AddSystemNotes(nlohmann::ordered_json& out, const analysis::System& system,
                    const std::optional<analysis::TargetDrive>& drive) {
  out["mu0"] = std::string(analysis::MagneticConstantName(system.mu0));
  if (!drive)
    return;
  out["target_field"] = DriveJson(*drive);
  // Starting from an explicit object makes a system without circuits print {} and not null. The
  // names are the keys, so they must differ for each current to keep its entry.
  nlohmann::ordered_json currents = nlohmann::ordered_json::object();
  for (std::size_t c = 0; c < system.circuits.size(); ++c)
    currents[system.circuits[c].name] = static_cast<double>(drive->currents[c]);
  out["currents"] = currents;
}

void PrintSystemNotes(const char* command, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    std::fprintf(stderr, "tessavar-calc %s: %s\n", command, ShownMessage(line).c_str());
}

}  // namespace tessavar::cli
