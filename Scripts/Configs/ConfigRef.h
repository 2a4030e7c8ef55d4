#pragma once
// A component's reference to an authored table, the way a template names it:
//
//   "fields": { "config": "ScienceConfigs" }      // assets/configs/ScienceConfigs.json
//
// An unset reference names the table's own shipped file, so a component works without the
// field being authored. The file is read on first use and shared by every reference to it for
// the rest of the process (tables never change while the game runs). A file that cannot be
// used gives an empty table and its problems are logged once; the content check
// (ConfigValidator) is where authors see them. Tests and tools hand a reference a table made
// in code with Of().
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Configs/ConfigReading.h"
#include "engine/Core/Log.h"
#include "engine/Scene/ComponentRegistry.h"

namespace configcache {
// The shared copy of the table of type `type` read from `file`, made by `load` the first time.
std::shared_ptr<const void> Get(std::type_index type, const std::filesystem::path& file,
                                const std::function<std::shared_ptr<const void>()>& load);
}  // namespace configcache

// Forgets every shared table, so the next use reads the files again (tools that rewrite a
// table, tests that change a file).
void ClearConfigCache();

// The file a table name stands for: <assets>/configs/<name>.json.
std::filesystem::path ConfigFileOf(const std::string& name);

template <class T>
class ConfigRef {
public:
    // The table's shipped file (the stem of T::kDefaultFile).
    ConfigRef() : name_(std::filesystem::path(T::kDefaultFile).stem().string()) {}
    explicit ConfigRef(std::string name) : name_(std::move(name)) {}

    // A reference to a table made in code; it never reads a file.
    static ConfigRef Of(T table) {
        ConfigRef ref;
        ref.table_ = std::make_shared<const T>(std::move(table));
        return ref;
    }

    const std::string& name() const { return name_; }
    std::filesystem::path file() const { return ConfigFileOf(name_); }

    const T& get() const {
        if (!table_) {
            const auto path = file();
            auto shared = configcache::Get(std::type_index(typeid(T)), path, [&path]() -> std::shared_ptr<const void> {
                std::vector<std::string> errors;
                auto table = std::make_shared<const T>(T::LoadFile(path, errors));
                for (const auto& e : errors) engine::Log::Error("{}", e);
                return table;
            });
            table_ = std::static_pointer_cast<const T>(shared);
        }
        return *table_;
    }
    const T& operator*() const { return get(); }
    const T* operator->() const { return &get(); }

private:
    std::string name_;
    mutable std::shared_ptr<const T> table_;
};

namespace engine {

// A table reference in a template: the table's name, or null for the shipped table. A name
// without a file under assets/configs is an error of the template.
template <typename T>
struct FieldTraits<ConfigRef<T>> {
    static bool Read(const nlohmann::json& j, ConfigRef<T>& out, BindContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out = ConfigRef<T>();
            return true;
        }
        if (!j.is_string() || j.get<std::string>().empty()) {
            ctx.Fail(path, "expected the name of a table under configs/");
            return false;
        }
        ConfigRef<T> ref(j.get<std::string>());
        std::error_code ec;
        if (!std::filesystem::is_regular_file(ref.file(), ec)) {
            ctx.Fail(path, "no table '" + ref.name() + "' (" + ref.file().string() + ")");
            return false;
        }
        out = std::move(ref);
        return true;
    }
};

}  // namespace engine
