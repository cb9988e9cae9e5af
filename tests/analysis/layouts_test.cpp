// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/layouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tests/analysis/layout_reference.h"

namespace tessavar::analysis {
namespace {

// The 80-bit solution agrees with the 40-digit one to within a few units of its last bit.
constexpr long double kRelative = 1E-18L;

const CoilLayout& Solved(std::string_view name) {
  const CoilLayout* layout = FindLayout(name);
  if (layout == nullptr)
    throw std::logic_error("no layout " + std::string(name));
  return *layout;
}

TEST(Layouts, MatchTheMpmathDerivationToTheLastBits) {
  for (const LayoutReference& r : kLayoutReferences) {
    SCOPED_TRACE(r.name);
    const CoilLayout& layout = Solved(r.name);
    EXPECT_EQ(layout.name, r.name);
    EXPECT_EQ(layout.nulledOrder, r.nulledOrder);
    ASSERT_EQ(layout.coils.size(), r.positions.size());
    for (std::size_t k = 0; k < layout.coils.size(); ++k) {
      SCOPED_TRACE(k);
      const LayoutCoil& c = layout.coils[k];
      if (r.positions[k] == 0) {
        EXPECT_EQ(c.position, 0);
      } else {
        EXPECT_LE(std::fabs(c.position / r.positions[k] - 1), kRelative) << c.position;
      }
      EXPECT_LE(std::fabs(c.ampereTurns / r.ampereTurns[k] - 1), kRelative) << c.ampereTurns;
    }
  }
}

// The published figures of square coils, to their printed digits: the spacing of a square
// Helmholtz pair, the three coils at 0 and +-0.4106 d with 1.9501 times the middle's
// ampere-turns outside, the four at +-0.1281 d and +-0.5055 d with about 2.361 times the inner
// ones' outside (26:11 is the whole ratio near it).
TEST(Layouts, AgreeWithThePublishedFigures) {
  const CoilLayout& helmholtz = Solved("helmholtz");
  ASSERT_EQ(helmholtz.coils.size(), 2u);
  EXPECT_NEAR(helmholtz.coils[1].position - helmholtz.coils[0].position, 0.5445L, 0.00005L);
  EXPECT_EQ(helmholtz.coils[0].ampereTurns, 1);
  EXPECT_EQ(helmholtz.coils[1].ampereTurns, 1);

  const CoilLayout& three = Solved("merritt3");
  ASSERT_EQ(three.coils.size(), 3u);
  EXPECT_NEAR(three.coils[0].position, -0.4106L, 0.00005L);
  EXPECT_EQ(three.coils[1].position, 0);
  EXPECT_NEAR(three.coils[2].position, 0.4106L, 0.00005L);
  EXPECT_EQ(three.coils[1].ampereTurns, 1);
  EXPECT_NEAR(three.coils[0].ampereTurns, 1.9501L, 0.00005L);

  const CoilLayout& four = Solved("merritt4");
  ASSERT_EQ(four.coils.size(), 4u);
  const long double positions[] = {-0.5055L, -0.1281L, 0.1281L, 0.5055L};
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(four.coils[k].position, positions[k], 0.00005L) << k;
  EXPECT_EQ(four.coils[1].ampereTurns, 1);
  EXPECT_NEAR(four.coils[0].ampereTurns, 2.361L, 0.0005L);
  EXPECT_NEAR(four.coils[0].ampereTurns, 26.0L / 11, 0.003L);
}

TEST(Layouts, AreSymmetricAndOrderedAlongTheAxis) {
  for (std::string_view name : LayoutNames()) {
    SCOPED_TRACE(name);
    const std::vector<LayoutCoil>& coils = Solved(name).coils;
    for (std::size_t k = 0; k < coils.size(); ++k) {
      const LayoutCoil& mirror = coils[coils.size() - 1 - k];
      EXPECT_EQ(coils[k].position, -mirror.position);
      EXPECT_EQ(coils[k].ampereTurns, mirror.ampereTurns);
      if (k > 0) {
        EXPECT_LT(coils[k - 1].position, coils[k].position);
      }
    }
  }
}

TEST(Layouts, KnowTheirNamesOnly) {
  const std::vector<std::string_view> names(LayoutNames().begin(), LayoutNames().end());
  EXPECT_EQ(names,
            (std::vector<std::string_view>{"helmholtz", "merritt3", "merritt4", "merritt5"}));
  for (const char* bad : {"", "merritt", "Merritt3", "merritt6", "helmholtz "})
    EXPECT_EQ(FindLayout(bad), nullptr) << bad;
}

}  // namespace
}  // namespace tessavar::analysis
