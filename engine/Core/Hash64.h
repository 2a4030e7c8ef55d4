#pragma once
// A fast 64-bit hash of bytes, for telling apart files and the pictures made from them (not
// for anything an attacker chooses). Eight bytes a step, so a page of pixels hashes at memory
// speed.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class Hash64 {
public:
    explicit Hash64(uint64_t seed = 0x9e3779b97f4a7c15ull) : h_(seed) {}

    Hash64& Add(const void* data, size_t size);
    Hash64& Add(std::string_view text) { return Add(text.data(), text.size()); }
    // A plain value as its bytes (numbers, flags).
    template <typename T>
    Hash64& AddValue(const T& value) {
        static_assert(std::is_arithmetic_v<T>, "plain numbers only: padding bytes would hash too");
        return Add(&value, sizeof value);
    }
    // The hash of everything added so far (more may still be added).
    uint64_t Value() const;

private:
    uint64_t h_;
    uint64_t length_ = 0;
    // Bytes added since the last whole word.
    unsigned char tail_[8] = {};
    size_t tailSize_ = 0;
};

}  // namespace engine
