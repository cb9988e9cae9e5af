// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/region/detail/surface_maximum.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlopt.hpp>
#include <vector>

#include "analysis/field/deviation.h"

namespace tessavar::analysis {

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();

// Directions on the sphere: a Fibonacci lattice, nearly uniform, about 4.5 degrees apart. The
// deviation on a sphere inside the coils is a smooth function of low harmonic degree, so its
// peaks are wider than that spacing; refinement then finds their tops.
constexpr int kSphereSamples = 2000;
// Points per face edge of the cube grid (edges and corners included).
constexpr int kFaceGrid = 19;
// How many separated samples are refined, and how far apart on the unit surface they must be.
constexpr int kRefined = 6;
constexpr double kSeparation = 0.3;
constexpr int kMaxRefineEvaluations = 400;

// A point of the unit surface: a unit vector (sphere) or a point with max-norm 1 on the face
// `face` of the cube (axis face / 2, sign of face % 2).
struct UnitPoint {
  double u[3];
  int face = -1;
};

std::vector<UnitPoint> SphereSamples() {
  std::vector<UnitPoint> points;
  const double golden = M_PI * (3 - std::sqrt(5.0));
  for (int i = 0; i < kSphereSamples; ++i) {
    const double z = 1 - (2 * i + 1.0) / kSphereSamples;
    const double r = std::sqrt(1 - z * z);
    const double phi = golden * i;
    points.push_back({{r * std::cos(phi), r * std::sin(phi), z}, -1});
  }
  // The poles themselves: on the axes the deviation of a symmetric layout often peaks.
  points.push_back({{0, 0, 1}, -1});
  points.push_back({{0, 0, -1}, -1});
  return points;
}

std::vector<UnitPoint> CubeSamples() {
  std::vector<UnitPoint> points;
  for (int face = 0; face < 6; ++face) {
    const int axis = face / 2;
    const double sign = face % 2 == 0 ? 1 : -1;
    for (int i = 0; i < kFaceGrid; ++i) {
      for (int j = 0; j < kFaceGrid; ++j) {
        UnitPoint p;
        p.face = face;
        p.u[axis] = sign;
        p.u[(axis + 1) % 3] = -1 + 2.0 * i / (kFaceGrid - 1);
        p.u[(axis + 2) % 3] = -1 + 2.0 * j / (kFaceGrid - 1);
        points.push_back(p);
      }
    }
  }
  return points;
}

const std::vector<UnitPoint>& Samples(Surface surface) {
  static const std::vector<UnitPoint> sphere = SphereSamples();
  static const std::vector<UnitPoint> cube = CubeSamples();
  return surface == Surface::kSphere ? sphere : cube;
}

struct Evaluator {
  const FieldSource& field;
  const Vector3& centre;
  long double size;

  // NaN (on a conductor, or no field at the centre) counts as exceeding everything.
  long double At(const double u[3], Vector3* where = nullptr) const {
    const Vector3 p{size * u[0], size * u[1], size * u[2]};
    if (where)
      *where = p;
    const long double d = Deviation(field, centre, p.x, p.y, p.z);
    return std::isnan(d) ? kInf : d;
  }
};

// The local search around one sample, over two coordinates of the surface near it.
struct Refinement {
  const Evaluator* evaluator;
  UnitPoint start;
  double t1[3] = {}, t2[3] = {};  // the sphere's tangent directions at the start
  SurfaceMaximum best;

  void PointOf(const std::vector<double>& x, double u[3]) const {
    if (start.face < 0) {
      double n = 0;
      for (int k = 0; k < 3; ++k) {
        u[k] = start.u[k] + x[0] * t1[k] + x[1] * t2[k];
        n += u[k] * u[k];
      }
      n = std::sqrt(n);
      for (int k = 0; k < 3; ++k)
        u[k] /= n;
    } else {
      const int axis = start.face / 2;
      u[axis] = start.u[axis];
      u[(axis + 1) % 3] = x[0];
      u[(axis + 2) % 3] = x[1];
    }
  }

  static double Objective(const std::vector<double>& x, std::vector<double>&, void* data) {
    auto* self = static_cast<Refinement*>(data);
    double u[3];
    self->PointOf(x, u);
    Vector3 p;
    const long double d = self->evaluator->At(u, &p);
    if (d > self->best.deviation)
      self->best = {d, p};
    return std::isinf(d) ? std::numeric_limits<double>::max() : static_cast<double>(d);
  }

  void Run(long double stopAbove) {
    std::vector<double> x(2), lower(2), upper(2);
    if (start.face < 0) {
      // Tangent directions: any two unit vectors orthogonal to the start and to each other.
      const double* d = start.u;
      const double a[3] = {std::fabs(d[0]) < 0.9 ? 1.0 : 0.0, std::fabs(d[0]) < 0.9 ? 0.0 : 1.0, 0};
      t1[0] = d[1] * a[2] - d[2] * a[1];
      t1[1] = d[2] * a[0] - d[0] * a[2];
      t1[2] = d[0] * a[1] - d[1] * a[0];
      const double n1 = std::sqrt(t1[0] * t1[0] + t1[1] * t1[1] + t1[2] * t1[2]);
      for (double& c : t1)
        c /= n1;
      t2[0] = d[1] * t1[2] - d[2] * t1[1];
      t2[1] = d[2] * t1[0] - d[0] * t1[2];
      t2[2] = d[0] * t1[1] - d[1] * t1[0];
      lower = {-0.5, -0.5};
      upper = {0.5, 0.5};
      x = {0, 0};
    } else {
      const int axis = start.face / 2;
      x = {start.u[(axis + 1) % 3], start.u[(axis + 2) % 3]};
      lower = {-1, -1};
      upper = {1, 1};
    }
    nlopt::opt opt(nlopt::LN_BOBYQA, 2);
    opt.set_lower_bounds(lower);
    opt.set_upper_bounds(upper);
    opt.set_max_objective(&Refinement::Objective, this);
    opt.set_stopval(static_cast<double>(stopAbove));
    opt.set_xtol_abs(1E-10);
    opt.set_maxeval(kMaxRefineEvaluations);
    opt.set_initial_step(start.face < 0 ? 0.05 : 2.0 / (kFaceGrid - 1));
    double value = 0;
    try {
      opt.optimize(x, value);
    } catch (const std::exception&) {
      // A round-off stop or the like: the best point seen is kept all the same.
    }
  }
};

double Distance2(const UnitPoint& a, const UnitPoint& b) {
  double d = 0;
  for (int k = 0; k < 3; ++k)
    d += (a.u[k] - b.u[k]) * (a.u[k] - b.u[k]);
  return d;
}

}  // namespace

SurfaceMaximum MaxDeviationOnSurface(const FieldSource& field, const Vector3& centre,
                                     Surface surface, long double size, long double stopAbove) {
  const std::vector<UnitPoint>& samples = Samples(surface);
  const Evaluator evaluator{field, centre, size};
  std::vector<long double> values(samples.size());
  tbb::parallel_for(std::size_t{0}, samples.size(),
                    [&](std::size_t i) { values[i] = evaluator.At(samples[i].u); });

  std::vector<std::size_t> order(samples.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
  SurfaceMaximum best;
  best.deviation = values[order[0]];
  evaluator.At(samples[order[0]].u, &best.at);
  if (best.deviation > stopAbove)
    return best;

  // The best samples at least kSeparation apart: the tops of different peaks.
  std::vector<Refinement> refinements;
  for (std::size_t i : order) {
    if (static_cast<int>(refinements.size()) == kRefined)
      break;
    const bool apart = std::all_of(refinements.begin(), refinements.end(), [&](const auto& r) {
      return Distance2(r.start, samples[i]) >= kSeparation * kSeparation;
    });
    if (apart)
      refinements.push_back({&evaluator, samples[i], {}, {}, {values[i], {}}});
  }
  tbb::parallel_for(std::size_t{0}, refinements.size(),
                    [&](std::size_t i) { refinements[i].Run(stopAbove); });
  for (const Refinement& r : refinements) {
    if (r.best.deviation > best.deviation)
      best = r.best;
  }
  return best;
}

}  // namespace tessavar::analysis
