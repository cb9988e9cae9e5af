// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cfenv>

namespace tessavar {

// Runs a conversion of the C library in a clean floating-point environment and gives the caller's
// back unchanged. strtold_l raises status flags of its own (overflow for a text beyond the range,
// underflow for a tiny one, inexact for almost all), and the calculation reads the flags after
// each step to find its faults: the conversion must neither leave flags behind nor trap on them.
// It also rounds to nearest, the only mode the result is defined for. Saving and restoring the
// whole environment costs far more than a short conversion, which is why the usual texts are
// converted without the library (exact_short_decimal.h).
class FpEnvironmentGuard {
 public:
  FpEnvironmentGuard() noexcept {
    std::feholdexcept(&saved_);
    std::fesetround(FE_TONEAREST);
  }
  ~FpEnvironmentGuard() { std::fesetenv(&saved_); }
  FpEnvironmentGuard(const FpEnvironmentGuard&) = delete;
  FpEnvironmentGuard& operator=(const FpEnvironmentGuard&) = delete;

 private:
  std::fenv_t saved_;
};

}  // namespace tessavar
