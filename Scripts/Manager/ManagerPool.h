#pragma once
#include <map>
#include <vector>

#include "Manager/IService.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Template.h"

// Pools short-lived battlefield objects per template. An instance goes back to the pool by
// being deactivated; the pool only holds references, the scene owns the instances.
class ManagerPool : public IService {
public:
    engine::Task<bool> Initialize() override { return engine::Task<bool>::FromResult(true); }
    void Destroy() override {}

    // An instance of `prefab`, active, at `position` with `rotation` (degrees). Reuses the
    // first inactive instance; nullptr only when the template cannot be instantiated.
    engine::GameObject* Spawn(const engine::Template& prefab, engine::Vec2 position, float rotation);
    // Makes inactive instances until at least `idle` of the template wait unused, and gives
    // one of them (nullptr when none can be made). A tank fills the pools its shots need when
    // it gets ready, so the frames it fires in instantiate nothing.
    engine::GameObject* Prefill(const engine::Template& prefab, size_t idle);
    // Forgets every instance (destroys nothing); the game scene calls it when it ends.
    void ClearAllPool();

    size_t CountInstances(const engine::Template& prefab) const;

private:
    std::map<const engine::Template*, std::vector<engine::Ref<engine::GameObject>>> _objects;
};

// The static shortcut the battlefield uses.
class ObjectPoolExtention {
public:
    static engine::GameObject* Spawn(const engine::Template& prefab, engine::Vec2 position, float rotation);
};
