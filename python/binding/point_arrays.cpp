// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/point_arrays.h"

#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/field/deviation.h"
#include "analysis/table/point_chunks.h"
#include "python/binding/computed_design.h"
#include "python/binding/computed_system.h"
#include "python/binding/signal_check.h"

namespace tessavar::python {

namespace {

// Where the values of one point go in the output: `count` values, split into groups of `inner`
// (a vector's 3 components, a matrix's 9 by rows, or 1 for a scalar); group g of point i lands
// at out[g * n * inner + i * inner], so groups form the leading axis (the coils of a coupling).
struct Layout {
  int count;
  int inner;
  bool groupAxis = false;  // the leading axis of groups even for one group (a single circuit)
};

// The cost of a point (from 0.2 us for the thin turns to milliseconds for a fine winding grid)
// is measured on the first points, which the calling thread computes for about this long,
// holding the GIL: a call that ends within that moment pays for no other thread, and a longer
// one is handed to them soon enough to gain from them.
constexpr double kHeldSeconds = 1e-4;
constexpr std::int64_t kLargestBatch = 256;
// A rest of at most this much work for one core ends well within the time in which Ctrl+C must
// be answered, so it runs in the calling thread's own parallel loop, sparing the thread that
// would watch for a signal (tens of microseconds a call); a longer one runs Interruptibly.
constexpr double kUnwatchedSeconds = 0.05;

template <class In>
using Points = py::array_t<In, py::array::c_style | py::array::forcecast>;

std::string ShapeText(const py::array& a) {
  std::string text = "(";
  for (py::ssize_t d = 0; d < a.ndim(); ++d)
    text += (d ? ", " : "") + std::to_string(a.shape(d));
  return text + (a.ndim() == 1 ? ",)" : ")");
}

template <class In>
void CheckPoints(const Points<In>& points) {
  if (points.ndim() < 1 || points.shape(points.ndim() - 1) != 3) {
    throw py::value_error("points must have the shape (..., 3): x, y, z in m; got the shape " +
                          ShapeText(points));
  }
  const In* p = points.data();
  const std::int64_t values = points.size();
  for (std::int64_t i = 0; i < values; ++i) {
    if (!std::isfinite(p[i])) {
      throw py::value_error("points must be finite: point " + std::to_string(i / 3) +
                            " (counted in C order) has " + "xyz"[i % 3] + " = " +
                            (std::isnan(p[i]) ? "nan"
                             : p[i] > 0       ? "inf"
                                              : "-inf"));
    }
  }
}

template <class In, class Out, class Evaluate>
py::array Compute(const Points<In>& points, Layout layout, std::vector<py::ssize_t> shape,
                  const ArrayOptions& options, const Evaluate& evaluate) {
  CheckPoints(points);
  const std::int64_t n = points.size() / 3;
  py::array result = py::array_t<Out>(shape);
  const In* in = points.data();
  Out* out = static_cast<Out*>(result.mutable_data());
  auto range = [&](std::int64_t first, std::int64_t last) {
    if (options.filaments) {
      if (const auto through = options.filaments->FirstThrough(in + 3 * first, last - first)) {
        const In* p = in + 3 * (first + through->first);
        const std::string refusal = analysis::SingularFieldMessage(
            *options.filaments,
            {static_cast<long double>(p[0]), static_cast<long double>(p[1]),
             static_cast<long double>(p[2])},
            through->second);
        if (options.ofSystem)
          throw RefusedSystemError(refusal);
        throw RefusedDesignError(refusal);
      }
    }
    // A few values a point on the stack; a coupling of many circuits on the heap, once a range.
    long double few[9];
    std::vector<long double> many(layout.count > 9 ? layout.count : 0);
    long double* values = layout.count > 9 ? many.data() : few;
    for (std::int64_t i = first; i < last; ++i) {
      evaluate(static_cast<long double>(in[3 * i]), static_cast<long double>(in[3 * i + 1]),
               static_cast<long double>(in[3 * i + 2]), values);
      for (int k = 0; k < layout.count; ++k) {
        const int group = k / layout.inner;
        out[(group * n + i) * layout.inner + k % layout.inner] = static_cast<Out>(values[k]);
      }
    }
  };
  // The first points on the calling thread, timed, in batches that double.
  const auto start = std::chrono::steady_clock::now();
  std::int64_t done = 0;
  double elapsed = 0;
  for (std::int64_t batch = 1; done < n && elapsed < kHeldSeconds;
       batch = std::min(2 * batch, kLargestBatch)) {
    const std::int64_t last = std::min(n, done + batch);
    range(done, last);
    done = last;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (done == n)
    return result;
  const double perPoint = elapsed / static_cast<double>(done);

  // The rest in the one parallel loop over points, without the GIL; a stop (Ctrl+C) leaves the
  // chunks not yet begun undone.
  auto rest = [&](const analysis::StopRequest& stop) {
    tbb::task_arena arena(options.threads ? *options.threads : tbb::task_arena::automatic);
    arena.execute([&] {
      analysis::ForEachPointChunk(
          n - done,
          [&](const analysis::PointChunk& chunk) { range(done + chunk.first, done + chunk.last); },
          {}, stop);
    });
  };
  if (perPoint * static_cast<double>(n - done) <= kUnwatchedSeconds) {
    py::gil_scoped_release release;
    rest({});
  } else {
    Interruptibly(rest);
  }
  return result;
}

// The shape of the points, or of their values: (...) for a scalar, (3, ..., 3) for a coupling.
std::vector<py::ssize_t> ShapeOf(const py::array& points, Layout layout) {
  std::vector<py::ssize_t> shape(points.shape(), points.shape() + points.ndim());
  if (layout.inner == 1)
    shape.pop_back();
  if (layout.inner == 9)
    shape.push_back(3);  // (..., 3) -> (..., 3, 3)
  if (layout.count > layout.inner || layout.groupAxis)
    shape.insert(shape.begin(), layout.count / layout.inner);
  return shape;
}

template <class Evaluate>
py::array Dispatch(py::handle points, Layout layout, const ArrayOptions& options,
                   const Evaluate& evaluate) {
  const bool longInput =
      py::isinstance<py::array>(points) &&
      py::reinterpret_borrow<py::array>(points).dtype().is(py::dtype::of<long double>());
  auto run = [&]<class In>(const Points<In>& in) {
    if (in.ndim() < 1 || in.shape(in.ndim() - 1) != 3)
      CheckPoints(in);  // throws, naming the shape
    const std::vector<py::ssize_t> shape = ShapeOf(in, layout);
    if (options.longdouble)
      return Compute<In, long double>(in, layout, shape, options, evaluate);
    return Compute<In, double>(in, layout, shape, options, evaluate);
  };
  if (longInput) {
    auto in = Points<long double>::ensure(points);
    if (!in)
      throw py::error_already_set();
    return run(in);
  }
  auto in = Points<double>::ensure(points);
  if (!in)
    throw py::error_already_set();
  return run(in);
}

}  // namespace

py::array FieldOnPoints(const analysis::FieldSource& source, py::handle points,
                        const ArrayOptions& options) {
  return Dispatch(points, {3, 3}, options,
                  [&](long double x, long double y, long double z, long double* v) {
                    const Vector3 b = source.At(x, y, z);
                    v[0] = b.x;
                    v[1] = b.y;
                    v[2] = b.z;
                  });
}

py::array DeviationOnPoints(const analysis::FieldSource& source, const Vector3& centre,
                            py::handle points, const ArrayOptions& options) {
  return Dispatch(points, {1, 1}, options,
                  [&](long double x, long double y, long double z, long double* v) {
                    v[0] = analysis::DeviationOf(source.At(x, y, z), centre);
                  });
}

py::array GradientOnPoints(const analysis::PlacedSource& source, py::handle points,
                           const ArrayOptions& options) {
  return Dispatch(points, {9, 9}, options,
                  [&](long double x, long double y, long double z, long double* v) {
                    const analysis::Matrix3 g = source.GradientAt(x, y, z);
                    for (int i = 0; i < 3; ++i)
                      for (int j = 0; j < 3; ++j)
                        v[3 * i + j] = g[i][j];
                  });
}

py::array GradientOnPoints(const analysis::SystemSource& source, py::handle points,
                           const ArrayOptions& options) {
  return Dispatch(points, {9, 9}, options,
                  [&](long double x, long double y, long double z, long double* v) {
                    const analysis::Matrix3 g = source.GradientAt(x, y, z);
                    for (int i = 0; i < 3; ++i)
                      for (int j = 0; j < 3; ++j)
                        v[3 * i + j] = g[i][j];
                  });
}

py::array CircuitCouplingOnPoints(const analysis::SystemSource& source, py::handle points,
                                  const ArrayOptions& options) {
  const int circuits = static_cast<int>(source.Described().circuits.size());
  return Dispatch(points, {3 * circuits, 3, true}, options,
                  [&](long double x, long double y, long double z, long double* v) {
                    for (int c = 0; c < circuits; ++c) {
                      const Vector3 b = source.CircuitFieldPerAmpere(c, {x, y, z});
                      v[3 * c] = b.x;
                      v[3 * c + 1] = b.y;
                      v[3 * c + 2] = b.z;
                    }
                  });
}

py::array CouplingOnPoints(const std::array<const analysis::FieldSource*, 3>& coils,
                           py::handle points, const ArrayOptions& options) {
  return Dispatch(points, {9, 3}, options,
                  [&](long double x, long double y, long double z, long double* v) {
                    for (int c = 0; c < 3; ++c) {
                      const Vector3 b = coils[c]->At(x, y, z);
                      v[3 * c] = b.x;
                      v[3 * c + 1] = b.y;
                      v[3 * c + 2] = b.z;
                    }
                  });
}

}  // namespace tessavar::python
