#pragma once
namespace engine {
class ComponentRegistry;
}

// The UI framework's components: the element bases, the popup canvas, the layout fixers and
// the utility popups (lock, waiting, doors).
void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry);
