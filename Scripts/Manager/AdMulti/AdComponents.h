#pragma once
// Registers the components of the advert, analytics and store review services.
namespace engine {
class ComponentRegistry;
}  // namespace engine

void RegisterAdAndAnalyticsComponents(engine::ComponentRegistry& registry);
