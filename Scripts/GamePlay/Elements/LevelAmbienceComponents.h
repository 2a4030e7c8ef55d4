#pragma once
// The game scene's feel, for templates and scenes: CameraGamePlay, WarNoise and Effect, under
// their class names.
namespace engine {
class ComponentRegistry;
}

void RegisterLevelAmbienceComponents(engine::ComponentRegistry& registry);
