#pragma once
// The in-level booster button: calls its booster in at once, dropped onto a free cell of the
// battlefield, and spends one. It drives no "picked" look. One the player does not own opens
// the shop on its booster tab over the paused level.
#include "UI/Popup/Start/ButtonBooster.h"
#include "engine/Time/Time.h"

class ButtonActiveBooster : public ButtonBooster {
public:
    static void Describe(engine::TypeBuilder<ButtonActiveBooster>& t) { DescribeButtonBooster(t); }

    void UpdateState() override {}
    void OnButtonPressed() override;

private:
    // Held while the shop is up over the level.
    engine::TimeHold _shopHold;
};
