/*
 * Runs the tank carousel, whose cards are the children of contentPanel. Awake takes the index from
 * the selected tank and Start jumps to its card without a glide. After that the arrows and the
 * preview timer both go through Change, which records the previewed tank, starts the glide and
 * sends ChangeTank. Update advances the glide and clears _moving at its end; until then Change
 * drops further steps.
 */
#include "UI/Scene/MenuScene/MenuElements/UITankCenterContentView.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Scene/MenuScene/MenuElements/UITankCenter.h"
#include "engine/Engine.h"
#include "engine/UI/UiLayoutGroup.h"

void UITankCenterContentView::Awake() {
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerSound = ServiceLocator::TryGetService<ManagerSound>();
    // Tank entity ids 1 to 3 are cards 0 to 2.
    _managerUserData->data.tankPreviewing = _managerUserData->data.tankSelecting;
    _index = static_cast<int32_t>(_managerUserData->data.tankSelecting) - 1;
    _buttons.Wire(buttonPrevious, [this] { OnChangeTankPressed(-1); });
    _buttons.Wire(buttonNext, [this] { OnChangeTankPressed(+1); });
}

void UITankCenterContentView::Start() {
    // Tank id 0 gives index -1, and an id beyond the last card gives an index past the end; both
    // fall back to the first card.
    if (_index < 0 || _index >= CardCount()) _index = 0;
    JumpTo(_index);
    engine::Engine::Get().scheduler().Repeat(
        kPreviewFirst, kPreviewEvery, [this] { AutoPreview(); }, gameObject(), true);
}

void UITankCenterContentView::OnDestroy() { _buttons.UnwireAll(); }

int32_t UITankCenterContentView::CardCount() const {
    engine::RectTransform* content = contentPanel.Get();
    return content ? static_cast<int32_t>(content->gameObject()->childCount()) : 0;
}

engine::RectTransform* UITankCenterContentView::Card(int32_t index) const {
    engine::RectTransform* content = contentPanel.Get();
    if (!content) return nullptr;
    engine::GameObject* child = content->gameObject()->GetChild(static_cast<size_t>(index));
    return child ? child->GetComponent<engine::RectTransform>() : nullptr;
}

void UITankCenterContentView::JumpTo(int32_t index) {
    engine::UiScrollView* view = scrollView.Get();
    engine::RectTransform* card = Card(index);
    if (!view || !card) return;
    // The layout is applied first because the centred position depends on where the card lies.
    // Card returned non-null, so contentPanel is known to be set.
    if (auto* layout = contentPanel.Get()->gameObject()->GetComponent<engine::UiLayoutGroup>()) layout->Apply();
    ScrollGlide::ApplyPosition(view, ScrollGlide::CentredPosition(*view, contentPanel.Get(), *card));
}

void UITankCenterContentView::AutoPreview() {
    // An arrow press does not cancel the timer; this flag turns its later ticks into no-ops.
    if (_preview) Change(+1);
}

void UITankCenterContentView::OnChangeTankPressed(int32_t delta) {
    _preview = false;
    Change(delta);
    if (_managerSound) _managerSound->PlayAudio(AudioClipId::ChangeTank);
}

void UITankCenterContentView::Change(int32_t delta) {
    const int32_t count = CardCount();
    if (_moving || count == 0) return;
    _moving = true;
    _index += delta;
    // With three cards, +1 from card 2 gives 3 and wraps to 0, while -1 from card 0 gives -1 and
    // wraps to 2.
    if (_index >= count) _index = 0;
    if (_index < 0) _index = count - 1;
    engine::RectTransform* card = Card(_index);
    if (UITankCenter* tank = card ? card->gameObject()->GetComponent<UITankCenter>() : nullptr) {
        _managerUserData->data.tankPreviewing = tank->tankId();
        if (engine::Animator* description = tank->descriptionAnimator.Get()) description->SetTrigger("Show");
    }
    // If no glide starts, the flag is released at once so that the next change can get through.
    if (!_glide.Start(scrollView.Get(), contentPanel.Get(), card)) _moving = false;
    _managerEvents->DispatcherListener(EventId::ChangeTank);
}

void UITankCenterContentView::Update(float) {
    if (!_moving) return;
    if (_glide.Advance(scrollView.Get(), engine::Engine::Get().time().unscaledDeltaTime, kGlideSpeed)) _moving = false;
}
