#pragma once
// A tank module: a component of the tank's object that the tank drives through its own
// updater (movement, firing, health, shields, animation, pickups, the enemy AI). The tank hands
// itself to the module before the module's Begin runs.
#include "GamePlay/Elements/IElement.h"

class TankController;

class ITankModule : public IElement {
public:
    // The module remembers its tank; called before its Begin, and again each time the tank
    // enables it.
    virtual void SetTankController(TankController* tankController) = 0;
};
