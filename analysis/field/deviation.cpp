// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/deviation.h"

namespace tessavar::analysis {

// The difference is taken as a vector before its modulus, so a change of direction alone counts:
// (0, 3, 4) against (0, 0, 5) gives sqrt(10) / 5, about 0.63.
long double DeviationOf(const Vector3& b, const Vector3& centre) {
  const Vector3 d = b - centre;
  return InductionModulus(d) / InductionModulus(centre);
}

long double Deviation(const FieldSource& field, const Vector3& centre, long double x, long double y,
                      long double z) {
  return DeviationOf(field.At(x, y, z), centre);
}

}  // namespace tessavar::analysis
