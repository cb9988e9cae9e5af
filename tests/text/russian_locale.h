// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace tessavar {

// Runs each test of `Base` with the process locale set to Russian, as the window toolkit sets it
// from the user's environment: the decimal point of the C library's own conversions is then ",".
// Skipped only where that locale is not installed.
template <typename Base>
class InRussianLocale : public Base {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) {
      GTEST_SKIP() << "the ru_RU.UTF-8 locale is not installed";
    }
    // The hazard must be live, or these tests would prove nothing.
    ASSERT_EQ(std::strtold("1.5", nullptr), 1.0L) << "the locale does not change the C library";
  }
  void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

 private:
  std::string previous_;
};

}  // namespace tessavar
