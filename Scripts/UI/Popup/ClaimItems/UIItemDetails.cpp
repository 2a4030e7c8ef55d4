/*
 * Fills an item's picture straight away but keeps it hidden until its delay has run out.
 * Initialize either calls ShowView directly or schedules it; ShowView turns the picture on,
 * triggers the animation and plays the sound if one is due.
 */
#include "UI/Popup/ClaimItems/UIItemDetails.h"

#include "UI/Popup/SmallPopupSupport.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void UIItemDetails::Describe(engine::TypeBuilder<UIItemDetails>& t) {
    DescribeItemDetailBase(t);
    t.Field("view", &UIItemDetails::view).Field("animator", &UIItemDetails::animator);
}

void UIItemDetails::Initialize(const ItemBalance& itemBalance, float delay) {
    UIItemDetailBase::Initialize(itemBalance);
    _delay = delay;
    // Set before ShowView can run, since that reads it. A delay of 0.2 stays silent, 0.4 plays.
    _playSound = delay > kSilentUpTo;
    _shown = false;
    if (engine::GameObject* v = view.Get()) v->SetActive(false);
    if (delay <= 0.f) {
        ShowView();
        return;
    }
    // The item may be destroyed while the delay runs, so the callback looks it up again instead of
    // capturing `this`.
    engine::Ref<UIItemDetails> self(this);
    engine::Engine::Get().scheduler().Delay(
        delay,
        [self] {
            if (UIItemDetails* item = self.Get()) item->ShowView();
        },
        gameObject(), true);
}

void UIItemDetails::ShowView() {
    _shown = true;
    if (engine::GameObject* v = view.Get()) v->SetActive(true);
    if (engine::Animator* a = animator.Get())
        if (a->HasParameter("ScaleUp")) a->SetTrigger("ScaleUp");
    if (_playSound) smallpopups::PlayAudio(AudioClipId::ItemShow);
}
