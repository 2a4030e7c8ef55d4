/*
 * Enters the claim, bag, equipment, tank, upgrade and science popups, with the cells they are
 * built from, in the component registry passed in.
 */
#include "UI/Popup/ProgressionPopupComponents.h"

#include "UI/Popup/BagElements/Bag.h"
#include "UI/Popup/BagElements/BagItem.h"
#include "UI/Popup/Equipment/EquipmentDetailUI.h"
#include "UI/Popup/Equipment/PopupEquipment.h"
#include "UI/Popup/Equipment/PropertyDetailUI.h"
#include "UI/Popup/PopupBag.h"
#include "UI/Popup/PopupScience.h"
#include "UI/Popup/PopupUpgrade.h"
#include "UI/Popup/Science/ScienceElement.h"
#include "UI/Popup/TankCenter/EquipmentHole.h"
#include "UI/Popup/TankCenter/PopupTankCenter.h"
#include "UI/Popup/TankInfo/PopupTankInfo.h"
#include "UI/Popup/TankInfo/TankInfoRow.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/ClaimItems/UIClaimBagItemDetail.h"
#include "UI/Popup/ClaimItems/UIItemDetailBase.h"
#include "UI/Popup/ClaimItems/UIItemDetails.h"

// The function holds no state and touches only the registry it is given. Each string is the name
// its type is registered under, written out by hand to match the class, so renaming a class does
// not change the registered name. A new component needs its header among the includes as well as a
// line here.
void RegisterProgressionPopupComponents(engine::ComponentRegistry& registry) {
    // The list keeps no fixed order between a popup and its parts: this popup stands before its
    // item views, while TankInfoRow stands before PopupTankInfo.
    registry.Register<PopupClaimItems>("PopupClaimItems");
    registry.Register<UIItemDetailBase>("UIItemDetailBase");
    registry.Register<UIItemDetails>("UIItemDetails");
    registry.Register<UIClaimBagItemDetail>("UIClaimBagItemDetail");
    registry.Register<BagItem>("BagItem");
    registry.Register<Bag>("Bag");
    registry.Register<PropertyDetailUI>("PropertyDetailUI");
    registry.Register<EquipmentDetailUI>("EquipmentDetailUI");
    registry.Register<EquipmentHole>("EquipmentHole");
    registry.Register<PopupTankCenter>("PopupTankCenter");
    registry.Register<PopupEquipment>("PopupEquipment");
    registry.Register<PopupBag>("PopupBag");
    registry.Register<PopupUpgrade>("PopupUpgrade");
    registry.Register<TankInfoRow>("TankInfoRow");
    registry.Register<PopupTankInfo>("PopupTankInfo");
    registry.Register<ScienceElement>("ScienceElement");
    registry.Register<PopupScience>("PopupScience");
}
