#pragma once
// A dialog with a title, a description and up to three coloured buttons plus a close button.
// Every fetch starts it empty (no buttons, no actions), so one screen's actions never leak into
// the next use:
//
//   PopupConfirm::GetInstance()->SetTitle(t).SetDescription(d)
//       .SetButtonText(PopupConfirm::ButtonIndex::BtnGreen, ok, action)->Show("Show");
#include <array>
#include <functional>
#include <map>
#include <string>

#include "Manager/AdMulti/INoticePresenter.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/UI/UiText.h"

class PopupConfirm : public PopupBase<PopupConfirm> {
public:
    enum class ButtonIndex { BtnClose = 0, BtnYellow = 1, BtnGreen = 2, BtnPurple = 3 };
    static constexpr int kButtonCount = 4;

    engine::Ref<engine::UiText> title;
    engine::Ref<engine::UiText> description;
    // Indexed by ButtonIndex; the close button has no label.
    engine::Ref<engine::UiText> textYellow, textGreen, textPurple;
    engine::Ref<engine::UiButton> buttonClose, buttonYellow, buttonGreen, buttonPurple;

    static void Describe(engine::TypeBuilder<PopupConfirm>& t);

    // No buttons shown, no actions kept.
    void InitData() override;

    PopupConfirm* SetTitle(const std::string& text);
    PopupConfirm* SetDescription(const std::string& text);
    // Shows that button with `text`; keeps `action` unless the button has one already.
    PopupConfirm* SetButtonText(ButtonIndex buttonIndex, const std::string& text, std::function<void()> action = {});
    // Hides with "Hide" and runs the button's action, if any, once hidden.
    void OnButtonPressed(ButtonIndex buttonIndex);
    void OnButtonClosePressed() override { OnButtonPressed(ButtonIndex::BtnClose); }

    bool HasAction(ButtonIndex buttonIndex) const { return actions.count(buttonIndex) != 0; }
    bool IsButtonShown(ButtonIndex buttonIndex) const;
    std::string ButtonLabel(ButtonIndex buttonIndex) const;
    std::string TitleText() const;
    std::string DescriptionText() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::UiButton* Button(ButtonIndex index) const;
    engine::UiText* Label(ButtonIndex index) const;

    std::map<ButtonIndex, std::function<void()>> actions;
    smallpopups::ButtonWiring _buttons;
};

// The advert layer's "no reward" notice, shown in the confirm dialog with translated texts.
// Outside a scene that can show popups the notice goes to the log.
class ConfirmNoticePresenter : public INoticePresenter {
public:
    void ShowConfirm(const std::string& descriptionKey, const std::string& buttonKey) override;
    bool CanShow() const override;
};
