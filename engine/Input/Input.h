#pragma once
namespace engine {

// Pointers, keys and gamepads. The shell feeds platform events in; components read state.
class Input {
public:
    Input();
    ~Input();
    // Called by the engine at the start of every frame, before any hook runs.
    void BeginFrame();
};

}  // namespace engine
