/*
 * Shows an item's icon and amount, such as "x15", and keeps a copy of the balance. The icon
 * depends on the amount too, so a new total needs a full Initialize.
 */
#include "UI/Popup/ClaimItems/UIItemDetailBase.h"

#include <fmt/format.h>

#include "UI/Popup/SmallPopupSupport.h"

void UIItemDetailBase::Initialize(const ItemBalance& itemBalance) {
    _itemBalance = itemBalance;
    if (engine::UiImage* image = icon.Get())
        image->SetSprite(smallpopups::ItemIcon(itemBalance.item, itemBalance.balance));
    if (engine::UiText* label = text.Get()) label->SetText(fmt::format("x{0}", itemBalance.balance));
}
