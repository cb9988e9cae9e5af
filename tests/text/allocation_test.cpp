// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The conversions run once per field and command; they allocate nothing but the result text.
// This program replaces the global operator new to count the allocations made while they run.

#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "text/format_general.h"
#include "text/parse_number.h"

namespace {
int g_allocations = 0;
bool g_counting = false;
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) {
    ++g_allocations;
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace tessavar {
namespace {

template <typename F>
int AllocationsOf(F&& f) {
  g_allocations = 0;
  g_counting = true;
  f();
  g_counting = false;
  return g_allocations;
}

TEST(ConversionAllocations, ParsingAllocatesNothing) {
  const std::string long_text = "0." + std::string(12000, '3') + "E-4940";
  for (const std::string& text : {std::string("1.67E-8"), std::string(" 0,99 "), long_text,
                                  std::string("1E4933"), std::string("\u043f\u0440\u0438")}) {
    EXPECT_EQ(AllocationsOf([&] { TryParseNumber(text, ','); }), 0) << text.substr(0, 20);
  }
}

TEST(ConversionAllocations, FormattingAllocatesOnlyALongResult) {
  std::string text;
  EXPECT_EQ(AllocationsOf([&] { text = FormatGeneral(229.1831L, 4, 4, '.'); }), 0);
  EXPECT_EQ(text, "229.2");
  EXPECT_LE(AllocationsOf([&] { text = FormatGeneral(-1.0L / 3E-100L, 18, 4, U'\u066B'); }), 1);
  EXPECT_EQ(text.size(), 26u);
}

}  // namespace
}  // namespace tessavar
