// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/validation.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "calc/winding.h"

namespace tessavar {

namespace {

// One rule of a coil: its message, with "#" standing for the coil's name, and the test that
// fails it. Equality passes the two rules on the wire diameter (a wire as thick as the winding
// or as the coil is high still fits); every other relation is strict.
struct CoilRule {
  std::string_view messageTemplate;
  bool (*fails)(const CoilSystem& s, CoilIndex k);
};

// The rules of each coil, in the order they are checked.
constexpr CoilRule kCoilRules[] = {
    {"Введите a1[#] > 0", [](const CoilSystem& s, CoilIndex k) { return s.a1[k] <= 0; }},
    {"Введите a2[#] > a1[#]", [](const CoilSystem& s, CoilIndex k) { return s.a2[k] <= s.a1[k]; }},
    {"Введите b2[#] > a2[#] - a1[#]",
     [](const CoilSystem& s, CoilIndex k) { return HoleWidth(s.a1[k], s.a2[k], s.b2[k]) <= 0; }},
    {"Введите H[#] > 0", [](const CoilSystem& s, CoilIndex k) { return s.H[k] <= 0; }},
    {"Введите D[#] > 0", [](const CoilSystem& s, CoilIndex k) { return s.D[k] <= 0; }},
    {"Введите D[#] < (a2[#] - a1[#])/2",
     [](const CoilSystem& s, CoilIndex k) { return s.D[k] > (s.a2[k] - s.a1[k]) / 2; }},
    {"Введите D[#] < H[#]", [](const CoilSystem& s, CoilIndex k) { return s.H[k] < s.D[k]; }},
    {"Введите Lambda[#] > 0", [](const CoilSystem& s, CoilIndex k) { return s.Lambda[k] <= 0; }},
    {"Введите Lambda[#] < 1", [](const CoilSystem& s, CoilIndex k) { return s.Lambda[k] >= 1; }},
    {"Введите Roe[#] > 0", [](const CoilSystem& s, CoilIndex k) { return s.Roe[k] <= 0; }},
    {"Введите Ro[#] > 0", [](const CoilSystem& s, CoilIndex k) { return s.Ro[k] <= 0; }},
};
constexpr std::size_t kCoilRuleCount = std::size(kCoilRules);

// Every rule's message for every coil, in rule order, "#" replaced by the coil's name.
using CoilMessages = PerCoil<std::vector<std::string>>;

const CoilMessages& CoilRuleMessages() {
  static const CoilMessages messages = [] {
    CoilMessages all;
    for (CoilIndex k : kCoils) {
      for (std::size_t rule = 0; rule < kCoilRuleCount; ++rule) {
        std::string text;
        for (char c : kCoilRules[rule].messageTemplate) {
          if (c == '#') {
            text += CoilName(k);
          } else {
            text += c;
          }
        }
        all[k].push_back(std::move(text));
      }
    }
    return all;
  }();
  return messages;
}

// The message of the first rule coil k fails, or nothing when it passes them all.
std::optional<std::string_view> FirstFailingCoilRule(const CoilSystem& s, CoilIndex k) {
  for (std::size_t rule = 0; rule < kCoilRuleCount; ++rule) {
    if (kCoilRules[rule].fails(s, k))
      return CoilRuleMessages()[k][rule];
  }
  return std::nullopt;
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
    if (auto message = FirstFailingCoilRule(s, k))
      return message;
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
