#pragma once

#include <array>
#include <string_view>

#include "calculate_command.h"

namespace tessavar::bench {

// The texts the window starts with, in the order Calculate reads them: a1, a2, b2, H, D, Lambda,
// z, Roe, Ro of LOW, CENTER, HIGH; the voltage; the field point.
inline constexpr std::array<std::string_view, kInputCount> kDefaultInputs = {
    "0.99", "0.99", "0.99", "1.01", "1.01",  "1.01",    "1.01",    "1.01",
    "1.01", "0.03", "0.03", "0.03", "0.001", "0.001",   "0.001",   "0.6",
    "0.6",  "0.6",  "-1",   "0",    "1",     "1.67E-8", "1.67E-8", "1.67E-8",
    "8700", "8700", "8700", "1",    "0",     "0",       "0"};

}  // namespace tessavar::bench
