#pragma once
// The components of level play that templates and scene files may name.
namespace engine {
class ComponentRegistry;
}

void RegisterLevelComponents(engine::ComponentRegistry& registry);
