#pragma once
// A received item that appears on its own after a delay (in real seconds, so it also appears
// over a paused level): its picture `view` stays off until then, then comes on with the
// animator's "ScaleUp". It plays ItemShow when it appears, unless it is the first of a list (a
// delay of at most 0.2 s), whose sound the popup's own opening sound covers.
#include "UI/Popup/ClaimItems/UIItemDetailBase.h"
#include "engine/Animation/Animator.h"

class UIItemDetails : public UIItemDetailBase {
public:
    static constexpr float kSilentUpTo = 0.2f;

    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::Animator> animator;

    static void Describe(engine::TypeBuilder<UIItemDetails>& t);

    void Initialize(const ItemBalance& itemBalance) override { Initialize(itemBalance, 0.f); }
    void Initialize(const ItemBalance& itemBalance, float delay);

    bool shown() const { return _shown; }
    float delay() const { return _delay; }
    bool playSound() const { return _playSound; }

private:
    void ShowView();

    float _delay = 0.f;
    bool _playSound = false;
    bool _shown = false;
};
