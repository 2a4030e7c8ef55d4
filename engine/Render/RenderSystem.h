#pragma once
namespace engine {

class World;

// Draws the world. Headless runs get the null backend, which draws nothing.
class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Render(World& world);
};

}  // namespace engine
