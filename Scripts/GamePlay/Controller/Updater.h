#pragma once
// Drives a list of elements: starts them as they join, advances them every frame and physics
// step, and ends them when they leave. Leaving is deferred to the start of the next advance,
// so an element can be sent away from any callback without disturbing a walk in progress.
// An updater is passive: nothing happens until its owner calls Progress / ProgressFixed.
#include <vector>

#include "GamePlay/Elements/IElement.h"
#include "engine/Scene/GameObject.h"

struct UpdaterData {
    // The live elements in the order they joined, which is the order of advancing.
    std::vector<IElement*> Elements;
    // Asked to leave since the last advance, in the order asked, each at most once.
    std::vector<IElement*> ElementsRemove;
};

class Updater : public engine::Component {
public:
    // Starts `target` and makes it live; nothing if it is live already.
    void Begin(IElement* target);
    // Makes `target` live without starting it, for elements that start themselves.
    void Add(IElement* target);
    // Queues `target` to be ended and removed at the next advance. Safe at any time, even for
    // an element that is not live (its End still runs then).
    void End(IElement* target);
    // Queues every live element and empties the live list at once.
    void End();
    // Ends the queued leavers, then advances every live element.
    void Progress(float deltaTime);
    void ProgressFixed();
    void SafeRemoveElements();

    const UpdaterData& Data() const { return _data; }

private:
    UpdaterData _data;
};
