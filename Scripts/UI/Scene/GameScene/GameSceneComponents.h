#pragma once
namespace engine {
class ComponentRegistry;
}

// The game scene's screen: the scene element, the control choice, the booster buttons, the
// targets left and the playfield's frame.
void RegisterGameSceneComponents(engine::ComponentRegistry& registry);
