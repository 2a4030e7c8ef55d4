/*
 * Keeps item balances as a list of entries searched from the front, where a missing entry counts
 * as 0. Changes are deltas, not new totals: SetBalance tests whether a decrease can be paid, then
 * OnSetBalance applies it without a test. Saving is left to the caller.
 */
#include "Manager/Data/ManagerUserData.h"

#include <algorithm>
#include <limits>

int32_t ManagerUserData::GetBalance(Items item) const {
    for (const auto& entry : data.currencyData)
        if (entry.item == item) return entry.balance;
    return 0;
}

bool ManagerUserData::Enough(Items items, int32_t balance) const { return GetBalance(items) >= balance; }

// With a balance of 3, a delta of -5 returns false and -3 leaves 0. A delta of 0 passes and still
// creates a missing entry.
bool ManagerUserData::SetBalance(Items items, int32_t delta) {
    // Wide: negating INT32_MIN does not fit in 32 bits.
    if (delta < 0 && static_cast<int64_t>(GetBalance(items)) < -static_cast<int64_t>(delta)) return false;
    OnSetBalance(items, delta);
    return true;
}

void ManagerUserData::SetBalance(const std::vector<ItemBalance>& items) {
    // Index loop: the list may be a view of currencyData itself, which OnSetBalance can grow.
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        const ItemBalance entry = items[i];
        SetBalance(entry.item, entry.balance);
    }
}

void ManagerUserData::OnSetBalance(Items items, int32_t delta) {
    auto it = std::find_if(data.currencyData.begin(), data.currencyData.end(),
                           [items](const ItemBalance& entry) { return entry.item == items; });
    if (it == data.currencyData.end()) {
        data.currencyData.push_back(ItemBalance{items, 0});
        it = std::prev(data.currencyData.end());
    }
    // Added in 64 bits, then clamped: 2147483600 + 100 stays at 2147483647.
    const int64_t next = static_cast<int64_t>(it->balance) + delta;
    it->balance = static_cast<int32_t>(
        std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
