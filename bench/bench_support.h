#pragma once
// Counts heap allocations so benchmarks can report that a steady-state frame allocates nothing.
#include <atomic>
#include <cstddef>

namespace bench {
extern std::atomic<long long> g_allocations;
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench
