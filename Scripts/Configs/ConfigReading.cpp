/*
 * Finds the assets folder, names types for messages, and reads item amounts and integer lists for
 * the tables, with problems recorded in the reader passed in.
 */
#include "Configs/ConfigReading.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Engine.h"

std::filesystem::path DefaultAssetsDir() { return IRONBRICK_ASSETS_DIR; }

std::filesystem::path ConfigAssetsDir() {
    if (engine::Engine::Exists()) {
        const auto& dir = engine::Engine::Get().Config().assetsDir;
        if (!dir.empty()) return dir;
    }
    return DefaultAssetsDir();
}

std::string ConfigTypeName(const std::type_info& type) {
    int status = 0;
    char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The demangled name is malloc'ed by the ABI call, so it is copied before the free; on failure
    // the raw name is used.
    std::string result = status == 0 && out ? out : type.name();
    std::free(out);
    return result;
}

bool ReadItemBalance(engine::JsonReader& reader, const std::string& key, ItemBalance& out) {
    auto child = reader.Child(key);
    if (!child) return false;
    bool ok = ReadEnum(*child, "item", out.item);
    // Read even after a bad item, so both problems are reported in one pass.
    ok = child->Int("balance", out.balance) && ok;
    return ok;
}

nlohmann::ordered_json ItemBalanceToJson(const ItemBalance& value) {
    nlohmann::ordered_json j;
    j["item"] = EnumToJson(value.item);
    j["balance"] = value.balance;
    return j;
}

bool ReadIntList(engine::JsonReader& reader, const std::string& key, std::vector<int32_t>& out) {
    const size_t errorsBefore = reader.Errors().size();
    out.clear();
    reader.Each(key, [&](engine::JsonReader& element, size_t) {
        const nlohmann::json& value = element.Value();
        // Checked as 64 bits first: 2147483648 is refused instead of wrapping when narrowed.
        if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
            element.Fail("expected a whole number");
            return;
        }
        out.push_back(value.get<int32_t>());
    });
    return reader.Errors().size() == errorsBefore;
}
