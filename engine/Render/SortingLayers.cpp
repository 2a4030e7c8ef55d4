/*
 * Turns a list of layer names into draw-order indices: Load checks a whole file before handing its
 * names to Set, which replaces the table that IndexOf searches.
 */
#include "engine/Render/SortingLayers.h"

#include "engine/Content/JsonReader.h"
#include "engine/Core/Log.h"

namespace engine {

bool SortingLayers::Load(const std::filesystem::path& file) {
    JsonReader r = JsonReader::FromFile(file);
    std::vector<std::string> names;
    if (r.Ok()) {
        r.Each("layers", [&](JsonReader& item, size_t) {
            if (!item.Value().is_string() || item.Value().get<std::string>().empty()) {
                item.Fail("expected the name of a layer");
                return;
            }
            names.push_back(item.Value().get<std::string>());
        });
        if (r.Ok() && names.empty()) r.Fail("layers", "expected at least one layer");
    }
    // Nothing has touched names_ yet, so one bad entry rejects the whole file and leaves the old
    // table in use.
    if (!r.LogErrors()) return false;
    Set(std::move(names));
    return true;
}

void SortingLayers::Set(std::vector<std::string> names) {
    std::vector<std::string> unique;
    for (auto& n : names) {
        bool seen = false;
        for (auto& u : unique) seen = seen || u == n;
        if (seen) {
            Log::Error("Sorting layer '{}' is listed twice; the first place counts.", n);
            continue;
        }
        unique.push_back(std::move(n));
    }
    bool hasDefault = false;
    for (auto& u : unique) hasDefault = hasDefault || u == kDefault;
    // Going in front shifts the rest: {"Ground", "UI"} becomes Default 0, Ground 1, UI 2.
    if (!hasDefault) unique.insert(unique.begin(), kDefault);
    names_ = std::move(unique);
    // Must follow the assignment above, since IndexOf searches names_; the insertion guarantees a
    // match, never -1.
    defaultIndex_ = IndexOf(kDefault);
    ++generation_;
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
