#pragma once
// The science lab: every science with its level; choosing one types in what it does now and
// shows the price of its next level on the upgrade button, which buys it.
#include <string>
#include <vector>

#include "UI/Popup/PopupNotification/TextRunEffect.h"
#include "UI/Popup/Science/ScienceElement.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"

class PopupScience : public PopupBase<PopupScience> {
public:
    static constexpr float kTypeSeconds = 0.2f;

    std::vector<engine::Ref<ScienceElement>> elements;
    engine::Ref<engine::UiText> description;
    engine::Ref<TextRunEffect> descriptionRun;
    engine::Ref<engine::GameObject> upgrade;
    engine::Ref<engine::UiButton> buttonUpgrade, buttonClose;
    engine::Ref<engine::UiText> priceText;
    engine::Ref<engine::UiImage> priceIcon;
    std::vector<engine::Ref<engine::GameObject>> effects;

    static void Describe(engine::TypeBuilder<PopupScience>& t);

    void Select(ScienceElement& element);
    void OnButtonUpgradePressed();
    ScienceElement* selected() const { return _selected.Get(); }
    // What the science does at `value`, in the player's language ("Extra lives: 4").
    static std::string Description(EScienceID scienceID, float value);
    static std::string DescriptionKey(EScienceID scienceID);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Deselect();
    void ShowSelected(bool typeIn);

    engine::Ref<ScienceElement> _selected;
    smallpopups::ButtonWiring _buttons;
};
