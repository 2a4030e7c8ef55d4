/*
 * Takes the price first and, only if that is accepted, grants the goods, requests one save for the
 * whole purchase and reports success.
 */
#include "Manager/Shop/ManagerShop.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

void ManagerShop::Buy(const ItemBalance& currency, const std::vector<ItemBalance>& commodity,
                      const std::function<void()>& callbackSuccessful, const std::function<void()>& callbackFailed) {
    auto* userData = ServiceLocator::GetService<ManagerUserData>();
    // A negative amount pays and the positive ones below grant. A false result ends the purchase
    // before any item is granted or a save is requested.
    if (!userData->SetBalance(currency.item, -currency.balance)) {
        if (callbackFailed) callbackFailed();
        return;
    }
    engine::Log::Info("Buy soft currency and get:");
    for (const auto& c : commodity) {
        engine::Log::Info("Item {0}: {1}", ToName(c.item), c.balance);
        userData->SetBalance(c.item, c.balance);
    }
    // A purchase is worth keeping even if the game dies before the next loss of focus.
    userData->RequestSave();
    if (callbackSuccessful) callbackSuccessful();
}
