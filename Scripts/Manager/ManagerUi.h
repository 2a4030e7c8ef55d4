#pragma once
#include "Manager/IService.h"
#include "Manager/MyStack.h"

// The UI stack service. Popups and scenes register on it once the UI layer exists; for now it
// only takes its place among the core services.
class ManagerUi : public IService {
public:
    engine::Task<bool> Initialize() override { return engine::Task<bool>::FromResult(true); }
    void Destroy() override {}
};
