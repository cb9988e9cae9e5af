// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/studied_coils.h"

#include <cmath>
#include <cstdio>

#include "analysis/field/placed_source.h"
#include "analysis/region/uniformity.h"

namespace tessavar::analysis {

namespace {

// Forwards the whole GradientSource interface to a PlacedSource it holds by value, so that
// DesignCoils::Built can hand out the field through a base pointer.
class PlacedGradientSource final : public GradientSource {
 public:
  PlacedGradientSource(const CoilSystem& s, const CoilsAsBuilt& built, const FieldModel& model)
      : source_(s, built, model) {}
  Vector3 At(long double x, long double y, long double z) const override {
    return source_.At(x, y, z);
  }
  Matrix3 GradientAt(long double x, long double y, long double z) const override {
    return source_.GradientAt(x, y, z);
  }
  std::string ModelName() const override { return source_.ModelName(); }
  long double RelativeErrorEstimate() const override { return source_.RelativeErrorEstimate(); }

 private:
  PlacedSource source_;
};

}  // namespace

// Everything is a plain sum: the angles are added component by component, not composed as
// rotations, so swapping the two arguments changes nothing beyond rounding. A `drawn` of zeros
// gives `base` back.
CoilAsBuilt Combined(const CoilAsBuilt& base, const CoilAsBuilt& drawn) {
  const Placement& p = base.place;
  const Placement& q = drawn.place;
  CoilAsBuilt e;
  e.place = {p.dx + q.dx, p.dy + q.dy, p.dz + q.dz, p.rx + q.rx, p.ry + q.ry, p.rz + q.rz};
  e.a2 = base.a2 + drawn.a2;
  e.b2 = base.b2 + drawn.b2;
  e.turns = base.turns + drawn.turns;
  return e;
}

// The sides are tested before the turns, length before width, and the first refusal is returned,
// so a coil with several bounds too large is reported for one of them.
std::optional<std::string> BoundsLeavingNoWinding(const std::string& coil,
                                                  const ToleranceBounds& bounds,
                                                  long double lengthSpan, long double widthSpan,
                                                  bool thin, long double turns) {
  char text[300];
  const struct {
    ToleranceQuantity quantity;
    long double span;
    const char* side;
  } sides[] = {{kA2, lengthSpan, "length"}, {kB2, widthSpan, "width"}};
  for (const auto& side : sides) {
    const long double bound = bounds[side.quantity];
    // A bound equal to the span is refused too, since an error of -bound would leave no width at
    // all: with a span of 0.02 m, a bound of 0.02 m is refused and one of 0.019 m passes.
    if (bound < side.span)
      continue;
    const char* name = side.quantity == kA2 ? "a2" : "b2";
    if (thin) {
      std::snprintf(text, sizeof text,
                    "the %s bound %Lg m leaves %s no turn: half of it exceeds its thin turn's "
                    "%s %Lg m",
                    name, bound, coil.c_str(), side.side, side.span / 2);
    } else {
      std::snprintf(text, sizeof text,
                    "the %s bound %Lg m leaves %s no winding: its outer %s %s exceeds its hole by "
                    "%Lg m",
                    name, bound, coil.c_str(), side.side, name, side.span);
    }
    return std::string(text);
  }
  // The bound is rounded to whole turns before the comparison: for a coil of 10 turns, 9.4 rounds
  // to 9 and passes, while 9.6 rounds to 10 and is refused.
  if (std::nearbyint(bounds[kTurns]) >= std::fabs(turns)) {
    std::snprintf(text, sizeof text, "the turns bound %Lg leaves %s no turns: it has %.4Lg",
                  bounds[kTurns], coil.c_str(), std::fabs(turns));
    return std::string(text);
  }
  return std::nullopt;
}

long double DesignCoils::LengthScale() const {
  return LargestMeanSide(s_);
}

std::unique_ptr<GradientSource> DesignCoils::Built(const StudyErrors& errors) const {
  CoilsAsBuilt built = base_;
  // errors[k] belongs to kCoils[k], so `errors` must not be longer than kCoils. Coils beyond its
  // end keep their base placement, which makes an empty vector give the field without errors.
  for (std::size_t k = 0; k < errors.size(); ++k)
    built[kCoils[k]] = Combined(base_[kCoils[k]], errors[k]);
  return std::make_unique<PlacedGradientSource>(s_, built, model_);
}

std::optional<std::string> DesignCoils::LeavingNoCoil(std::size_t coil,
                                                      const ToleranceBounds& bounds) const {
  const CoilIndex k = kCoils[coil];
  return BoundsLeavingNoWinding(CoilName(k), bounds, s_.a2[k] - s_.a1[k], s_.b2[k] - s_.b1[k],
                                false, s_.N[k]);
}

}  // namespace tessavar::analysis
