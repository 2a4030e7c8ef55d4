#pragma once
// The one source of game randomness. Our own generator and range mapping (not the standard
// distributions, whose output differs between library versions) so a seed replays exactly
// on every build.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }

    void SetSeed(uint64_t seed);
    uint64_t Seed() const { return seed_; }

    // Integers from min up to but excluding max; returns min when max <= min.
    int32_t Range(int32_t min, int32_t maxExclusive);
    // Reals between min and max, both included.
    float Range(float min, float maxInclusive);
    // A real in [0, 1].
    float Value();

    uint32_t NextU32();

private:
    uint64_t seed_ = 1;
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace engine
