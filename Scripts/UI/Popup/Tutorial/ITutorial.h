#pragma once
// A page of the tutorial popup: the popup hands it the action to run once it has hidden.
#include <functional>

class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual void SetHideCallback(std::function<void()> hideCallback) = 0;
};
