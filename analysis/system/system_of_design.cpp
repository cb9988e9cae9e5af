// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/system_of_design.h"

namespace tessavar::analysis {

System SystemOfDesign(const CoilSystem& s) {
  System system;
  system.circuits.push_back({kDesignCircuit, s.I});
  for (CoilIndex k : kCoils) {
    system.coils.push_back(SystemCoil{
        .name = CoilName(k),
        .circuit = kDesignCircuit,
        .a = s.am[k],
        .b = s.bm[k],
        .turns = s.N[k],
        .centre = {0, 0, s.zCoil(k)},
        .pose = {},
        // The ring is as thick across the sides of a as across those of b.
        .winding = CoilWinding{.thickness = (s.a2[k] - s.a1[k]) / 2,
                               .height = s.H[k],
                               .wire = s.D[k],
                               .resistivity = s.Roe[k],
                               .density = s.Ro[k]},
    });
  }
  return system;
}

}  // namespace tessavar::analysis
