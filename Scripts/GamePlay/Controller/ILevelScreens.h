#pragma once
// The result screens the level controller opens at the end of a level: the revive offer, the
// win popup and the lose popup. The game scene's UI implements it and registers itself under
// this type in the ServiceLocator; tests stand in for it.
#include <functional>

class ILevelScreens {
public:
    virtual ~ILevelScreens() = default;

    // Shows the revive offer. Exactly one of the two actions runs: `reviveCallback` after a
    // paid revive, `timeoutCallback` when the player declines or the time runs out.
    virtual void ShowRevive(std::function<void()> reviveCallback, std::function<void()> timeoutCallback) = 0;
    virtual void ShowWin() = 0;
    virtual void ShowLose() = 0;
};
