#pragma once
// Enemy trigger: a tank module that is also the tank's fire controller. About twice a second it
// decides whether to fire: always when an allied object (tag "Ally") lies straight ahead within
// sight, otherwise at even odds. A decision to fire holds until a shot actually leaves; the
// shot, its cooldown and the limit of shots in flight belong to the firing module.
//
// It never aims: the steering turns the tank toward what blocks it and toward allies close by,
// and this module shoots wherever the tank faces.
#include "GamePlay/Elements/Tank/Enemy/EnemyAiComponents.h"
#include "GamePlay/Elements/Tank/Enemy/Fire/EnemyFireController.Data.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/ITankModule.h"
#include "engine/Core/Math.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class TankController;

class EnemyFireController : public engine::Component, public ITankModule, public IFireController {
public:
    // Mean seconds between decisions.
    static constexpr float kCooldown = 0.5f;
    // Each interval is the cooldown times a factor in this range.
    static constexpr float kMinIntervalFactor = 0.8f;
    static constexpr float kMaxIntervalFactor = 1.5f;
    // Chances to fire with an ally ahead, and without.
    static constexpr float kAllyAheadPercent = 100.f;
    static constexpr float kIdlePercent = 50.f;
    // The tag of what the sight probe looks for.
    static constexpr const char* kTargetTag = "Ally";

    BotRandomFireData data;

    static void Describe(engine::TypeBuilder<EnemyFireController>& t);

    // Remembers the tank, fixes the cooldown, arms the module and clears the hit buffer.
    void SetTankController(TankController* tankController) override;
    void Begin() override {}
    // Disarms: no more decisions, no pending shot.
    void End() override;
    // One decision tick.
    void Progress(float deltaTime) override;

    bool Fire() override { return data.Fire; }
    void RespondAfterFireABullet() override { data.Fire = false; }

    // Sets firePercent from what lies ahead of the tank.
    void FindAlly();
    // True when the nearest thing a circle of checkRadius meets along `direction` within
    // cruiseFindDistance (itself aside) is tagged "Ally".
    bool Cast(engine::Vec2 direction);

    TankController* tankController() const { return _tankController; }

private:
    TankController* _tankController = nullptr;

    // Template slots writing into `data`.
    AuthoredLayerMask _layerMaskField{&data.layerMask};
    AuthoredField<float> _checkRadiusField{&data.checkRadius};
    AuthoredField<float> _cruiseFindDistanceField{&data.cruiseFindDistance};
};
