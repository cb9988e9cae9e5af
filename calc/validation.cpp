// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/validation.h"

#include <array>
#include <cmath>
#include <string>

#include "calc/winding.h"

namespace tessavar {

namespace {

// The per-coil messages in rule order; "#" stands for the coil's name.
constexpr std::array<std::string_view, 11> kCoilRuleTemplates = {
    "Введите a1[#] > 0",   "Введите a2[#] > a1[#]", "Введите b2[#] > a2[#] - a1[#]",
    "Введите H[#] > 0",    "Введите D[#] > 0",      "Введите D[#] < (a2[#] - a1[#])/2",
    "Введите D[#] < H[#]", "Введите Lambda[#] > 0", "Введите Lambda[#] < 1",
    "Введите Roe[#] > 0",  "Введите Ro[#] > 0",
};

using CoilMessages = std::array<std::array<std::string, 11>, 3>;

const CoilMessages& CoilRuleMessages() {
  static const CoilMessages messages = [] {
    CoilMessages all;
    for (CoilIndex k : kCoils) {
      for (size_t rule = 0; rule < kCoilRuleTemplates.size(); ++rule) {
        std::string text;
        for (char c : kCoilRuleTemplates[rule]) {
          if (c == '#') {
            text += CoilName(k);
          } else {
            text += c;
          }
        }
        all[k + 1][rule] = std::move(text);
      }
    }
    return all;
  }();
  return messages;
}

// Index of the first failing rule of coil k, or -1 when all pass. Equality passes rules 6 and 7
// (a wire as thick as the winding or as the coil is high still fits); every other relation is
// strict.
int FirstFailingCoilRule(const CoilSystem& s, CoilIndex k) {
  const long double a1 = s.a1[k], a2 = s.a2[k], b2 = s.b2[k], H = s.H[k], D = s.D[k];
  const long double Lambda = s.Lambda[k];
  const bool fails[] = {
      a1 <= 0,       a2 <= a1,     HoleWidth(a1, a2, b2) <= 0,
      H <= 0,        D <= 0,       D > (a2 - a1) / 2,
      H < D,         Lambda <= 0,  Lambda >= 1,
      s.Roe[k] <= 0, s.Ro[k] <= 0,
  };
  for (int rule = 0; rule < 11; ++rule) {
    if (fails[rule])
      return rule;
  }
  return -1;
}

// Two windings share volume when their height ranges overlap and their frames share area in the
// X-Y plane. Each frame is a rectangular ring, so they share area when their X bands overlap,
// when their Y bands overlap, or when the frames cross: one is longer and the other wider, and
// each reaches past the other's hole (a side of one then passes through a side of the other).
// Frames that only touch, and a frame lying wholly inside the other's hole, share no area.
bool Intersect(const CoilSystem& s, CoilIndex p, CoilIndex q) {
  const bool xOverlap = s.a1[q] < s.a2[p] && s.a2[q] > s.a1[p];
  const bool shareArea = xOverlap || (s.b1[q] < s.b2[p] && s.b2[q] > s.b1[p]) ||
                         (s.a1[p] < s.a2[q] && s.b1[q] < s.b2[p]) ||
                         (s.a1[q] < s.a2[p] && s.b1[p] < s.b2[q]);
  return shareArea && (s.H[p] + s.H[q]) * 0.5L > std::fabs(s.zCoil(p) - s.zCoil(q));
}

struct PairRule {
  CoilIndex p;
  CoilIndex q;
  std::string_view message;
};

constexpr std::array<PairRule, 3> kPairRules = {{
    {LOW, CENTER, "Нижняя и центральная катушка пересекаются"},
    {HIGH, CENTER, "Верхняя и центральная катушка пересекаются"},
    {HIGH, LOW, "Верхняя и нижняя катушка пересекаются"},
}};

}  // namespace

std::optional<std::string_view> ValidateCoilSystem(CoilSystem& s) {
  for (CoilIndex k : kCoils) {
    if (int rule = FirstFailingCoilRule(s, k); rule >= 0)
      return CoilRuleMessages()[k + 1][rule];
  }
  for (CoilIndex k : kCoils)
    s.b1[k] = HoleWidth(s.a1[k], s.a2[k], s.b2[k]);
  for (const PairRule& pair : kPairRules) {
    if (Intersect(s, pair.p, pair.q))
      return pair.message;
  }
  return std::nullopt;
}

}  // namespace tessavar
