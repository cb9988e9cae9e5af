// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/system_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessavar::cli {

int NameWidth(const std::vector<std::string>& names, int least) {
  std::size_t width = static_cast<std::size_t>(least);
  for (const std::string& name : names)
    width = std::max(width, name.size());
  return static_cast<int>(width);
}

std::string FigureText(long double value) {
  if (!std::isfinite(value))
    return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.7Lg", value);
  return text;
}

void PrintDriveLine(const std::optional<analysis::TargetDrive>& drive) {
  if (!drive)
    return;
  const Vector3& t = drive->target;
  const Vector3& r = drive->reached;
  if (drive->exact) {
    std::printf("Currents set for the field (%.7Lg, %.7Lg, %.7Lg) T at the centre: reached\n", t[0],
                t[1], t[2]);
  } else {
    std::printf(
        "Currents set for the field (%.7Lg, %.7Lg, %.7Lg) T at the centre by least squares: the "
        "circuits reach (%.7Lg, %.7Lg, %.7Lg) T\n",
        t[0], t[1], t[2], r[0], r[1], r[2]);
  }
}

}  // namespace tessavar::cli
