/*
 * Folds a byte stream into a 64-bit state, one 8-byte word at a time. Add first tops up the
 * partial word left by earlier calls, then mixes whole words straight from the input and keeps the
 * rest, so the way bytes are split over calls doesn't change the result. Value finishes a copy of
 * the state, which is why adding may go on after it.
 */
#include "engine/Core/Hash64.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint64_t kMul1 = 0x87c37b91114253d5ull;
constexpr uint64_t kMul2 = 0x4cf5ad432745937full;

constexpr uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

uint64_t MixWord(uint64_t h, uint64_t word) {
    word *= kMul1;
    word = Rotl(word, 31);
    word *= kMul2;
    h ^= word;
    return Rotl(h, 27) * 5 + 0x52dce729;
}

uint64_t Finish(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

Hash64& Hash64::Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    length_ += size;
    if (tailSize_ > 0) {
        // With 5 bytes waiting and 10 coming, take is 3; that completes one word, and the other 7
        // become the new tail.
        const size_t take = size < 8 - tailSize_ ? size : 8 - tailSize_;
        std::memcpy(tail_ + tailSize_, bytes, take);
        tailSize_ += take;
        bytes += take;
        size -= take;
        if (tailSize_ < 8) return *this;
        uint64_t word;
        std::memcpy(&word, tail_, 8);
        h_ = MixWord(h_, word);
        tailSize_ = 0;
    }
    for (; size >= 8; bytes += 8, size -= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        h_ = MixWord(h_, word);
    }
    std::memcpy(tail_, bytes, size);
    tailSize_ = size;
    return *this;
}

uint64_t Hash64::Value() const {
    uint64_t h = h_;
    if (tailSize_ > 0) {
        unsigned char last[8] = {};
        std::memcpy(last, tail_, tailSize_);
        uint64_t word;
        std::memcpy(&word, last, 8);
        h = MixWord(h, word);
    }
    // The length goes in last: inputs that differ only by trailing zero bytes differ.
    return Finish(h ^ length_);
}

}  // namespace engine
