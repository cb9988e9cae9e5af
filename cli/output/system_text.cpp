// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/system_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tessavar::cli {

namespace {

// The characters of UTF-8 text: its bytes but the continuation bytes 10xxxxxx.
std::size_t Characters(const std::string& text) {
  // The mask keeps a byte's top two bits: in a two-byte Cyrillic letter D0 9E the first gives C0
  // and counts, the second gives 80 and does not.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string Spaces(const std::string& text, int width) {
  const std::size_t shown = Characters(text);
  // A negative width counts as 0. The lengths are unsigned, so they are compared before
  // subtracting: a text longer than the column gets no spaces instead of a huge wrapped count.
  // "Ось-X" to width 8 gets 3.
  const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
  return std::string(wanted > shown ? wanted - shown : 0, ' ');
}

}  // namespace

int NameWidth(const std::vector<std::string>& names, int least) {
  // `least` must not be negative, as the cast would turn it into an enormous width.
  std::size_t width = static_cast<std::size_t>(least);
  for (const std::string& name : names)
    width = std::max(width, Characters(name));
  return static_cast<int>(width);
}

std::string Padded(const std::string& text, int width) {
  return text + Spaces(text, width);
}

std::string RightAligned(const std::string& text, int width) {
  return Spaces(text, width) + text;
}

std::string RegionLengthText(long double metres) {
  if (std::isinf(metres))
    return "none";
  // Unlike the drive line's figures, this one takes its decimal point from the process locale;
  // 0.0123456789 gives 0.0123457 in the C locale.
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lg", metres);
  return text;
}

std::string FigureText(long double value) {
  // Catches NaN as well as both infinities.
  if (!std::isfinite(value))
    return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.7Lg", value);
  return text;
}

namespace {

// printf's %.7Lg in the C locale: the map's toolkit sets the user's before its notes are written.
std::string Figure7(long double v) {
  // to_chars ignores the locale and drops trailing zeros as %g does, so 0.00005 gives 5e-05.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 7).ptr;
  return std::string(text, end);
}

std::string VectorText(const Vector3& v) {
  return "(" + Figure7(v[0]) + ", " + Figure7(v[1]) + ", " + Figure7(v[2]) + ")";
}

}  // namespace

std::string DriveLineText(const analysis::TargetDrive& drive) {
  const std::string asked = "Currents set for the field " + VectorText(drive.target) + " T";
  // The reached field is printed only for least squares, where it can differ from the one asked.
  if (drive.exact)
    return asked + " at the centre: reached";
  return asked + " at the centre by least squares: the circuits reach " +
         VectorText(drive.reached) + " T";
}

void PrintDriveLine(const std::optional<analysis::TargetDrive>& drive) {
  // The line may wait in stdio's buffer, so a failed write may surface only in
  // FinishStandardOutput.
  if (drive)
    std::printf("%s\n", DriveLineText(*drive).c_str());
}

}  // namespace tessavar::cli
