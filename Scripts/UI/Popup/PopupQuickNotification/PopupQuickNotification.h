#pragma once
// A toast: one line of text that hides itself after a few seconds of unscaled time, so a toast
// shown over a paused game still goes away.
#include <string>

#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/UI/UiText.h"

class PopupQuickNotification : public PopupBase<PopupQuickNotification> {
public:
    engine::Ref<engine::UiText> description;
    engine::Ref<engine::UiButton> buttonClose;

    static void Describe(engine::TypeBuilder<PopupQuickNotification>& t) {
        DescribePopupBase(t);
        t.Field("description", &PopupQuickNotification::description)
            .Field("buttonClose", &PopupQuickNotification::buttonClose);
    }

    void SetKeyAndShow(const std::string& key, float showDuration);
    void SetStringAndShow(const std::string& text, float showDuration);
    // The close button: hides at once, without the button sound.
    void OnButtonClosePressed() override;

    float duration() const { return _duration; }
    std::string text() const;

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    float _duration = 0.f;
    smallpopups::ButtonWiring _buttons;
};
