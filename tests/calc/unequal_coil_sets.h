// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cmath>
#include <ostream>

#include "calc/coil_system.h"

namespace tessavar::testing {

// Parameter sets in which the three coils differ from each other in every input and no coil is
// square (a2 != b2), with shifts that are not mirror images: a value taken from the wrong coil,
// from the wrong side of a coil or with the wrong sign of a shift changes a result.
//
// Every expected value was computed by tests/calc/reference_values.py with python3-mpmath at 40
// digits from the exact decimal inputs below and the system's constants (pi = 3.1415926,
// pi^2 = 9.86960406437476, mu0 = 1.25663704E-6, 4 pi = 12.5663704): the winding quantities from
// the geometry of the winding, the field by numerical quadrature of the Biot-Savart law along
// the sides of each mean turn. They are written with 25 significant digits.

struct CoilInputs {
  long double a1, a2, b2, H, D, Lambda, Roe, Ro, z;
};

struct CoilWinding {
  long double b1, am, bm, N, j;
};

struct FieldPoint {
  long double x, y, z;
  long double bx, by, bz, modulus, angle;
};

struct UnequalCoilSet {
  const char* name;
  std::array<CoilInputs, 3> coils;  // LOW, CENTER, HIGH
  SourceKind kind;
  long double source;  // U for a voltage source, I for a current source
  std::array<CoilWinding, 3> winding;
  long double R, I, U, P, m, B0, K0;
  std::array<FieldPoint, 2> points;
};

inline const std::array<UnequalCoilSet, 3> kUnequalCoilSets = {{
    {"LaboratoryCoilsVoltageSource",
     {{{0.30L, 0.36L, 0.45L, 0.04L, 0.0012L, 0.62L, 2.69E-8L, 2300, -0.21L},
       {0.25L, 0.29L, 0.33L, 0.05L, 0.0008L, 0.55L, 1.67E-8L, 8700, 0.015L},
       {0.40L, 0.47L, 0.38L, 0.03L, 0.0015L, 0.71L, 9.71E-8L, 8300, 0.26L}}},
     skVoltage,
     12.5L,
     {{{0.39L, 0.33L, 0.42L, 6.578404426680488955400094e+2L, 6.731284175289639618967558e+4L},
       {0.29L, 0.27L, 0.31L, 1.094190252421653908912314e+3L, 1.343542607567891778785863e+5L},
       {0.31L, 0.435L, 0.345L, 4.218667096851874852688835e+2L, 4.933379885889697165901385e+4L}}},
     1.018008515563919678073627e+2L,
     1.227887567627634271951856e-1L,
     12.5L,
     1.53485945953454283993982L,
     17.770134L,
     6.430952006429847221506245e-4L,
     5.237411124582767685452252e-3L,
     {{{0.07L, -0.05L, 0.1L, 1.284390546396289006446538e-4L, -4.730024178703035517944481e-5L,
        4.446259950816335324552894e-4L, 4.65216271353620989177611e-4L,
        1.7110245560103497902029e+1L},
       {-0.3L, 0.21L, -0.4L, 3.009215328958564853660464e-5L, -1.800848589387253929692762e-5L,
        6.246091656030314234623717e-6L, 3.562101787946630410826839e-5L,
        7.990106272669621486511389e+1L}}}},
    {"SmallCoilsReversedCurrentSource",
     {{{0.012L, 0.020L, 0.031L, 0.006L, 0.00025L, 0.45L, 1.72E-8L, 8900, -0.018L},
       {0.015L, 0.027L, 0.022L, 0.009L, 0.0004L, 0.58L, 2.82E-8L, 2700, 0.002L},
       {0.009L, 0.019L, 0.017L, 0.004L, 0.0003L, 0.67L, 1.0E-7L, 7900, 0.021L}}},
     skCurrent,
     -3.2L,
     {{{0.023L, 0.016L, 0.027L, 2.200157970833009983535103e+2L, -2.933543961110679978046803e+7L},
       {0.010L, 0.021L, 0.016L, 2.492366451334269121973358e+2L, -1.476957897086974294502731e+7L},
       {0.007L, 0.014L, 0.012L, 1.895712243387495741986264e+2L, -3.033139589419993187178022e+7L}}},
     2.471463790663137269200897e+1L,
     -3.2L,
     -7.90868413012203926144287e+1L,
     2.530778921639052563661718e+2L,
     2.0028776e-2L,
     -5.472264013808779240474703e-2L,
     1.710082504315243512648345e-2L,
     {{{0.004L, 0.003L, 0.011L, -1.608245771847493855754796e-3L, -2.613381359695959690513771e-3L,
        -2.769197018168375934426796e-2L, 2.786146853877473027505043e-2L,
        1.736767725846434446938324e+2L},
       {-0.006L, -0.009L, -0.025L, -1.202438170899500298868409e-2L, -8.05818956771312164249014e-3L,
        -1.675046662731652903642867e-2L, 2.213816403466328438610613e-2L,
        1.391682668948486481432604e+2L}}}},
    {"LargeCoilsReversedVoltage",
     {{{1.2L, 1.5L, 2.1L, 0.2L, 0.004L, 0.5L, 1.67E-8L, 8700, -0.9L},
       {1.0L, 1.16L, 1.3L, 0.12L, 0.0025L, 0.6L, 2.69E-8L, 2300, 0.1L},
       {0.8L, 1.04L, 0.95L, 0.15L, 0.003L, 0.7L, 9.71E-8L, 8300, 1.3L}}},
     skVoltage,
     -48,
     {{{1.8L, 1.35L, 1.95L, 1.193662093550895173358888e+3L, -1.518754376589703230722099e+4L},
       {1.14L, 1.08L, 1.22L, 1.173417584444271991218721e+3L, -4.665613444883568324778287e+4L},
       {0.71L, 0.92L, 0.83L, 1.782535393036003458882606e+3L, -3.78001089284548359646389e+4L}}},
     1.257516935667990119900108e+2L,
     -3.81704600856945992466611e-1L,
     -48,
     1.832182084113340763839733e+1L,
     1.2882708e+3L,
     -5.74334554656152592644896e-4L,
     1.504657144207176656713858e-3L,
     {{{0.35L, 0.5L, 0.6L, -3.856691466575451570335034e-5L, -4.11175840211501300715638e-5L,
        -2.053875571229303638505538e-4L, 2.129838285962033186206162e-4L,
        1.646515727722687200002704e+2L},
       {-0.2L, -0.75L, -1.4L, -3.86129424334718615550258e-5L, -1.218511800635807672857212e-4L,
        -1.868414273943679771542128e-4L, 2.263810689899282972120156e-4L,
        1.456230107031560405701632e+2L}}}},
}};

// Test names and failure reports name a set rather than dump its bytes.
inline void PrintTo(const UnequalCoilSet& set, std::ostream* os) {
  *os << set.name;
}

// The model filled with a set's inputs, as Calculate receives it.
inline CoilSystem ModelOf(const UnequalCoilSet& set) {
  CoilSystem s;
  for (CoilIndex k : kCoils) {
    const CoilInputs& c = set.coils[k + 1];
    s.a1[k] = c.a1;
    s.a2[k] = c.a2;
    s.b2[k] = c.b2;
    s.H[k] = c.H;
    s.D[k] = c.D;
    s.Lambda[k] = c.Lambda;
    s.Roe[k] = c.Roe;
    s.Ro[k] = c.Ro;
    s.zCoil(k) = c.z;
  }
  (set.kind == skVoltage ? s.U : s.I) = set.source;
  return s;
}

// |actual - expected| within `relative` of |expected|.
inline bool RelativelyNear(long double actual, long double expected, long double relative) {
  return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

}  // namespace tessavar::testing
