#pragma once
// What every authored table under assets/configs shares: where the files live, how an
// enumeration or an ItemBalance is read, and the one loading convention.
//
// Loading convention. A table class X has
//   static constexpr const char* kDefaultFile = "configs/X.json";   // under the assets folder
//   static X Read(engine::JsonReader& reader);        // problems go to the reader, never thrown
//   static X LoadFile(const std::filesystem::path&, std::vector<std::string>& errors);
// Read keeps every sound row and leaves out a row with any problem (the problem names the
// file and the JSON path), so a half-broken table still serves its good rows. The game reaches
// the shipped tables through ConfigRef (ConfigRef.h), which loads each file once per process.
//
// Enumerations are written by name ("TankEnemy1", "Gold"); their numbers are accepted as well,
// as the profile and older tables store them. A name or a number that is not a value of the
// enumeration is an error of the row.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "SubModule/DefineClasses.h"
#include "engine/Content/JsonReader.h"

// The assets folder of the running game: the engine's, or this build's own when no engine is
// running or it was given none (tools, plain tests).
std::filesystem::path ConfigAssetsDir();
// The content folder of this build (the source tree it was built from).
std::filesystem::path DefaultAssetsDir();

// Readable name of a type for messages ("Items").
std::string ConfigTypeName(const std::type_info& type);

// Reads `key` as an enumeration value by name or by number. Required unless `def` is given;
// a wrong or unknown value is an error and leaves `out` at `def` (or unchanged).
template <NamedEnum E>
bool ReadEnum(engine::JsonReader& reader, const std::string& key, E& out, std::optional<E> def = std::nullopt) {
    if (def) out = *def;
    if (!reader.IsObject()) {
        reader.Fail("expected an object");
        return false;
    }
    if (!reader.Has(key)) {
        if (def) return true;
        reader.Fail(key, "missing");
        return false;
    }
    const nlohmann::json& value = reader.Value()[key];
    const std::string typeName = ConfigTypeName(typeid(E));
    if (value.is_string()) {
        const auto name = value.get<std::string>();
        if (auto parsed = FromName<E>(name)) {
            out = *parsed;
            return true;
        }
        reader.Fail(key, "'" + name + "' is not a value of " + typeName);
        return false;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX && IsDefined(static_cast<E>(number))) {
            out = static_cast<E>(number);
            return true;
        }
        reader.Fail(key, std::to_string(number) + " is not a value of " + typeName);
        return false;
    }
    reader.Fail(key, "expected the name of a " + typeName + " value");
    return false;
}

// Reads the list under `key` of enumeration values, each by name or number; a wrong element
// is an error and is left out.
template <NamedEnum E>
bool ReadEnumList(engine::JsonReader& reader, const std::string& key, std::vector<E>& out) {
    const size_t errorsBefore = reader.Errors().size();
    out.clear();
    reader.Each(key, [&](engine::JsonReader& element, size_t) {
        const nlohmann::json& value = element.Value();
        if (value.is_string())
            if (auto parsed = FromName<E>(value.get<std::string>())) {
                out.push_back(*parsed);
                return;
            }
        if (value.is_number_integer()) {
            const auto number = value.get<int64_t>();
            if (number >= INT32_MIN && number <= INT32_MAX && IsDefined(static_cast<E>(number))) {
                out.push_back(static_cast<E>(number));
                return;
            }
        }
        element.Fail(value.dump() + " is not a value of " + ConfigTypeName(typeid(E)));
    });
    return reader.Errors().size() == errorsBefore;
}

// Reads the list under `key` of whole numbers; a wrong element is an error and is left out.
bool ReadIntList(engine::JsonReader& reader, const std::string& key, std::vector<int32_t>& out);

// Reads {"item": <Items>, "balance": <int>} under `key` (required).
bool ReadItemBalance(engine::JsonReader& reader, const std::string& key, ItemBalance& out);

// Reads the list under `key` into `out`, one row per element through `readRow`; a row that
// records any problem is left out. Returns false when anything was wrong.
template <class Row, class ReadRow>
bool ReadRows(engine::JsonReader& reader, const std::string& key, std::vector<Row>& out, ReadRow&& readRow) {
    const size_t errorsBefore = reader.Errors().size();
    out.clear();
    reader.Each(key, [&](engine::JsonReader& element, size_t) {
        const size_t before = element.Errors().size();
        Row row{};
        readRow(element, row);
        if (element.Errors().size() == before) out.push_back(std::move(row));
    });
    return reader.Errors().size() == errorsBefore;
}

// The one LoadFile of every table: parses `file` and reads it with T::Read. `errors` receives
// one line per problem; a file that cannot be read or parsed gives an empty table.
template <class T>
T LoadConfigFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    auto reader = engine::JsonReader::FromFile(file);
    T table{};
    if (reader.Ok()) table = T::Read(reader);
    errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
    return table;
}

// Writing tables back (authoring tools): enumerations by name, records field by field.
template <NamedEnum E>
nlohmann::ordered_json EnumToJson(E value) {
    if (IsDefined(value)) return ToName(value);
    return ToInt(value);
}
nlohmann::ordered_json ItemBalanceToJson(const ItemBalance& value);
