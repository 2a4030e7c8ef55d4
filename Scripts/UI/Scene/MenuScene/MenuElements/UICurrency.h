#pragma once
// One currency counter of the menu: the currency's icon and the player's balance, shortened
// ("12.5K"), refreshed on every UpdateCurrency. Its button opens the shop where that currency
// is sold.
#include "SubModule/DefineClasses.h"
#include "UI/CommonElements/SmartIconCurrency.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiText.h"

class ManagerEvents;
class ManagerSound;
class ManagerUserData;

class UICurrency : public engine::Component {
public:
    Items currency = Items::Gold;
    engine::Ref<engine::UiText> textBalance;
    engine::Ref<SmartIconCurrency> icon;
    engine::Ref<engine::UiButton> buttonShop;

    static void Describe(engine::TypeBuilder<UICurrency>& t) {
        t.Field("currency", &UICurrency::currency)
            .Field("textBalance", &UICurrency::textBalance)
            .Field("icon", &UICurrency::icon)
            .Field("buttonShop", &UICurrency::buttonShop);
    }

    void UpdateBalance();
    // Gems open the shop's gem tab, gold (and anything else) its gold tab.
    void OnButtonShopPressed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    ManagerEvents* _managerEvents = nullptr;
    ManagerSound* _managerSound = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    levelpopups::ButtonWiring _buttons;
};
