#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calculate_command.h"

namespace tessavar::testing {

// The texts the window starts with, in reading order, with `separator` in place of ".".
inline std::array<std::string, kInputCount> DefaultInputTexts(char separator = '.') {
  std::array<std::string, kInputCount> texts;
  const char* perQuantity[] = {"0.99", "1.01", "1.01",    "0.03", "0.001",
                               "0.6",  "",     "1.67E-8", "8700"};
  const char* shifts[] = {"-1", "0", "1"};
  for (int i = 0; i < kCoilInputCount; ++i) {
    texts[i] = i / 3 == 6 ? shifts[i % 3] : perQuantity[i / 3];
  }
  texts[kSourceInput] = "1";
  texts[kSourceInput + 1] = texts[kSourceInput + 2] = texts[kSourceInput + 3] = "0";
  for (std::string& t : texts) {
    for (char& c : t) {
      if (c == '.')
        c = separator;
    }
  }
  return texts;
}

inline std::array<std::string_view, kInputCount> Views(
    const std::array<std::string, kInputCount>& texts) {
  std::array<std::string_view, kInputCount> views;
  for (int i = 0; i < kInputCount; ++i)
    views[i] = texts[i];
  return views;
}

}  // namespace tessavar::testing
