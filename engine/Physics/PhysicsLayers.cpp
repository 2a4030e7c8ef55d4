/*
 * Keeps the named physics layers and the table of which ones collide, and turns names into bit
 * masks. A layer's index is its place in names_, and the same number picks its row in matrix_ and
 * its bit in a mask. A table loaded from JSON is checked in local copies first and replaces the
 * current one only if it has no errors. Loading and SetCollide both write a pair in two
 * directions, which keeps the table symmetric.
 */
#include "engine/Physics/PhysicsLayers.h"
#include "engine/Content/JsonLimits.h"

#include <fstream>

#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Physics/Physics.h"

namespace engine {

// Needs a running engine. The names are resolved against the table loaded at this moment, so a
// mask kept across a later load still holds the old indices.
LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    return Engine::Get().physics().layers().GetMask(names);
}

// Until a table is loaded there is one named layer, and every row has all 16 bits set, so
// everything collides with everything.
PhysicsLayers::PhysicsLayers() : names_{"Default"} {
    for (auto& row : matrix_) row = 0xFFFF;
}

bool PhysicsLayers::Load(const std::filesystem::path& file) {
    std::string why;
    const auto text = ReadTextFileLimited(file, why);
    if (!text) {
        Log::Error("{}: the physics layer table cannot be read ({})", file.string(), why);
        return false;
    }
    const auto json = ParseJsonLimited(*text, why);
    if (!json) {
        Log::Error("{}: the physics layer table is not valid JSON ({})", file.string(), why);
        return false;
    }
    return LoadFromJson(*json, file.string());
}

bool PhysicsLayers::LoadFromJson(const nlohmann::json& json, const std::string& fileName) {
    std::vector<std::string> errors;
    // Errors are collected instead of returning at the first, so that one attempt shows all that
    // were found.
    auto fail = [&](const std::string& path, const std::string& message) {
        errors.push_back(fileName + ": " + path + ": " + message);
    };
    std::vector<std::string> names;
    // Starts at zero, so in a loaded table only the listed pairs collide, the reverse of the
    // default.
    uint16_t matrix[kMaxLayers]{};

    if (!json.is_object()) {
        fail("$", "expected an object with \"layers\" and \"collisions\"");
    } else {
        if (json.contains("version") && (!json["version"].is_number_integer() || json["version"].get<int>() != 1))
            fail("$.version", "only version 1 is known");
        const auto layers = json.find("layers");
        if (layers == json.end() || !layers->is_array() || layers->empty()) {
            fail("$.layers", "expected a list of layer names");
        } else if (layers->size() > kMaxLayers) {
            fail("$.layers", "at most " + std::to_string(kMaxLayers) + " layers are possible");
        } else {
            for (size_t i = 0; i < layers->size(); ++i) {
                const auto& n = (*layers)[i];
                std::string path = "$.layers[" + std::to_string(i) + "]";
                if (!n.is_string() || n.get<std::string>().empty()) {
                    fail(path, "expected a layer name");
                    // A placeholder keeps the following names at the index they have in the file,
                    // so the checks on the collisions still match.
                    names.emplace_back();
                    continue;
                }
                std::string name = n.get<std::string>();
                for (const auto& seen : names)
                    if (seen == name) fail(path, "layer '" + name + "' is listed twice");
                names.push_back(std::move(name));
            }
        }
        auto indexOf = [&](const std::string& name) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == name) return static_cast<int>(i);
            return -1;
        };
        const auto collisions = json.find("collisions");
        if (collisions == json.end() || !collisions->is_object()) {
            fail("$.collisions", "expected an object of layer name -> layers it collides with");
        } else {
            for (const auto& [rowName, row] : collisions->items()) {
                std::string path = "$.collisions." + rowName;
                int a = indexOf(rowName);
                if (a < 0) {
                    fail(path, "unknown layer '" + rowName + "'");
                    continue;
                }
                if (!row.is_array()) {
                    fail(path, "expected a list of layer names");
                    continue;
                }
                for (size_t i = 0; i < row.size(); ++i) {
                    std::string itemPath = path + "[" + std::to_string(i) + "]";
                    int b = row[i].is_string() ? indexOf(row[i].get<std::string>()) : -1;
                    if (b < 0) {
                        fail(itemPath, row[i].is_string() ? "unknown layer '" + row[i].get<std::string>() + "'"
                                                          : "expected a layer name");
                        continue;
                    }
                    // Naming a pair on one side is enough. If layer 0 lists layer 2, row 0 gains
                    // 0x0004 and row 2 gains 0x0001; listing it again from the other side changes
                    // nothing.
                    matrix[a] |= static_cast<uint16_t>(1u << b);
                    matrix[b] |= static_cast<uint16_t>(1u << a);
                }
            }
        }
    }
    // A single error rejects the whole file, and the members have not been touched up to here.
    if (!errors.empty()) {
        for (const auto& e : errors) Log::Error("{}", e);
        return false;
    }
    names_ = std::move(names);
    for (int i = 0; i < kMaxLayers; ++i) matrix_[i] = matrix[i];
    return true;
}

int PhysicsLayers::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& PhysicsLayers::NameOf(int layer) const {
    // Static, so that a reference can be returned for an index without a name.
    static const std::string none;
    return layer >= 0 && layer < Count() ? names_[static_cast<size_t>(layer)] : none;
}

LayerMask PhysicsLayers::NameMask(std::string_view name) const {
    int i = IndexOf(name);
    if (i < 0) {
        Log::Warning("Unknown physics layer '{}'", name);
        // An unknown name adds no layer to a combined mask; the warning is the only sign of it.
        return LayerMask::None();
    }
    return LayerMask::Of(i);
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask m;
    for (auto n : names) m = m | NameMask(n);
    return m;
}

LayerMask PhysicsLayers::GetMask(const std::vector<std::string>& names) const {
    LayerMask m;
    for (const auto& n : names) m = m | NameMask(n);
    return m;
}

bool PhysicsLayers::Collide(int a, int b) const {
    // The limit is the table size, not the number of named layers, so an unnamed layer still gets
    // the answer its row holds.
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
    return (matrix_[a] & (1u << b)) != 0;
}

void PhysicsLayers::SetCollide(int a, int b, bool collide) {
    // Throws where Collide just answers false. Both checks come before the first write, so a bad
    // index never leaves half a pair behind.
    if (a < 0 || a >= kMaxLayers) throw ArgumentOutOfRangeError("a", a);
    if (b < 0 || b >= kMaxLayers) throw ArgumentOutOfRangeError("b", b);
    if (collide) {
        matrix_[a] |= static_cast<uint16_t>(1u << b);
        matrix_[b] |= static_cast<uint16_t>(1u << a);
    } else {
        matrix_[a] &= static_cast<uint16_t>(~(1u << b));
        matrix_[b] &= static_cast<uint16_t>(~(1u << a));
    }
}

LayerMask PhysicsLayers::CollisionMask(int layer) const {
    if (layer < 0 || layer >= kMaxLayers) return LayerMask::None();
    // The row is already in mask form: bit i is set when this layer collides with layer i.
    return {matrix_[layer]};
}

}  // namespace engine
