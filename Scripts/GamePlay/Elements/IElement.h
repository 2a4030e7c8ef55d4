#pragma once
// Anything driven per frame by an Updater: tanks, their modules, the headquarters, the
// ambulance. Elements are owned by their scene objects; updaters only point at them.
class IElement {
public:
    virtual ~IElement() = default;

    // Called once when the element joins an updater through Updater::Begin.
    virtual void Begin() = 0;
    // Called once when the element leaves; releases its listeners and sub-elements.
    virtual void End() = 0;
    // Once per frame; `deltaTime` is the frame's elapsed time in seconds.
    virtual void Progress(float /*deltaTime*/) {}
    // Once per physics step.
    virtual void ProgressFixed() {}
};
