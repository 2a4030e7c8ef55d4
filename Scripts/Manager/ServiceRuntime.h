#pragma once
#include <string>
#include <utility>

#include "engine/Scene/GameObject.h"

// The boot component on the one "Service" object of the boot scene: creates the core
// services once per process and, when they are ready, leaves for the first scene.
class ServiceRuntime : public engine::Component {
public:
    bool Ready() const { return _ready; }
    // Once the services are ready, open this scene instead of the menu or the first level
    // (the command line's --scene).
    void SetFirstScene(std::string scene) { _firstScene = std::move(scene); }

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    void ConfigGameMode();
    void LetStartTheGame();

    bool _ready = false;
    std::string _firstScene;
};
