#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "calculation.h"
#include "coil_system.h"

namespace tessavar {

// The input fields in the order they are read: for each quantity (a1, a2, b2, H, D, Lambda, z,
// Roe, Ro) the coils LOW, CENTER, HIGH; then the source value (U for a voltage source, I for a
// current source); then the field point x, y, z.
inline constexpr int kCoilInputCount = 27;
inline constexpr int kSourceInput = 27;
inline constexpr int kInputCount = 31;

struct CalculateTextsResult {
  enum class Outcome { kComputed, kConversionError, kInvalidInput, kArithmeticFault };
  Outcome outcome = Outcome::kComputed;
  // The conversion error, the failing rule or the fault, without a closing full stop.
  std::string message;
  int failedInput = -1;  // the input that did not convert
  // The leading result texts, in display order, that were computed (all of them on success).
  int produced = 0;
  std::array<std::string, kResultRowCount> texts;
};

// The Calculate command on texts: converts the inputs in reading order, storing each into the
// model at once and stopping at the first that does not convert, then runs the calculation and
// formats the produced rows (negligible components and angles as "0").
CalculateTextsResult CalculateFromTexts(CoilSystem& s,
                                        std::span<const std::string_view, kInputCount> inputs,
                                        SourceKind kind, char32_t separator);

// The text of one result value as the result fields show it.
std::string ResultText(const ResultValue& value, char32_t separator);

}  // namespace tessavar
