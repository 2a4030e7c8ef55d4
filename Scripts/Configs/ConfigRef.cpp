/*
 * Keeps one shared copy of each loaded table for the process, found by table type and normalised
 * file path.
 */
#include "Configs/ConfigRef.h"

#include <map>
#include <utility>

namespace {

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    return cache;
}

}  // namespace

namespace configcache {

std::shared_ptr<const void> Get(std::type_index type, const std::filesystem::path& file,
                                const std::function<std::shared_ptr<const void>()>& load) {
    // The type is part of the key because ConfigRef casts the untyped pointer straight back to its
    // T.
    auto key = std::make_pair(type, file.lexically_normal().string());
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto table = load();
    cache.emplace(std::move(key), table);
    return table;
}

}  // namespace configcache

// A ConfigRef that has already fetched its table keeps the old one.
void ClearConfigCache() { Cache().clear(); }

std::filesystem::path ConfigFileOf(const std::string& name) { return ConfigAssetsDir() / "configs" / (name + ".json"); }
