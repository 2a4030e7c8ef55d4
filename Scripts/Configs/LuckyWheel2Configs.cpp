/*
 * Reads the second wheel's segments, picks the segment a draw lands on and draws what that segment
 * pays. A spin takes two steps: SegmentFor maps the drawn number to a position in `data`, then
 * GetItemBalance on that row picks the prize. ValidateLuckyWheel2Configs reports the tables that
 * would leave either step without a sensible answer.
 */
#include "Configs/LuckyWheel2Configs.h"

#include <cmath>

#include <fmt/format.h>

#include "Configs/ConfigReading.h"
#include "engine/Core/Random.h"

ItemBalance LuckyWheel2Configs::Data::GetItemBalance(engine::Random& random) const {
    ItemBalance out;
    // The item is drawn before the amount, and an empty list uses up no draw and leaves that part
    // of the result at its default.
    if (!rewards.empty())
        out.item = rewards[static_cast<size_t>(random.Range(0, static_cast<int32_t>(rewards.size())))];
    if (!balances.empty())
        out.balance = balances[static_cast<size_t>(random.Range(0, static_cast<int32_t>(balances.size())))];
    return out;
}

LuckyWheel2Configs LuckyWheel2Configs::Read(engine::JsonReader& reader) {
    LuckyWheel2Configs t;
    ReadRows(reader, "data", t.data, [](engine::JsonReader& r, Data& row) {
        r.Int("index", row.index, 0);
        r.Float("percent", row.percent);
        ReadEnumList(r, "rewards", row.rewards);
        ReadIntList(r, "balances", row.balances);
        r.String("icon", row.icon, "");
    });
    return t;
}

LuckyWheel2Configs LuckyWheel2Configs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<LuckyWheel2Configs>(file, errors);
}

int32_t LuckyWheel2Configs::SegmentFor(float r) const {
    if (data.empty()) return -1;
    float sum = 0.f;
    for (size_t i = 0; i < data.size(); ++i) {
        sum += data[i].percent;
        if (sum >= r) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(data.size() - 1);
}

std::vector<std::string> ValidateLuckyWheel2Configs(const LuckyWheel2Configs& t, const std::string& file) {
    std::vector<std::string> out;
    const auto error = [&](const std::string& entry, const std::string& message) {
        out.push_back(fmt::format("{0}: {1}: {2}", file, entry, message));
    };
    if (t.data.empty()) error("data", "no segment; the wheel has nothing to pay");
    float sum = 0.f;
    for (size_t i = 0; i < t.data.size(); ++i) {
        const auto& row = t.data[i];
        const std::string entry = fmt::format("data[{0}]", i);
        // Written as a negation so that a NaN weight is reported too.
        if (!(row.percent > 0.f))
            error(entry, fmt::format("weight {0}; every segment needs a positive weight", row.percent));
        sum += row.percent;
        if (row.rewards.empty()) error(entry, "no reward item");
        if (row.balances.empty()) error(entry, "no amount");
        for (int32_t b : row.balances)
            if (b <= 0) error(entry, fmt::format("amount {0}; a segment must pay something", b));
        if (row.icon.empty()) error(entry, "no icon on the wheel");
    }
    // The tolerance absorbs float rounding in the sum: 99.995 passes, 99.9 is reported.
    if (!t.data.empty() && std::fabs(sum - 100.f) > 0.01f)
        error("data", fmt::format("the weights add up to {0}, not 100", sum));
    return out;
}
