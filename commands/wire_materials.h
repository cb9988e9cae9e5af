// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string_view>

namespace tessavar {

// The stock wire materials, in the order of the radio buttons of each coil. Their texts are the
// default texts of the fields, the texts the material buttons and reference labels write, and the
// captions of the reference panels.
struct WireMaterial {
  std::string_view symbol;       // "Cu": in the captions and the names of the controls
  std::string_view name;         // "Медь"
  std::string_view resistivity;  // in ohm*m, written with "." as the fields show it
  std::string_view density;      // in kg/m^3
};

enum MaterialIndex : int { kCopper, kAluminium, kIron };

inline constexpr std::array<WireMaterial, 3> kWireMaterials = {{
    {"Cu", "Медь", "1.67E-8", "8700"},
    {"Al", "Алюминий", "2.69E-8", "2300"},
    {"Fe", "Железо", "9.71E-8", "8300"},
}};

// The material every coil starts with.
inline constexpr MaterialIndex kDefaultMaterial = kCopper;
inline constexpr const WireMaterial& kDefaultWire = kWireMaterials[kDefaultMaterial];

}  // namespace tessavar
