// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/merritt_command.h"

#include "calc/fp_faults.h"
#include "calc/merritt.h"
#include "text/format_general.h"
#include "text/parse_number.h"

namespace tessavar {

namespace {

constexpr int kMerrittPrecision = 6;
constexpr int kMerrittExponentDigits = 6;

// The central coil's texts the command converts, in order.
constexpr const char* kCentralInputs[] = {"ea1CENTER",     "ea2CENTER",  "eHCENTER", "eDCENTER",
                                          "eLambdaCENTER", "eRoeCENTER", "eRoCENTER"};

enum class Derived { kCopy, kOuterLength, kLowerShift, kUpperShift };

struct Step {
  const char* field;
  Derived derived;
  const char* source = "";  // for a copy
};

// The writes in order. A copy reads the box as it stands then, so the outer b2 copy the outer
// a2 just written.
constexpr Step kSteps[] = {
    {"eb1CENTER", Derived::kCopy, "ea1CENTER"},
    {"eb2CENTER", Derived::kCopy, "ea2CENTER"},  // the central coil becomes square
    {"ea1LOW", Derived::kCopy, "ea1CENTER"},
    {"ea1HIGH", Derived::kCopy, "ea1CENTER"},
    {"ea2LOW", Derived::kOuterLength},
    {"ea2HIGH", Derived::kOuterLength},
    {"eb1LOW", Derived::kCopy, "ea1LOW"},
    {"eb1HIGH", Derived::kCopy, "ea1HIGH"},
    {"eb2LOW", Derived::kCopy, "ea2LOW"},
    {"eb2HIGH", Derived::kCopy, "ea2HIGH"},
    {"eHLOW", Derived::kCopy, "eHCENTER"},
    {"eHHIGH", Derived::kCopy, "eHCENTER"},
    {"eDLOW", Derived::kCopy, "eDCENTER"},
    {"eDHIGH", Derived::kCopy, "eDCENTER"},
    {"eLambdaLOW", Derived::kCopy, "eLambdaCENTER"},
    {"eLambdaHIGH", Derived::kCopy, "eLambdaCENTER"},
    {"ezLOW", Derived::kLowerShift},
    {"ezHIGH", Derived::kUpperShift},
    {"eRoeLOW", Derived::kCopy, "eRoeCENTER"},
    {"eRoeHIGH", Derived::kCopy, "eRoeCENTER"},
    {"eRoLOW", Derived::kCopy, "eRoCENTER"},
    {"eRoHIGH", Derived::kCopy, "eRoCENTER"},
};

long double DerivedValue(const CoilSystem& s, Derived derived) {
  switch (derived) {
    case Derived::kOuterLength:
      return MerrittOuterLength(s);
    case Derived::kLowerShift:
      return MerrittOffset(s, LOW);
    case Derived::kUpperShift:
      return MerrittOffset(s, HIGH);
    case Derived::kCopy:
      break;
  }
  return 0;  // a copy computes nothing
}

}  // namespace

MerrittTextsResult MerrittFromTexts(CoilSystem& s, InputTexts inputs, char32_t separator) {
  MerrittTextsResult out;
  for (const char* name : kCentralInputs) {
    const int input = InputIndex(name);
    try {
      StoreInput(s, input, skVoltage, ParseNumber(inputs[input], separator));
    } catch (const ConversionError& error) {
      out.outcome = CommandOutcome::kConversionError;
      out.failedInput = input;
      out.message = error.message();
      return out;
    }
  }

  for (const Step& step : kSteps) {
    if (step.derived == Derived::kCopy) {
      out.writes.push_back({step.field, step.source, {}});
      continue;
    }
    try {
      const long double value = DerivedValue(s, step.derived);
      out.writes.push_back(
          {step.field,
           {},
           FormatGeneral(value, kMerrittPrecision, kMerrittExponentDigits, separator)});
    } catch (const ArithmeticFaultError& fault) {
      out.outcome = CommandOutcome::kArithmeticFault;
      out.message = fault.what();
      return out;
    }
  }
  return out;
}

}  // namespace tessavar
