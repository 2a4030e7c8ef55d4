/*
 * Plays the upgrade celebration and then drops further events while _delay is above zero; Update
 * runs that countdown in unscaled time, so slowing or stopping game time does not lengthen it.
 */
#include "UI/Scene/MenuScene/MenuElements/UIEffects.h"

#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void UIEffects::Awake() {
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerEvents->AddListener(gameObject(), EventId::UpgradeLevel,
                                EventAction::Bind(this, &UIEffects::OnUpgradeLevel));
}

void UIEffects::OnDestroy() {
    if (_managerEvents) _managerEvents->RemoveListener(gameObject());
}

void UIEffects::Update(float) {
    if (_delay > 0.f) _delay -= engine::Engine::Get().time().unscaledDeltaTime;
}

void UIEffects::OnUpgradeLevel() {
    if (_delay > 0.f) return;
    // Set before the animator is looked up, so the quiet time starts even when anim is empty.
    _delay = kQuietSeconds;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Play");
}
