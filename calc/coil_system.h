// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <limits>

namespace tessavar {

// Every value of the model and every intermediate result is an x87 80-bit extended number.
static_assert(std::numeric_limits<long double>::digits == 64,
              "Tessavar needs long double to be the x87 80-bit extended format");

// The coils, named by their position along Z.
enum CoilIndex : int { LOW = -1, CENTER = 0, HIGH = 1 };

inline constexpr std::array<CoilIndex, 3> kCoils = {LOW, CENTER, HIGH};

// The coil names as they appear in messages and control names.
constexpr const char* CoilName(CoilIndex k) {
  return k == LOW ? "LOW" : k == CENTER ? "CENTER" : "HIGH";
}

// The place of coil k in anything held per coil, which stores LOW, CENTER, HIGH in that order.
constexpr std::size_t CoilSlot(CoilIndex k) {
  return static_cast<std::size_t>(static_cast<int>(k) + 1);
}

// One value per coil, indexed by CoilIndex.
template <class T>
struct PerCoil {
  std::array<T, 3> values{};

  constexpr T& operator[](CoilIndex k) { return values[CoilSlot(k)]; }
  constexpr const T& operator[](CoilIndex k) const { return values[CoilSlot(k)]; }
  friend constexpr bool operator==(const PerCoil&, const PerCoil&) = default;
};

// The extended values of the model held per coil.
using CoilArray = PerCoil<long double>;

// Voltage source: U is given and I follows; current source: I is given and U follows.
enum class SourceKind { skVoltage, skCurrent };
using enum SourceKind;

// The constants of the formulas. pi is the decimal 3.1415926, not the full-precision value, and
// its square is a constant of its own; 1.25663704E-6 / 12.5663704 is exactly 1E-7.
inline constexpr long double kPi = 3.1415926L;
inline constexpr long double kPi2 = 9.86960406437476L;
inline constexpr long double kMu0 = 1.25663704E-6L;
inline constexpr long double kFourPi = 12.5663704L;

// The one model of the coil system: every input, derived value and stored result, in SI units.
// All values start at 0.
struct CoilSystem {
  CoilArray N;                  // turns of each coil (a real number, not rounded)
  CoilArray Lambda;             // packing factor, 0 < Lambda < 1
  CoilArray a1;                 // hole length along X, m
  CoilArray a2;                 // outer length along X, m
  CoilArray am;                 // mean-turn length along X, m
  CoilArray b1;                 // hole width along Y, m (derived)
  CoilArray b2;                 // outer width along Y, m
  CoilArray bm;                 // mean-turn width along Y, m
  CoilArray H;                  // height along Z, m
  CoilArray D;                  // wire diameter, m
  long double zCoilLOW = 0;     // shift of each coil's mid-plane from the centre along Z, m
  long double zCoilCENTER = 0;  // (three separate values, addressed through zCoil(k))
  long double zCoilHIGH = 0;
  long double R = 0;  // total active resistance of the three coils in series, ohm
  CoilArray Roe;      // resistivity of the wire, ohm*m
  CoilArray Ro;       // density of the wire, kg/m^3
  long double U = 0;  // source voltage, V
  long double x = 0;  // field point relative to the system centre, m
  long double y = 0;
  long double z = 0;
  CoilArray j;         // current density averaged over the winding cross-section, A/m^2
  long double I = 0;   // current through the three coils, A
  long double P = 0;   // dissipated power, W
  long double B0 = 0;  // induction at the system centre, T
  long double K0 = 0;  // conversion coefficient B0 / I, T/A
  long double m = 0;   // total wire mass, kg

  long double& zCoil(CoilIndex k) {
    return k == LOW ? zCoilLOW : k == CENTER ? zCoilCENTER : zCoilHIGH;
  }
  long double zCoil(CoilIndex k) const {
    return k == LOW ? zCoilLOW : k == CENTER ? zCoilCENTER : zCoilHIGH;
  }
};

}  // namespace tessavar
