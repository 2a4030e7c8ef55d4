/*
 * Boots the core services of a session. Initialize is the gate: the status in SessionState lets
 * the first call through and turns later ones away. InitializeAsync then creates the services,
 * registers them and awaits their own Initialize in turn. Two are components on the owner; the
 * others are plain objects kept alive by the session's list, because the registry holds only bare
 * pointers.
 */
#include "Manager/ServiceLocator.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerDateTime.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerPool.h"
#include "Manager/ManagerUi.h"
#include "Manager/Shop/ManagerShop.h"
#include "engine/Core/Log.h"

namespace {
// The plain core services: they live as long as the registry refers to them, i.e. the session.
std::vector<std::unique_ptr<IService>>& PlainServices() { return SessionState::Current().plainServices; }

template <typename T>
T* MakePlain() {
    auto owned = std::make_unique<T>();
    // Taken before the move empties `owned`. It stays valid when the list grows, since that moves
    // the unique_ptrs and not the objects.
    T* raw = owned.get();
    PlainServices().push_back(std::move(owned));
    return raw;
}
}  // namespace

std::string ServiceLocator::Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // On failure the mangled name is returned unchanged. The buffer from __cxa_demangle is
    // allocated with malloc, hence std::free, which accepts null.
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}

engine::Task<void> ServiceLocator::Initialize(engine::GameObject* owner) {
    // This caller returns at once without waiting for the boot in progress, so its completion does
    // not mean the services are ready.
    if (SessionState::Current().initializeStatus == InitializeStatus::Doing) {
        engine::Log::Warning("Service locator loading.");
        co_return;
    }
    if (SessionState::Current().initializeStatus == InitializeStatus::Done) {
        engine::Log::Warning("Service locator already initialize.");
        co_return;
    }
    // Set before the first suspension, so a call arriving while the boot is suspended meets the
    // Doing check.
    SessionState::Current().initializeStatus = InitializeStatus::Doing;
    co_await InitializeAsync(owner);
}

engine::Task<void> ServiceLocator::InitializeAsync(engine::GameObject* owner) {
    auto* userData = owner->AddComponent<ManagerUserData>();
    auto* adMulti = owner->AddComponent<ManagerAdMulti>();
    auto* events = MakePlain<ManagerEvents>();
    auto* dateTime = MakePlain<ManagerDateTime>();
    auto* ui = MakePlain<ManagerUi>();
    auto* pool = MakePlain<ManagerPool>();
    auto* shop = MakePlain<ManagerShop>();

    // Registration is complete before the first Initialize runs, so a service can already look up
    // one that comes later in the order, though that one is not initialized yet.
    AddService<ManagerUserData>(userData);
    AddService<ManagerAdMulti>(adMulti);
    AddService<ManagerEvents>(events);
    AddService<ManagerDateTime>(dateTime);
    AddService<ManagerUi>(ui);
    AddService<ManagerPool>(pool);
    AddService<ManagerShop>(shop);

    // One after the other, in registration order; a false result does not stop the boot.
    IService* order[] = {userData, adMulti, events, dateTime, ui, pool, shop};
    // Parallel to `order`: the loop uses one index for both, so a new service needs the same
    // position in each.
    const char* names[] = {"ManagerUserData", "ManagerAdMulti", "ManagerEvents", "ManagerDateTime",
                           "ManagerUi",       "ManagerPool",    "ManagerShop"};
    for (size_t i = 0; i < std::size(order); ++i) {
        bool ok = co_await order[i]->Initialize();
        engine::Log::Info("Service {} initialized: {}", names[i], ok ? "true" : "false");
    }
    SessionState::Current().initializeStatus = InitializeStatus::Done;
}
