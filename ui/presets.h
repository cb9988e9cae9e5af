// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "commands/wire_materials.h"

namespace tessavar {

// The packing factors of the three winding kinds: the middle of each label's range.
inline constexpr std::array<const char*, 3> kPackingFactors = {"0.55", "0.65", "0.75"};

// The captions beside the source value and beside the derived value for each kind of source.
struct SourceCaptions {
  const char* given;
  const char* derived;
};
inline constexpr SourceCaptions kVoltageSourceCaptions = {"Напряжение U, В", "Ток I, А"};
inline constexpr SourceCaptions kCurrentSourceCaptions = {"Ток I, А", "Напряжение U, В"};

// What the contact label of the author's name writes into the status line.
inline constexpr const char* kRegards = "С уважением";

inline constexpr const char* kStatusReady = "Готов ...";
inline constexpr const char* kStatusWorking = "Ждите ...";

}  // namespace tessavar
