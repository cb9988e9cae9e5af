// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/table/field_samples.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "analysis/field/deviation.h"

namespace tessavar::analysis {

FieldSample SampleAt(const FieldSource& field, const Vector3& centre, const Vector3& p) {
  FieldSample s;
  s.p = p;
  s.b = field.At(p.x, p.y, p.z);
  s.modulus = InductionModulus(s.b);
  s.angle = InductionAngle(s.b);
  s.deviation = DeviationOf(s.b, centre);
  return s;
}

void EvaluateSamples(const FieldSource& field, const Vector3& centre, const SamplePoints& points,
                     std::int64_t first, std::span<FieldSample> out) {
  // A point costs about half a microsecond: blocks of 256 keep the scheduling cost negligible.
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, out.size(), 256),
                    [&](const tbb::blocked_range<std::size_t>& r) {
                      for (std::size_t i = r.begin(); i != r.end(); ++i) {
                        const auto index = first + static_cast<std::int64_t>(i);
                        out[i] = SampleAt(field, centre, points.At(index));
                      }
                    });
}

}  // namespace tessavar::analysis
