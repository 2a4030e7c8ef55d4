/*
 * Keeps one list of object references per template, keyed by the template's address, and finds an
 * instance to reuse by scanning that list. Spawn and Prefill share the lists, so an instance
 * Prefill leaves idle is picked up by a later Spawn. Nothing records a loan: SetActive(true) takes
 * an instance out of reach, and deactivating it makes it available again.
 */
#include "Manager/ManagerPool.h"

#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

namespace {

// An instance destroyed with its scene is an empty reference: never handed out.
bool Idle(const engine::GameObject* o) { return o && !o->activeSelf() && !o->IsDestroyPending(); }

}  // namespace

// With `idle` 3 and one instance waiting, two are made and the newest is returned; with enough
// waiting, the last idle one found is returned.
engine::GameObject* ManagerPool::Prefill(const engine::Template& prefab, size_t idle) {
    auto& list = _objects[&prefab];
    engine::GameObject* some = nullptr;
    size_t have = 0;
    for (auto& ref : list)
        if (engine::GameObject* o = ref.Get(); Idle(o)) {
            some = o;
            ++have;
        }
    for (; have < idle; ++have) {
        engine::GameObject* o = engine::Engine::Get().templates().InstantiateIdle(prefab);
        // A failed instantiation ends the loop, since `have` would not grow; an idle instance
        // found earlier is still returned.
        if (!o) break;
        list.emplace_back(o);
        some = o;
    }
    return some;
}

engine::GameObject* ManagerPool::Spawn(const engine::Template& prefab, engine::Vec2 position, float rotation) {
    auto& list = _objects[&prefab];
    engine::GameObject* instance = nullptr;
    for (auto& ref : list) {
        engine::GameObject* o = ref.Get();
        if (Idle(o)) {
            instance = o;
            break;
        }
    }
    if (!instance) {
        instance = engine::Engine::Get().templates().Instantiate(prefab, nullptr, position, rotation);
        if (!instance) return nullptr;
        list.emplace_back(instance);
    }
    // Placed before activation, so a reused instance does not become active where it was last
    // used.
    instance->SetPosition(position);
    instance->SetRotation(rotation);
    instance->SetActive(true);
    return instance;
}

void ManagerPool::ClearAllPool() {
    for (auto& [prefab, list] : _objects) list.clear();
}

// Counts every reference held, active or not. Uses find because operator[] would add an entry for
// an unknown template.
size_t ManagerPool::CountInstances(const engine::Template& prefab) const {
    auto it = _objects.find(&prefab);
    return it == _objects.end() ? 0 : it->second.size();
}

engine::GameObject* ObjectPoolExtention::Spawn(const engine::Template& prefab, engine::Vec2 position, float rotation) {
    return ServiceLocator::GetService<ManagerPool>()->Spawn(prefab, position, rotation);
}
