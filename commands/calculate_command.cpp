#include "calculate_command.h"

#include "format_general.h"
#include "parse_number.h"

namespace tessavar {

namespace {

constexpr int kResultPrecision = 4;
constexpr int kResultExponentDigits = 4;

// Where each input is stored, in reading order.
long double& InputTarget(CoilSystem& s, int input, SourceKind kind) {
  if (input < kCoilInputCount) {
    const CoilIndex k = kCoils[input % 3];
    switch (input / 3) {
      case 0:
        return s.a1[k];
      case 1:
        return s.a2[k];
      case 2:
        return s.b2[k];
      case 3:
        return s.H[k];
      case 4:
        return s.D[k];
      case 5:
        return s.Lambda[k];
      case 6:
        return s.zCoil(k);
      case 7:
        return s.Roe[k];
      default:
        return s.Ro[k];
    }
  }
  if (input == kSourceInput)
    return kind == skVoltage ? s.U : s.I;
  return input == kSourceInput + 1 ? s.x : input == kSourceInput + 2 ? s.y : s.z;
}

}  // namespace

std::string ResultText(const ResultValue& value, char32_t separator) {
  if (value.negligible)
    return "0";
  return FormatGeneral(value.value, kResultPrecision, kResultExponentDigits, separator);
}

CalculateTextsResult CalculateFromTexts(CoilSystem& s,
                                        std::span<const std::string_view, kInputCount> inputs,
                                        SourceKind kind, char32_t separator) {
  using Outcome = CalculateTextsResult::Outcome;
  CalculateTextsResult out;
  for (int input = 0; input < kInputCount; ++input) {
    try {
      InputTarget(s, input, kind) = ParseNumber(inputs[input], separator);
    } catch (const ConversionError& error) {
      out.outcome = Outcome::kConversionError;
      out.failedInput = input;
      out.message = error.message();
      return out;
    }
  }

  const CalculationResult result = Calculate(s, kind);
  switch (result.outcome) {
    case CalculationResult::Outcome::kInvalidInput:
      out.outcome = Outcome::kInvalidInput;
      break;
    case CalculationResult::Outcome::kArithmeticFault:
      out.outcome = Outcome::kArithmeticFault;
      break;
    case CalculationResult::Outcome::kComputed:
      break;
  }
  out.message = result.message;
  out.produced = result.produced;
  for (int row = 0; row < result.produced; ++row) {
    out.texts[row] = ResultText(result.rows[row], separator);
  }
  return out;
}

}  // namespace tessavar
