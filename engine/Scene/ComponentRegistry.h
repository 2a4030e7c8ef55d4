#pragma once
// Maps the type names written in templates to component factories and to the fields a
// template may set. A component class opts in with a static Describe:
//
//   static void Describe(engine::TypeBuilder<Updater>& t) { t.Field("speed", &Updater::speed); }
//
// Field values are read from JSON by FieldTraits<T>; references to other objects of the same
// template are paths from the template's root ("" is the root, "Turret/Barrel" a descendant).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"

namespace engine {

class TemplateLibrary;
class Template;

// What a field reader may need while a template is being built.
struct BindContext {
    std::string file;
    GameObject* root = nullptr;
    TemplateLibrary* library = nullptr;
    // Object references are resolved once the whole tree exists.
    std::vector<std::function<void()>> deferred;
    std::vector<std::string> errors;

    void Fail(const std::string& path, const std::string& message) {
        errors.push_back(file + ": " + path + ": " + message);
    }
};

// A reference to another template by name, checked when the referring template loads.
struct TemplateRef {
    std::string name;
    const Template* target = nullptr;
    explicit operator bool() const { return target != nullptr; }
};

template <typename T, typename = void>
struct FieldTraits;  // Read(json, T&, BindContext&, path) -> bool

namespace detail {
bool ReadTemplateRef(const nlohmann::json& j, TemplateRef& out, BindContext& ctx, const std::string& path);
GameObject* ResolvePath(BindContext& ctx, const std::string& objectPath, const std::string& jsonPath);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static bool Read(const nlohmann::json& j, bool& out, BindContext& ctx, const std::string& path) {
        if (!j.is_boolean()) {
            ctx.Fail(path, "expected true or false");
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& out, BindContext& ctx, const std::string& path) {
        if (!j.is_number_integer()) {
            ctx.Fail(path, "expected a whole number");
            return false;
        }
        out = j.get<T>();
        return true;
    }
};

// Enumerations are written as their numbers, the same way the profile stores them.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, BindContext& ctx, const std::string& path) {
        if (!j.is_number_integer()) {
            ctx.Fail(path, "expected the number of an enumeration value");
            return false;
        }
        out = static_cast<T>(j.get<std::underlying_type_t<T>>());
        return true;
    }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, BindContext& ctx, const std::string& path) {
        if (!j.is_number()) {
            ctx.Fail(path, "expected a number");
            return false;
        }
        out = j.get<T>();
        return true;
    }
};

template <>
struct FieldTraits<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, BindContext& ctx, const std::string& path) {
        if (!j.is_string()) {
            ctx.Fail(path, "expected a text");
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldTraits<Vec2> {
    static bool Read(const nlohmann::json& j, Vec2& out, BindContext& ctx, const std::string& path) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            ctx.Fail(path, "expected [x, y]");
            return false;
        }
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
};

template <>
struct FieldTraits<Color> {
    static bool Read(const nlohmann::json& j, Color& out, BindContext& ctx, const std::string& path);
};

template <>
struct FieldTraits<TemplateRef> {
    static bool Read(const nlohmann::json& j, TemplateRef& out, BindContext& ctx, const std::string& path) {
        return detail::ReadTemplateRef(j, out, ctx, path);
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, BindContext& ctx, const std::string& path) {
        if (!j.is_array()) {
            ctx.Fail(path, "expected a list");
            return false;
        }
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i)
            ok = FieldTraits<T>::Read(j[i], out[i], ctx, path + "[" + std::to_string(i) + "]") && ok;
        return ok;
    }
};

// A reference to an object of the same template, or to a component on it.
template <typename T>
struct FieldTraits<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, BindContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Fail(path, "expected the path of an object in this template");
            return false;
        }
        std::string objectPath = j.get<std::string>();
        ctx.deferred.push_back([&out, &ctx, objectPath, path] {
            GameObject* o = detail::ResolvePath(ctx, objectPath, path);
            if (!o) return;
            if constexpr (std::is_same_v<T, GameObject>) {
                out = o;
            } else {
                T* c = o->GetComponent<T>();
                if (!c) ctx.Fail(path, "object '" + objectPath + "' has no such component");
                out = c;
            }
        });
        return true;
    }
};

class ComponentRegistry {
public:
    using FieldSetter = std::function<void(Component&, const nlohmann::json&, BindContext&, const std::string& path)>;

    struct TypeInfo {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::map<std::string, FieldSetter> fields;
    };

    template <typename C>
    void Register(const std::string& name);

    const TypeInfo* Find(const std::string& name) const;
    // Creates a component by name with its registry name set; nullptr for an unknown name.
    std::unique_ptr<Component> Create(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TypeInfo> types_;
};

template <typename C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentRegistry::TypeInfo& info) : info_(info) {}

    template <typename F>
    TypeBuilder& Field(const std::string& name, F C::*member) {
        info_.fields[name] = [member](Component& c, const nlohmann::json& j, BindContext& ctx,
                                      const std::string& path) {
            FieldTraits<F>::Read(j, static_cast<C&>(c).*member, ctx, path);
        };
        return *this;
    }

private:
    ComponentRegistry::TypeInfo& info_;
};

template <typename C>
void ComponentRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, C>);
    TypeInfo info;
    info.name = name;
    info.create = [] { return std::unique_ptr<Component>(new C()); };
    if constexpr (requires(TypeBuilder<C> & b) { C::Describe(b); }) {
        TypeBuilder<C> builder(info);
        C::Describe(builder);
    }
    types_[name] = std::move(info);
}

}  // namespace engine
