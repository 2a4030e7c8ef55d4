// Prices, upgrades and the sale.
#include <fmt/format.h>

#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"

namespace {
// Every tenth level is paid in pieces of the main property's kind.
constexpr int32_t kLevelsPerStar = 10;
// The sale starts from this much gold per property.
constexpr int32_t kSaleGoldPerQuality = 100;
}  // namespace

// The price of the step from the current level to the next, in gold or in pieces. The piece must
// have a main property, which both callers check first. A missing table row throws, and as Upgrade
// asks for the price before it pays, nothing has been taken by then.
ItemBalance ManagerEquipment::GetUpgradeCost(const EquipmentDetail& detail) const {
    const EEquipmentProperty main = detail.GetMainProperty().property;
    const EquipmentConfigs::Upgrade* u = config->FindUpgrade(main);
    if (!u)
        throw engine::KeyNotFoundError(
            fmt::format("Equipment table '{0}' has no upgrade row for {1}", config.name(), main));
    const EquipmentConfigs::UpgradeCostIncreaseByQuality* q = config->FindCostIncrease(detail.GetQuality());
    if (!q)
        throw engine::KeyNotFoundError(
            fmt::format("Equipment table '{0}' has no cost row for quality {1}", config.name(), detail.GetQuality()));
    const int32_t level = detail.level();
    // Level 23 gives star 2 and step 3.
    const auto star = static_cast<float>(level / kLevelsPerStar);
    const auto step = static_cast<float>(level % kLevelsPerStar);
    // Single-precision, truncated toward zero, as the prices were tuned.
    if (level < kLevelsPerStar || level % kLevelsPerStar != 0) {
        // Level 0 is a multiple of ten too, but the first condition keeps it on gold. With a base
        // of 100, 0.25 per level, 0.5 per star and a quality increase of 0.5, level 23 costs 1.5 *
        // 100 * (1 + 0.75 + 1) = 412.5, paid as 412.
        const float amount = (1.f + q->costIncrease) *
                             (static_cast<float>(u->costBaseCoin) *
                              (1.f + u->costExtCoinPerLevelByPercent * step + u->costExtCoinPerStarByPercent * star));
        return {Items::Gold, static_cast<int32_t>(amount)};
    }
    // Reached at levels 10, 20, 30 and so on. With a base of 10 pieces, 0.5 per star and a quality
    // increase of 0.5, level 20 costs 2 * 10 * 1.5 = 30 pieces.
    const float amount =
        (1.f + u->costExtPiecePerStarByPercent * star) * static_cast<float>(u->costBasePiece) * (1.f + q->costIncrease);
    return {ServiceUtils::EquipmentPropertyToItem(main), static_cast<int32_t>(amount)};
}

bool ManagerEquipment::Upgrade(const EquipmentDetail& detail) {
    // Only the id of the argument is used. The price and the new level come from the piece in the
    // bag, so a caller may pass a copy, even one with an outdated level.
    EquipmentDetail* piece = GetEquipmentById(detail.id);
    if (!piece || piece->properties.empty()) {
        engine::Log::Warning("Upgrade: no piece {0} with properties in the bag", detail.id);
        return false;
    }
    const ItemBalance cost = GetUpgradeCost(*piece);
    // SetBalance takes the change, not the new balance. When it refuses, the piece keeps its level
    // and no save is requested.
    if (!Profile().SetBalance(cost.item, -cost.balance)) return false;
    piece->SetLevel(piece->level() + 1);
    // Analytics is optional; the event carries the level already raised.
    if (ManagerAnalytics* analytics = ServiceLocator::TryGetService<ManagerAnalytics>())
        analytics->LogEvent(piece->level(), piece->GetQuality(), piece->GetMainProperty().property);
    RequestSave();
    return true;
}

std::vector<ItemBalance> ManagerEquipment::SellEquipment(const EquipmentDetail& detail) {
    auto& bag = Bag();
    auto it = std::find_if(bag.begin(), bag.end(), [&](const EquipmentDetail& p) { return p.id == detail.id; });
    // A piece already sold ends here, so selling the same id again credits nothing.
    if (it == bag.end()) {
        engine::Log::Warning("Sell: no piece {0} in the bag", detail.id);
        return {};
    }
    // Copied before the erase, which destroys the element the iterator points to.
    const EquipmentDetail piece = *it;
    bag.erase(it);

    MultipleItemBalance total;
    total.Add({Items::Gold, piece.GetQuality() * kSaleGoldPerQuality});
    EquipmentDetail clone = piece.Clone();
    // The clone climbs from level 1 to the piece's level and the price at each level on the way is
    // added: for a piece at level 4, the prices at 1, 2 and 3.
    clone.SetLevel(1);
    // A piece a damaged save left without properties had no prices: its quality's gold only.
    while (!clone.properties.empty() && clone.level() < piece.level()) {
        total.Add(GetUpgradeCost(clone));
        clone.SetLevel(clone.level() + 1);
    }
    std::vector<ItemBalance> refund;
    for (const ItemBalance& entry : total.data) {
        // Each entry is halved, the starting gold included, and an odd unit is lost: 305 gives
        // 152. A piece of quality 3 that adds no upgrade prices brings 300 / 2 = 150 gold.
        const ItemBalance half{entry.item, entry.balance / 2};
        Profile().SetBalance(half.item, half.balance);
        refund.push_back(half);
    }
    RequestSave();
    return refund;
}
