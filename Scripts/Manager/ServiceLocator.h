#pragma once
// The one registry of long-lived objects, keyed by the type named at registration (not the
// instance's run-time class). It holds plain references and owns nothing.
#include <any>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>

#include <fmt/format.h>

#include "SubModule/DefineClasses.h"
#include "engine/Core/Errors.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Task.h"

class ServiceLocator {
public:
    ServiceLocator() = delete;

    template <typename T>
    static T* AddService(T* service) {
        Services()[std::type_index(typeid(T))] = Entry{service, TypeName<T>()};
        return service;
    }

    template <typename T>
    static T* GetService() {
        auto& map = Services();
        auto it = map.find(std::type_index(typeid(T)));
        if (it == map.end())
            throw engine::NullReferenceError(fmt::format("Service {0} not available {1}", TypeName<T>(),
                                                         "The given key was not present in the dictionary."));
        if (!it->second.service.has_value()) return nullptr;
        if (auto* p = std::any_cast<T*>(&it->second.service)) return *p;
        throw engine::InvalidCastError(fmt::format("Specified cast is not valid: {} is not {}", it->second.typeName,
                                                   TypeName<T>()));
    }

    template <typename T>
    static void RemoveService(T* service) {
        auto& map = Services();
        auto it = map.find(std::type_index(typeid(T)));
        if (it == map.end()) return;
        auto* stored = std::any_cast<T*>(&it->second.service);
        if (stored && *stored == service) map.erase(it);
    }

    template <typename T>
    static bool ServiceAvailable() {
        return Services().count(std::type_index(typeid(T))) != 0;
    }

    static InitializeStatus GetInitializeStatus() { return status_; }
    // The guarded entry point of boot.
    static engine::Task<void> Initialize(engine::GameObject* owner);
    // Forgets every registration and the boot status; for tests that boot more than once.
    static void ResetForTests();

    // Readable type name for messages ("ManagerUserData").
    template <typename T>
    static std::string TypeName() {
        return Demangle(typeid(T).name());
    }

private:
    struct Entry {
        std::any service;
        std::string typeName;
    };
    static std::map<std::type_index, Entry>& Services();
    static engine::Task<void> InitializeAsync(engine::GameObject* owner);
    static std::string Demangle(const char* name);

    static inline InitializeStatus status_ = InitializeStatus::Unknown;
};
