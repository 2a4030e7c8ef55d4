#pragma once
// The one registry of long-lived objects, keyed by the type named at registration (not the
// instance's run-time class). It holds plain references and owns nothing; its entries belong
// to the game session (SessionState), so a new session starts with an empty registry.
#include <any>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>

#include <fmt/format.h>

#include "Manager/SessionState.h"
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
        throw engine::InvalidCastError(
            fmt::format("Specified cast is not valid: {} is not {}", it->second.typeName, TypeName<T>()));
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

    // The service registered under T, or nullptr when none is (or it was registered empty):
    // one look-up for code that goes on without the service.
    template <typename T>
    static T* TryGetService() {
        auto& map = Services();
        auto it = map.find(std::type_index(typeid(T)));
        if (it == map.end()) return nullptr;
        auto* p = std::any_cast<T*>(&it->second.service);
        return p ? *p : nullptr;
    }

    static InitializeStatus GetInitializeStatus() { return SessionState::Current().initializeStatus; }
    // The guarded entry point of boot.
    static engine::Task<void> Initialize(engine::GameObject* owner);

    // Readable type name for messages ("ManagerUserData").
    template <typename T>
    static std::string TypeName() {
        return Demangle(typeid(T).name());
    }

private:
    using Entry = SessionState::ServiceEntry;
    static std::map<std::type_index, Entry>& Services() { return SessionState::Current().services; }
    static engine::Task<void> InitializeAsync(engine::GameObject* owner);
    static std::string Demangle(const char* name);
};
