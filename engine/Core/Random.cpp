#include "engine/Core/Random.h"

#include <algorithm>

namespace engine {

// PCG32 (O'Neill): small state, good statistics, fully specified.
void Random::SetSeed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    inc_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift with rejection: unbiased and deterministic.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        auto threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(min + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 are reachable.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float maxInclusive) {
    float v = min + (maxInclusive - min) * Value();
    // With bounds of very different size the sum can round one step past a bound.
    if (min <= maxInclusive) v = std::clamp(v, min, maxInclusive);
    return v;
}

}  // namespace engine
