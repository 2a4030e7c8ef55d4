#pragma once
// The language chooser: one button per language the game ships, each labelled in its own
// language and font. Choosing one stores it in the profile and tells every label to translate
// itself again; the popup stays open so the player sees the change.
#include <string>
#include <utility>
#include <vector>

#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/UI/RectTransform.h"

class ManagerEvents;
class ManagerLanguage;
class ManagerUserData;

class PopupLanguage : public PopupBase<PopupLanguage> {
public:
    // One language button: a UiButton with a UiText on it or below it.
    engine::TemplateRef buttonTemplate;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::UiButton> buttonClose;

    static void Describe(engine::TypeBuilder<PopupLanguage>& t) {
        DescribePopupBase(t);
        t.Field("buttonTemplate", &PopupLanguage::buttonTemplate)
            .Field("content", &PopupLanguage::content)
            .Field("buttonClose", &PopupLanguage::buttonClose);
    }

    void OnLanguagePressed(const std::string& code);
    // The buttons made, with their language codes, in list order.
    const std::vector<std::pair<std::string, engine::Ref<engine::UiButton>>>& buttons() const { return _created; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ManagerUserData* _managerUserData = nullptr;
    ManagerLanguage* _managerLanguage = nullptr;
    ManagerEvents* _managerEvents = nullptr;
    std::vector<std::pair<std::string, engine::Ref<engine::UiButton>>> _created;
    smallpopups::ButtonWiring _buttons;
};
