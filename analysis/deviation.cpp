// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/deviation.h"

namespace tessavar::analysis {

// Divides the modulus of the vector difference by the modulus at the centre, so a change of
// direction alone counts too: (0, 1, 0) against (0, 0, 1) gives the square root of 2.
long double DeviationOf(const Induction& b, const Induction& centre) {
  const Induction d{b.x - centre.x, b.y - centre.y, b.z - centre.z};
  return InductionModulus(d) / InductionModulus(centre);
}

long double Deviation(const FieldSource& field, const Induction& centre, long double x,
                      long double y, long double z) {
  return DeviationOf(field.At(x, y, z), centre);
}

}  // namespace tessavar::analysis
