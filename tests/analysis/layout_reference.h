// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Written by layout_reference.py (mpmath at 40 digits: the conditions on the
// derivatives of the straight sides' Biot-Savart field on the axis); do not edit.
#pragma once

#include <vector>

namespace tessavar::analysis {

struct LayoutReference {
  const char* name;
  int nulledOrder;                       // every axial derivative of Bz of order 1 to this vanishes
  std::vector<long double> positions;    // in sides, ordered along the axis
  std::vector<long double> ampereTurns;  // against the coils with the fewest
  // The first that does not vanish, d^n Bz / dz^n (0) d^n / (n! Bz(0)), n = order + 2.
  long double nextCoefficient;
};

inline const LayoutReference kLayoutReferences[] = {
    {"helmholtz",
     2,
     {-2.72252821510102813789803780812e-1L, 2.72252821510102813789803780812e-1L},
     {1.0L, 1.0L},
     -1.29084944216445545071502741436e+1L},
    {"merritt3",
     4,
     {-4.1055800492029176942697364795e-1L, 0.0L, 4.1055800492029176942697364795e-1L},
     {1.95008867795557908731605358689L, 1.0L, 1.95008867795557908731605358689L},
     -3.2212686599792356750658623277e+1L},
    {"merritt4",
     6,
     {-5.05491948355979121550014503614e-1L, -1.28106515176124381905487722691e-1L,
      1.28106515176124381905487722691e-1L, 5.05491948355979121550014503614e-1L},
     {2.36119889450049589955620662998L, 1.0L, 1.0L, 2.36119889450049589955620662998L},
     -7.96549886482904247397827718958e+1L},
    {"merritt5",
     8,
     {-5.78147231225960243614607500801e-1L, -2.14428969556729694727441939274e-1L, 0.0L,
      2.14428969556729694727441939274e-1L, 5.78147231225960243614607500801e-1L},
     {3.18254042151954355115017913788L, 1.24065582206231395261764287007L, 1.0L,
      1.24065582206231395261764287007L, 3.18254042151954355115017913788L},
     -1.96421752120253805271456998598e+2L},
};

}  // namespace tessavar::analysis
