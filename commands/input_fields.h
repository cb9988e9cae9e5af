// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "calc/coil_system.h"
#include "commands/wire_materials.h"

namespace tessavar {

// Where the number of an input text goes in the model. The source value goes to U or to I after
// the kind of source.
using ModelValue = long double& (*)(CoilSystem& s, CoilIndex k, SourceKind kind);

// One input field of the window. A per-coil field is three edit boxes, named by the prefix and
// the coil ("ea1" -> ea1LOW, ea1CENTER, ea1HIGH) and read in the order LOW, CENTER, HIGH.
struct InputField {
  std::string_view name;  // the object name, or the prefix of a per-coil field
  bool perCoil;
  ModelValue value;
  // The texts the window starts with, written with "." (the window writes them with the
  // separator in force): one per coil, or the first alone for a field of the whole system.
  std::array<std::string_view, 3> defaultTexts;
};

// Every input field, in the order Calculate reads them: a1, a2, b2, H, D, Lambda, z, Roe, Ro of
// each coil, the source value, the field point x, y, z. The hole widths b1 are derived, so they
// are results, not inputs.
inline constexpr InputField kInputFields[] = {
    {"ea1",
     true,
     [](CoilSystem& s, CoilIndex k, SourceKind) -> long double& { return s.a1[k]; },
     {"0.99", "0.99", "0.99"}},
    {"ea2",
     true,
     [](CoilSystem& s, CoilIndex k, SourceKind) -> long double& { return s.a2[k]; },
     {"1.01", "1.01", "1.01"}},
    {"eb2",
     true,
     [](CoilSystem& s, CoilIndex k, SourceKind) -> long double& { return s.b2[k]; },
     {"1.01", "1.01", "1.01"}},
    {"eH",
     true,
     [](CoilSystem& s, CoilIndex k, SourceKind) -> long double& { return s.H[k]; },
     {"0.03", "0.03", "0.03"}},
    {"eD",
     true,
     [](CoilSystem& s, CoilIndex k, SourceKind) -> long double& { return s.D[k]; },
     {"0.001", "0.001", "0.001"}},
    {"eLambda",
     true,
     [](CoilSystem& s, CoilIndex k, SourceKind) -> long double& { return s.Lambda[k]; },
     {"0.6", "0.6", "0.6"}},
    {"ez",
     true,
     [](CoilSystem& s, CoilIndex k, SourceKind) -> long double& { return s.zCoil(k); },
     {"-1", "0", "1"}},
    {"eRoe",
     true,
     [](CoilSystem& s, CoilIndex k, SourceKind) -> long double& { return s.Roe[k]; },
     {kDefaultWire.resistivity, kDefaultWire.resistivity, kDefaultWire.resistivity}},
    {"eRo",
     true,
     [](CoilSystem& s, CoilIndex k, SourceKind) -> long double& { return s.Ro[k]; },
     {kDefaultWire.density, kDefaultWire.density, kDefaultWire.density}},
    {"eSource1",
     false,
     [](CoilSystem& s, CoilIndex, SourceKind kind) -> long double& {
       return kind == skVoltage ? s.U : s.I;
     },
     {"1"}},
    {"ex", false, [](CoilSystem& s, CoilIndex, SourceKind) -> long double& { return s.x; }, {"0"}},
    {"ey", false, [](CoilSystem& s, CoilIndex, SourceKind) -> long double& { return s.y; }, {"0"}},
    {"ez", false, [](CoilSystem& s, CoilIndex, SourceKind) -> long double& { return s.z; }, {"0"}},
};

// One edit box in reading order: its field and, for a per-coil field, its coil.
struct InputBox {
  const InputField* field;
  CoilIndex coil;  // CENTER for a field of the whole system
};

namespace detail {
constexpr std::size_t CountInputBoxes() {
  std::size_t n = 0;
  for (const InputField& field : kInputFields)
    n += field.perCoil ? kCoils.size() : 1;
  return n;
}
}  // namespace detail

// How many edit boxes Calculate reads.
inline constexpr int kInputCount = static_cast<int>(detail::CountInputBoxes());

// The edit boxes in reading order.
inline constexpr std::array<InputBox, kInputCount> kReadingOrder = [] {
  std::array<InputBox, kInputCount> boxes{};
  std::size_t n = 0;
  for (const InputField& field : kInputFields) {
    if (field.perCoil) {
      for (CoilIndex k : kCoils)
        boxes[n++] = {&field, k};
    } else {
      boxes[n++] = {&field, CENTER};
    }
  }
  return boxes;
}();

// Whether `objectName` names the edit box `box`: "ea1HIGH" names the HIGH box of "ea1".
constexpr bool Names(std::string_view objectName, const InputBox& box) {
  if (!box.field->perCoil)
    return objectName == box.field->name;
  return objectName.starts_with(box.field->name) &&
         objectName.substr(box.field->name.size()) == CoilName(box.coil);
}

// The position in reading order of the edit box `objectName` ("ea1HIGH", "eSource1"); -1 when it
// is no input.
constexpr int InputIndex(std::string_view objectName) {
  for (int i = 0; i < kInputCount; ++i) {
    if (Names(objectName, kReadingOrder[i]))
      return i;
  }
  return -1;
}

// The position in reading order of the input `objectName`, for a name known when compiling: a
// name that is no input does not compile.
consteval int InputAt(std::string_view objectName) {
  const int input = InputIndex(objectName);
  if (input < 0)
    throw "no input edit box has this name";  // not a constant: the build stops here
  return input;
}

// The source value: U for a voltage source, I for a current source.
inline constexpr int kSourceInput = InputAt("eSource1");

// The default texts in reading order, with ".": "0.99", "0.99", "0.99", "1.01", ...
inline constexpr std::array<std::string_view, kInputCount> kDefaultInputTexts = [] {
  std::array<std::string_view, kInputCount> texts{};
  for (int i = 0; i < kInputCount; ++i) {
    const InputBox& box = kReadingOrder[i];
    texts[i] = box.field->defaultTexts[box.field->perCoil ? CoilSlot(box.coil) : 0];
  }
  return texts;
}();

// The object name of an edit box: "ea1" and HIGH -> "ea1HIGH"; "eSource1" -> "eSource1".
std::string InputObjectName(const InputBox& box);

// Stores `value` where the input `input` (a position in reading order) goes in the model.
inline void StoreInput(CoilSystem& s, int input, SourceKind kind, long double value) {
  const InputBox& box = kReadingOrder[input];
  box.field->value(s, box.coil, kind) = value;
}

// The input texts of a command, in reading order.
using InputTexts = std::span<const std::string_view, kInputCount>;

}  // namespace tessavar
