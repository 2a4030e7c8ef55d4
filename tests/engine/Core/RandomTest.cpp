/*
 * Pins down the contract of Random: a seed replays its sequence exactly, integer ranges leave out
 * the upper bound, and real ranges include both bounds. Most tests draw many values from a fixed
 * seed, so coverage checks that look statistical give the same result on every run. The last test
 * uses chosen seeds to hit the exact ends of the generator.
 */
#include "engine/Core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> sa, sb, sc;
    for (int i = 0; i < 64; ++i) {
        sa.push_back(a.NextU32());
        sb.push_back(b.NextU32());
        sc.push_back(c.NextU32());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);

    // Mixed calls replay too, and SetSeed starts the sequence over.
    Random d(7);
    std::vector<float> first;
    // Even draws use the integer overload and odd ones the float overload, so the replay covers
    // both kinds taken from one stream.
    for (int i = 0; i < 20; ++i) first.push_back(i % 2 ? d.Range(0.f, 10.f) : static_cast<float>(d.Range(0, 10)));
    d.SetSeed(7);
    EXPECT_EQ(d.Seed(), 7u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first[i], i % 2 ? d.Range(0.f, 10.f) : static_cast<float>(d.Range(0, 10))) << "draw " << i;
}

// Half-open: min can be drawn, max cannot.
struct IntRangeCase {
    int32_t min, max;
};

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndReachesEverythingBelow) {
    const std::vector<IntRangeCase> cases = {{0, 2}, {0, 10}, {-5, 5}, {-3, -1}, {100, 107}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        Random r(3);
        std::set<int32_t> seen;
        // The widest case has ten values, so with 2000 draws missing one by chance is next to
        // impossible.
        for (int i = 0; i < 2000; ++i) {
            int32_t v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Every value lies within the bounds, so a set as large as the range means each one was
        // drawn: {-3, -1} gives -3 and -2.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
    }
}

TEST(RandomTest, EmptyOrReversedIntegerRangeGivesTheLowerBound) {
    Random r(1);
    for (auto [lo, hi] : {std::pair{5, 5}, std::pair{5, 4}, std::pair{0, 0}, std::pair{-2, -7}}) {
        EXPECT_EQ(r.Range(lo, hi), lo);
    }
}

// The width of this range, 2^32 - 1, does not fit in int32_t, so plain signed subtraction would
// overflow. Seeing both signs shows that the draws are not stuck in one half.
TEST(RandomTest, WholeIntegerRangeStaysInside) {
    Random r(9);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        int32_t v = r.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, RealRangeIncludesBothBounds) {
    struct Case {
        float min, max;
    };
    for (auto c : {Case{0.f, 1.f}, Case{-2.5f, 2.5f}, Case{10.f, 10.5f}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        Random r(11);
        // Each starts at the opposite bound, so the first draw replaces or equals it.
        float lo = c.max, hi = c.min;
        for (int i = 0; i < 20000; ++i) {
            float v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        float span = c.max - c.min;
        // About 20 of the 20000 draws should land in the outermost thousandth at each end.
        EXPECT_LT(lo - c.min, span * 1e-3f);
        EXPECT_LT(c.max - hi, span * 1e-3f);
    }
    Random r(1);
    EXPECT_EQ(r.Range(5.f, 5.f), 5.f);
}

// Seeds whose first draw is the extreme of the generator: 7263974 gives the top value,
// 15621964 the bottom one. They pin the generator's output, which a seed must replay exactly.
TEST(RandomTest, RealRangeReachesItsBoundsExactly) {
    Random top(7263974), bottom(15621964);
    EXPECT_EQ(top.Value(), 1.f);
    EXPECT_EQ(bottom.Value(), 0.f);

    struct Case {
        float min, max;
    };
    // Bounds of very different size, where min + (max - min) rounds past max.
    for (auto c : {Case{0.f, 1.f}, Case{-43.9112015f, 0.00578558724f}, Case{-8.15322781f, -0.0070648822f},
                   Case{-157784.797f, -8033.06348f}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Only the first draw after seeding is the extreme one, so both generators are reseeded
        // for every case.
        top.SetSeed(7263974);
        bottom.SetSeed(15621964);
        // Compared exactly: a result even one rounding step past max would break the promised
        // range.
        EXPECT_EQ(top.Range(c.min, c.max), c.max);
        EXPECT_EQ(bottom.Range(c.min, c.max), c.min);
    }
}

}  // namespace
}  // namespace engine
