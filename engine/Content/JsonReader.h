#pragma once
// Reading authored JSON tables with messages that name the file and the place inside it.
//
//   engine::JsonReader r(file, json);
//   r.Int("maxLevel", cfg.maxLevel);              // required
//   r.Int("bonus", cfg.bonus, 0);                 // optional with a default
//   r.Each("rows", [&](JsonReader& row, size_t) { row.Enum("id", x.id); ... });
//   if (!r.Ok()) ... r.Errors() ...
//
// Nothing throws: every problem is collected, the field keeps its fallback, and the caller
// decides whether the table can be used (usually: log every error, use what is sound).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
public:
    // Parses a file; a missing or unparsable file is an error of the reader.
    static JsonReader FromFile(const std::filesystem::path& file);
    JsonReader(std::string file, nlohmann::json value);

    const std::string& File() const { return shared_->file; }
    const std::string& Path() const { return path_; }
    const nlohmann::json& Value() const { return *value_; }
    bool Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }
    bool IsObject() const { return value_->is_object(); }
    bool IsArray() const { return value_->is_array(); }

    // Required fields: a missing or wrong-typed one is an error. With a default: optional,
    // but wrong-typed is still an error.
    bool Bool(const std::string& key, bool& out, std::optional<bool> def = std::nullopt);
    bool Int(const std::string& key, int32_t& out, std::optional<int32_t> def = std::nullopt);
    bool Float(const std::string& key, float& out, std::optional<float> def = std::nullopt);
    bool String(const std::string& key, std::string& out, std::optional<std::string> def = std::nullopt);
    template <typename E>
    requires std::is_enum_v<E>
    bool Enum(const std::string& key, E& out, std::optional<E> def = std::nullopt) {
        int32_t v = def ? static_cast<int32_t>(*def) : 0;
        bool ok = Int(key, v, def ? std::optional<int32_t>(static_cast<int32_t>(*def)) : std::nullopt);
        out = static_cast<E>(v);
        return ok;
    }
    // Calls `fn` with a reader for each element of the list under `key` (required unless
    // `optional`). Returns the number of elements.
    size_t Each(const std::string& key, const std::function<void(JsonReader&, size_t)>& fn, bool optional = false);
    // Calls `fn` for each element when this value itself is a list.
    size_t EachElement(const std::function<void(JsonReader&, size_t)>& fn);
    // A reader for the object under `key`; nullopt (and an error unless optional) when absent.
    std::optional<JsonReader> Child(const std::string& key, bool optional = false);

    // Records an error at this reader's place, or at a key below it.
    void Fail(const std::string& message);
    void Fail(const std::string& key, const std::string& message);

    bool Ok() const { return shared_->errors.empty(); }
    const std::vector<std::string>& Errors() const { return shared_->errors; }
    // Logs every error; returns Ok().
    bool LogErrors() const;

private:
    struct Shared {
        std::string file;
        std::vector<std::string> errors;
    };
    JsonReader(std::shared_ptr<Shared> shared, std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value,
               std::string path);
    const nlohmann::json* Get(const std::string& key, bool required);
    std::string At(const std::string& key) const;

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace engine
