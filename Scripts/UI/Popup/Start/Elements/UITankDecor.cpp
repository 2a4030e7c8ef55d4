/*
 * Switches the animator off at start, waits a random 0.25 to 1.5 seconds of unscaled time, then
 * switches it on once and idles.
 */
#include "UI/Popup/Start/Elements/UITankDecor.h"

#include "engine/Engine.h"

void UITankDecor::Start() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    _duration = engine::Engine::Get().random().Range(0.25f, 1.5f);
}

void UITankDecor::Update(float) {
    if (_done) return;
    _duration -= engine::Engine::Get().time().unscaledDeltaTime;
    if (_duration > 0.f) return;
    _done = true;
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}
