#pragma once
// The level's tutorial: 3 s after the game scene starts, a level of the classic campaign shows
// the tutorial page its row of the tutorial table names, once per profile. Alien regions never
// show one.
#include "Configs/ConfigRef.h"
#include "Configs/TutorialConfigs.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerUserData;

class TutorialController : public engine::Component {
public:
    static constexpr float kShowAfter = 3.f;

    ConfigRef<TutorialConfigs> _configs;

    static void Describe(engine::TypeBuilder<TutorialController>& t) {
        t.Field("configs", &TutorialController::_configs);
    }

    // True when a page came up.
    bool ShowTutorial();

protected:
    void Start() override;

private:
    ManagerUserData* _managerUserData = nullptr;
};
