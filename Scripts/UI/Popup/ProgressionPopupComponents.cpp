#include "UI/Popup/ProgressionPopupComponents.h"

#include "UI/Popup/BagElements/BagItem.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/ClaimItems/UIClaimBagItemDetail.h"
#include "UI/Popup/ClaimItems/UIItemDetailBase.h"
#include "UI/Popup/ClaimItems/UIItemDetails.h"

void RegisterProgressionPopupComponents(engine::ComponentRegistry& registry) {
    registry.Register<PopupClaimItems>("PopupClaimItems");
    registry.Register<UIItemDetailBase>("UIItemDetailBase");
    registry.Register<UIItemDetails>("UIItemDetails");
    registry.Register<UIClaimBagItemDetail>("UIClaimBagItemDetail");
    registry.Register<BagItem>("BagItem");
}
