#pragma once
// One spawn point of the battlefield, made by the level controller for every spawn marker of
// the map under its OtherObjContainer. It only answers whether an enemy stands on it: the
// player's tank and the special allies never block a point, so the player cannot camp on an
// enemy gate to stop the waves.
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class LevelViewController;

class SpawnDetech : public engine::Component {
public:
    // An enemy tank closer than this (on x and y) keeps the point busy.
    static constexpr float kBusyDistance = 0.5f;

    // The point is meant for bosses and other big tanks.
    bool isBigPosition = false;

    static void Describe(engine::TypeBuilder<SpawnDetech>& t) { t.Field("isBigPosition", &SpawnDetech::isBigPosition); }

    // True while one of the level's live enemy-side tanks stands on the point.
    bool Busy() const;

    void SetLevelViewController(LevelViewController* level);

protected:
    void Awake() override;

private:
    engine::Ref<LevelViewController> _levelViewController;
};
