// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The one loop over points: every point computed once, the chunks delivered in the order of the
// points without gap, on one core as on many; a stop or a refusal of the receiver ends it early
// and says so.
#include <gtest/gtest.h>

#include <tbb/task_arena.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <thread>
#include <vector>

#include "analysis/table/point_chunks.h"

namespace tessavar::analysis {
namespace {

struct LoopCase {
  std::int64_t count;
  int threads;
};

class PointChunksTest : public ::testing::TestWithParam<LoopCase> {};

void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.count << " points on " << c.threads << " threads";
}

TEST_P(PointChunksTest, ComputesEveryPointOnceAndDeliversInOrder) {
  const auto [count, threads] = GetParam();
  std::vector<std::atomic<int>> computed(static_cast<std::size_t>(count));
  std::int64_t delivered = 0;
  bool inOrder = true, slotsInRange = true;
  tbb::task_arena arena(threads);
  bool complete = false;
  arena.execute([&] {
    const std::size_t slots = PointChunkSlots();
    complete = ForEachPointChunk(
        count,
        [&](const PointChunk& chunk) {
          slotsInRange = slotsInRange && chunk.slot < slots;
          for (std::int64_t i = chunk.first; i < chunk.last; ++i)
            computed[static_cast<std::size_t>(i)].fetch_add(1);
        },
        [&](const PointChunk& chunk) {
          inOrder = inOrder && chunk.first == delivered && chunk.last > chunk.first;
          delivered = chunk.last;
          return true;
        });
  });
  EXPECT_TRUE(complete);
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(slotsInRange);
  EXPECT_EQ(delivered, count);
  for (std::int64_t i = 0; i < count; ++i)
    ASSERT_EQ(computed[static_cast<std::size_t>(i)].load(), 1) << "point " << i;
}

// No points, fewer than the probe, a few chunks' worth, many.
INSTANTIATE_TEST_SUITE_P(Counts, PointChunksTest,
                         ::testing::Values(LoopCase{0, 4}, LoopCase{1, 4}, LoopCase{3, 1},
                                           LoopCase{1000, 1}, LoopCase{1000, 4},
                                           LoopCase{200003, 4}, LoopCase{200003, 2}));

// Every other chunk slow, so that later chunks are done first: the order is the loop's doing.
TEST(PointChunks, DeliversInOrderWhenLaterChunksAreDoneFirst) {
  std::int64_t delivered = 0;
  bool inOrder = true;
  tbb::task_arena arena(4);
  arena.execute([&] {
    EXPECT_TRUE(ForEachPointChunk(
        3000,
        [](const PointChunk& chunk) {
          if (chunk.slot % 2 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        },
        [&](const PointChunk& chunk) {
          inOrder = inOrder && chunk.first == delivered;
          delivered = chunk.last;
          return true;
        }));
  });
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(delivered, 3000);
}

TEST(PointChunks, AStopEndsTheLoopEarlyAndSaysSo) {
  constexpr std::int64_t kCount = 1 << 22;
  std::atomic<std::int64_t> computed{0};
  std::atomic<int> asked{0};
  const bool complete = ForEachPointChunk(
      kCount, [&](const PointChunk& chunk) { computed.fetch_add(chunk.last - chunk.first); }, {},
      [&] { return asked.fetch_add(1) >= 3; });
  EXPECT_FALSE(complete);
  EXPECT_LT(computed.load(), kCount);
}

TEST(PointChunks, AReceiverThatRefusesEndsTheLoop) {
  constexpr std::int64_t kCount = 1 << 22;
  std::int64_t delivered = 0;
  int deliveries = 0;
  const bool complete = ForEachPointChunk(
      kCount, [](const PointChunk&) {},
      [&](const PointChunk& chunk) {
        delivered = chunk.last;
        return ++deliveries < 2;
      });
  EXPECT_FALSE(complete);
  EXPECT_EQ(deliveries, 2);
  EXPECT_LT(delivered, kCount);
}

TEST(PointChunks, AStopBeforeTheStartComputesNothing) {
  bool computed = false;
  EXPECT_FALSE(ForEachPointChunk(
      100, [&](const PointChunk&) { computed = true; }, {}, [] { return true; }));
  EXPECT_FALSE(computed);
}

}  // namespace
}  // namespace tessavar::analysis
