// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

namespace tessavar {

// The stock wire materials, in the order of the radio buttons of each coil. The texts are
// written into the resistivity (ohm*m) and density (kg/m^3) fields as they stand, with the
// decimal separator in force.
struct WireMaterial {
  const char* resistivity;
  const char* density;
};

enum MaterialIndex : int { kCopper, kAluminium, kIron };

inline constexpr std::array<WireMaterial, 3> kWireMaterials = {{
    {"1.67E-8", "8700"},  // copper
    {"2.69E-8", "2300"},  // aluminium
    {"9.71E-8", "8300"},  // iron
}};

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
