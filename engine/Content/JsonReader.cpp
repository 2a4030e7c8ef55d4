/*
 * Walks a parsed JSON document and gathers every problem in one list. A root reader owns the
 * document and the error list; the readers made by Each, EachElement and Child share both and add
 * only a pointer to their value and a path for messages. Typed reads go through Get, which
 * separates a missing key from a present one, and then check the type themselves. An error
 * recorded in any child therefore makes Ok() false for all of them.
 */
#include "engine/Content/JsonReader.h"

#include <fstream>
#include <sstream>

#include "engine/Content/JsonLimits.h"
#include "engine/Core/Log.h"

namespace engine {

using nlohmann::json;

JsonReader JsonReader::FromFile(const std::filesystem::path& file) {
    std::string why;
    const auto text = ReadTextFileLimited(file, why);
    if (!text) {
        // An empty object stands in for the failed document, so callers can go on reading:
        // defaults still apply and required fields are reported as missing.
        JsonReader r(file.string(), json::object());
        r.Fail(why);
        return r;
    }
    why = CheckJsonLimits(*text);
    // Text over the limits never reaches the parser. The false argument turns off exceptions, so
    // bad syntax yields a discarded value instead.
    json j = why.empty() ? json::parse(*text, nullptr, false) : json();
    if (!why.empty() || j.is_discarded()) {
        JsonReader r(file.string(), json::object());
        r.Fail(why.empty() ? "not valid JSON" : "not valid JSON: " + why);
        return r;
    }
    return JsonReader(file.string(), std::move(j));
}

JsonReader::JsonReader(std::string file, json value)
    : shared_(std::make_shared<Shared>()), root_(std::make_shared<const json>(std::move(value))) {
    shared_->file = std::move(file);
    // Points into the document held by root_, which is const and shared, so the address stays good
    // for readers derived from this one.
    value_ = root_.get();
}

JsonReader::JsonReader(std::shared_ptr<Shared> shared, std::shared_ptr<const json> root, const json* value,
                       std::string path)
    : shared_(std::move(shared)), root_(std::move(root)), value_(value), path_(std::move(path)) {}

// Builds dotted paths such as rows[2].id; at the root the key stands alone, without a leading dot.
std::string JsonReader::At(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void JsonReader::Fail(const std::string& message) {
    shared_->errors.push_back(shared_->file + ": " + (path_.empty() ? "(root)" : path_) + ": " + message);
}

void JsonReader::Fail(const std::string& key, const std::string& message) {
    shared_->errors.push_back(shared_->file + ": " + At(key) + ": " + message);
}

bool JsonReader::LogErrors() const {
    for (const auto& e : shared_->errors) Log::Error("{}", e);
    return Ok();
}

// Null means there is nothing to read. An absent key is an error only when required, but asking a
// value that is not an object is an error either way.
const json* JsonReader::Get(const std::string& key, bool required) {
    if (!value_->is_object()) {
        Fail("expected an object");
        return nullptr;
    }
    auto it = value_->find(key);
    if (it == value_->end()) {
        if (required) Fail(key, "missing");
        return nullptr;
    }
    return &*it;
}

bool JsonReader::Bool(const std::string& key, bool& out, std::optional<bool> def) {
    // The default is stored before the lookup, so `out` holds it even when the value turns out to
    // have the wrong type. Without a default, a failed read leaves `out` untouched. Int, Float and
    // String follow the same order.
    if (def) out = *def;
    const json* v = Get(key, !def);
    if (!v) return def.has_value();
    if (!v->is_boolean()) {
        Fail(key, "expected true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool JsonReader::Int(const std::string& key, int32_t& out, std::optional<int32_t> def) {
    if (def) out = *def;
    const json* v = Get(key, !def);
    if (!v) return def.has_value();
    // Tests how the number was written: 3.0 is stored as a float and refused here, while Float
    // accepts 3.
    if (!v->is_number_integer()) {
        Fail(key, "expected a whole number");
        return false;
    }
    // Reads 64 bits first, so 3000000000 is reported as out of range rather than wrapping to a
    // negative number.
    auto n = v->get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) {
        Fail(key, "number out of range");
        return false;
    }
    out = static_cast<int32_t>(n);
    return true;
}

bool JsonReader::Float(const std::string& key, float& out, std::optional<float> def) {
    if (def) out = *def;
    const json* v = Get(key, !def);
    if (!v) return def.has_value();
    if (!v->is_number()) {
        Fail(key, "expected a number");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool JsonReader::String(const std::string& key, std::string& out, std::optional<std::string> def) {
    if (def) out = *def;
    const json* v = Get(key, !def);
    if (!v) return def.has_value();
    if (!v->is_string()) {
        Fail(key, "expected a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

size_t JsonReader::Each(const std::string& key, const std::function<void(JsonReader&, size_t)>& fn, bool optional) {
    const json* v = Get(key, !optional);
    if (!v) return 0;
    if (!v->is_array()) {
        Fail(key, "expected a list");
        return 0;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        // The child lives only for this call, but copying it is enough to keep the document alive,
        // since it holds root_ too.
        JsonReader child(shared_, root_, &(*v)[i], At(key) + "[" + std::to_string(i) + "]");
        fn(child, i);
    }
    return v->size();
}

size_t JsonReader::EachElement(const std::function<void(JsonReader&, size_t)>& fn) {
    if (!value_->is_array()) {
        Fail("expected a list");
        return 0;
    }
    for (size_t i = 0; i < value_->size(); ++i) {
        // Adds the index straight to the path, so a list at the root gives [0], and a field inside
        // it [0].id.
        JsonReader child(shared_, root_, &(*value_)[i], path_ + "[" + std::to_string(i) + "]");
        fn(child, i);
    }
    return value_->size();
}

std::optional<JsonReader> JsonReader::Child(const std::string& key, bool optional) {
    const json* v = Get(key, !optional);
    if (!v) return std::nullopt;
    // `optional` excuses only absence; a value of another type, null included, is still an error.
    if (!v->is_object()) {
        Fail(key, "expected an object");
        return std::nullopt;
    }
    return JsonReader(shared_, root_, v, At(key));
}

}  // namespace engine
