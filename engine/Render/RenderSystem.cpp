#include "engine/Render/RenderSystem.h"

namespace engine {

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;
void RenderSystem::Render(World&) {}

}  // namespace engine
