#include "SubModule/UserDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "SubModule/ProfileFields.h"
#include "engine/Content/JsonLimits.h"

namespace {

using OutJson = nlohmann::ordered_json;  // keeps insertion order: the stored key order
using InJson = nlohmann::json;

struct JsonWriter {
    static OutJson Value(bool v) { return v; }
    static OutJson Value(int32_t v) { return v; }
    static OutJson Value(const std::string& v) { return v; }
    // Through the float's shortest text, so 0.1f is written "0.1" rather than the digits of the
    // nearest double (0.10000000149011612); reading it back gives the same float.
    static OutJson Value(float v) {
        if (!std::isfinite(v)) return 0.0;  // JSON has no NaN or infinity
        const std::string text = fmt::format("{}", v);
        double d = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), d);
        return d;
    }
    template <NamedEnum E>
    static OutJson Value(E v) {
        return ToInt(v);
    }
    template <class T>
    static OutJson Value(const std::vector<T>& list) {
        OutJson array = OutJson::array();
        for (const auto& element : list) array.push_back(Value(element));
        return array;
    }
    template <StoredRecord R>
    static OutJson Value(const R& record) {
        OutJson object = OutJson::object();
        FieldWriter writer{object};
        // The field lists take mutable records so the reader can share them; writing only reads.
        ProfileFields(writer, const_cast<R&>(record));
        return object;
    }

    struct FieldWriter {
        OutJson& object;
        template <class T>
        void operator()(const char* key, T& field) {
            object[key] = Value(std::as_const(field));
        }
    };
};

// Reads into the fields; every value it cannot take (a wrong JSON type, an integer outside 32
// bits, a list element of the wrong type) is noted with its path, when notes are wanted.
struct JsonReader {
    std::vector<std::string>* notes = nullptr;
    std::string path;

    void Note(const char* what) {
        if (notes) notes->push_back(fmt::format("{}: {}", path.empty() ? "(root)" : path, what));
    }

    // Each Read returns false when the JSON value has the wrong type for the field.
    static bool Read(const InJson& j, bool& v) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
    static bool Read(const InJson& j, int32_t& v) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
            v = static_cast<int32_t>(u);
            return true;
        }
        if (j.is_number_integer()) {
            const auto i = j.get<int64_t>();
            if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
            v = static_cast<int32_t>(i);
            return true;
        }
        return false;
    }
    static bool Read(const InJson& j, float& v) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
        v = static_cast<float>(d);
        return true;
    }
    static bool Read(const InJson& j, std::string& v) {
        if (!j.is_string()) return false;
        v = j.get_ref<const std::string&>();
        return true;
    }
    template <NamedEnum E>
    static bool Read(const InJson& j, E& v) {
        int32_t number = 0;
        if (!Read(j, number)) return false;
        v = static_cast<E>(number);  // numbers without a name are kept here; the sanitising step decides
        return true;
    }
    template <class T>
    bool Read(const InJson& j, std::vector<T>& list) {
        list.clear();
        if (!j.is_array()) return false;
        list.reserve(j.size());
        const std::string base = path;
        for (size_t i = 0; i < j.size(); ++i) {
            path = fmt::format("{}[{}]", base, i);
            T item{};
            if (Read(j[i], item))
                list.push_back(std::move(item));
            else
                Note("a list element of the wrong type, dropped");
        }
        path = base;
        return true;
    }
    // Every field is assigned, so the record's constructor defaults never leak through.
    template <StoredRecord R>
    bool Read(const InJson& j, R& record) {
        static const InJson empty = InJson::object();
        FieldReader reader{*this, j.is_object() ? j : empty};
        ProfileFields(reader, record);
        return j.is_object();
    }

    template <class T>
    void ReadOrZero(const InJson& j, T& field) {
        if (Read(j, field)) return;
        // A missing key is what an older build wrote: zero without a word. A key that is there
        // with a value the field cannot take is worth a line.
        if (!j.is_null())
            Note(fmt::format("a {} where the profile keeps another type; read as zero", j.type_name()).c_str());
        // A record that failed has already been zeroed field by field; T{} would bring back the
        // constructor defaults instead.
        if constexpr (!StoredRecord<T>) field = T{};
    }

    struct FieldReader {
        JsonReader& reader;
        const InJson& object;
        template <class T>
        void operator()(const char* key, T& field) {
            static const InJson missing;  // null: the wrong type for every field
            const auto it = object.find(key);
            const std::string base = reader.path;
            reader.path = base.empty() ? key : base + "." + key;
            reader.ReadOrZero(it == object.end() ? missing : *it, field);
            reader.path = base;
        }
    };
};

}  // namespace

std::string UserDataToJson(const UserData& data) {
    // Text fields hold UTF-8; a stray invalid byte is replaced rather than failing the save.
    return JsonWriter::Value(data).dump(-1, ' ', false, OutJson::error_handler_t::replace);
}

std::optional<UserData> UserDataFromJson(std::string_view text, std::string* error, std::vector<std::string>* notes) {
    std::string why;
    auto parsed = engine::ParseJsonLimited(text, why);
    if (!parsed) {
        if (error) *error = why;
        return std::nullopt;
    }
    const InJson& j = *parsed;
    if (!j.is_object()) {
        if (error) *error = fmt::format("expected a JSON object, found {}", j.type_name());
        return std::nullopt;
    }
    UserData data;
    JsonReader reader{notes, {}};
    reader.Read(j, data);
    return data;
}
