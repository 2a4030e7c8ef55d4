/*
 * Keeps one difficulty choice in the key-value store and redraws the buttons from it. A press
 * checks the index, writes and saves it, then calls Refresh, which reads the store again through
 * Current, so the picture follows what is stored and not what was pressed. The position of a
 * button in the list is its Difficult value, so the list must stay in enum order.
 */
#include "UI/Popup/PopupDifficult.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/UI/UiImage.h"

void PopupDifficult::Describe(engine::TypeBuilder<PopupDifficult>& t) {
    DescribePopupBase(t);
    t.Field("buttons", &PopupDifficult::buttons)
        .Field("spriteOn", &PopupDifficult::spriteOn)
        .Field("spriteOff", &PopupDifficult::spriteOff)
        .Field("buttonClose", &PopupDifficult::buttonClose);
}

void PopupDifficult::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
    for (size_t i = 0; i < buttons.size(); ++i)
        _buttons.Wire(buttons[i], [this, i] { OnButtonDifficultPressed(static_cast<int>(i)); });
}

void PopupDifficult::Start() { ServiceLocator::GetService<ManagerUserData>()->ShowUI(UiName::PopupDifficult); }

void PopupDifficult::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupDifficult::OnEnable() {
    PopupBase::OnEnable();
    Refresh();
}

// A number outside Easy to Hard gives Normal without being written back, so the cast below never
// makes a value beyond that range.
Difficult PopupDifficult::Current() {
    const int32_t stored = engine::Engine::Get().store().GetInt(kStoreKey, ToInt(Difficult::Normal));
    if (stored < ToInt(Difficult::Easy) || stored > ToInt(Difficult::Hard)) return Difficult::Normal;
    return static_cast<Difficult>(stored);
}

void PopupDifficult::OnButtonDifficultPressed(int index) {
    levelpopups::PlayAudio(AudioClipId::ButtonBoosterOn);
    if (index < ToInt(Difficult::Easy) || index > ToInt(Difficult::Hard)) return;
    engine::KeyValueStore& store = engine::Engine::Get().store();
    store.SetInt(kStoreKey, index);
    store.Save();
    Refresh();
}

void PopupDifficult::Refresh() {
    const int current = ToInt(Current());
    for (size_t i = 0; i < buttons.size(); ++i)
        if (engine::UiButton* button = buttons[i].Get()) {
            // The button's target graphic takes the sprite; without one, the image on the button's
            // own object does.
            engine::UiImage* image = button->targetGraphic.Get();
            if (!image) image = button->gameObject()->GetComponent<engine::UiImage>();
            if (image) image->SetSprite(static_cast<int>(i) == current ? spriteOn : spriteOff);
        }
}
