#pragma once
// What the UI stack service needs of a screen element: its category, and the two calls it
// makes when the element comes to the top of its stack or gets covered. The screens' own base
// (UiBase) implements it; the service never needs to know more of the screens than this.
#include "SubModule/DefineClasses.h"
#include "engine/Scene/GameObject.h"

class IUiStackElement : public engine::Component {
public:
    virtual UiCategory StackCategory() const = 0;
    virtual void OnWakeUp() = 0;
    virtual void OnDim() = 0;
};
