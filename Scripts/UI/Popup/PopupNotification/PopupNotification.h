#pragma once
// A message typed out over a second; it stays until the player closes it.
#include <string>

#include "UI/Popup/PopupNotification/TextRunEffect.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"

class PopupNotification : public PopupBase<PopupNotification> {
public:
    engine::Ref<TextRunEffect> description;
    engine::Ref<engine::UiButton> buttonClose;

    static void Describe(engine::TypeBuilder<PopupNotification>& t) {
        DescribePopupBase(t);
        t.Field("description", &PopupNotification::description).Field("buttonClose", &PopupNotification::buttonClose);
    }

    void SetKeyAndShow(const std::string& key);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    smallpopups::ButtonWiring _buttons;
};
