#pragma once
// The menu's celebration: each UpgradeLevel event restarts its clip from the beginning (the
// animator's "Play" trigger), at most once every 3 s of unscaled time; events in between are
// let go.
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerEvents;

class UIEffects : public engine::Component {
public:
    static constexpr float kQuietSeconds = 3.f;

    engine::Ref<engine::Animator> anim;

    static void Describe(engine::TypeBuilder<UIEffects>& t) { t.Field("anim", &UIEffects::anim); }

    void OnUpgradeLevel();
    float delay() const { return _delay; }

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    ManagerEvents* _managerEvents = nullptr;
    float _delay = 0.f;
};
