#pragma once
#include <string>

#include "Manager/IService.h"
#include "engine/Platform/Clock.h"

// Named timestamps in the key-value store, as local times "yyyy-MM-dd HH:mm:ss" under id + "_key".
class ManagerDateTime : public IService {
public:
    engine::Task<bool> Initialize() override { return engine::Task<bool>::FromResult(true); }
    void Destroy() override {}

    // Stores the time and saves the store at once.
    void Set(const std::string& id, engine::DateTime value);
    // The stored time, or `defaultValue` when none (or an unreadable text) is stored.
    engine::DateTime Get(const std::string& id, engine::DateTime defaultValue);
    bool Have(const std::string& id);

    static std::string Key(const std::string& id) { return id + "_key"; }
};
