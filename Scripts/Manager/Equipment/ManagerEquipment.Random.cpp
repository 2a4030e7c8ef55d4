// New pieces and their rolls, all through the game's one random generator.
#include <fmt/format.h>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/Equipment/ManagerEquipment.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

// The result is a copy of what went into the bag; to change the stored piece, look it up by its
// id. The GetNewEquipment overloads only build a piece and leave the bag alone.
EquipmentDetail ManagerEquipment::CollectARandomEquipment() {
    EquipmentDetail piece = GetNewEquipment();
    Bag().push_back(piece);
    RequestSave();
    return piece;
}

// Adds up the percentages in table order until they reach r. With rows of 60, 30 and 10, a roll of
// 60 takes the first row, 61 the second and 91 the third. If the rows add up to less than r, the
// quality is 1.
int32_t ManagerEquipment::QualityFor(int32_t r) const {
    int32_t sum = 0;
    for (const auto& row : config->qualityRandoms) {
        sum += row.percent;
        if (sum >= r) return row.quality;
    }
    return 1;
}

EquipmentDetail ManagerEquipment::GetNewEquipment() {
    // The upper bound of a whole-number Range is exclusive, so this rolls 1 to 100.
    const int32_t r = engine::Engine::Get().random().Range(1, 101);
    return GetNewEquipment(QualityFor(r));
}

EquipmentDetail ManagerEquipment::GetNewEquipment(int32_t quality) {
    EquipmentDetail piece(Profile().data.uniqueEquipmentId());
    // The quality is the number of properties. The list is empty only on the first pass, so the
    // first property becomes the main one. Kinds are rolled independently and can repeat; a
    // quality of 0 or less leaves the piece without properties.
    for (int32_t i = 0; i < quality; ++i)
        piece.properties.push_back(GetNewEquipmentProperty(GetRandEEquipmentProperty(), piece.properties.empty()));
    std::string text = fmt::format("Quality: {0}\n", quality);
    for (size_t i = 0; i < piece.properties.size(); ++i) {
        const EquipmentProperty& p = piece.properties[i];
        text += fmt::format("\n{0}: {1} : {2} {3}", p.property, p.baseStats, p.addStatsPerLevel, i == 0 ? "main" : "");
    }
    engine::Log::Info("Created id = {0} {1}", piece.id, text);
    return piece;
}

EquipmentDetail ManagerEquipment::GetNewEquipment(int32_t quality, EEquipmentProperty main) {
    // A complete piece is rolled first and its main property then replaced, so the discarded one
    // has still used up rolls of the shared generator.
    EquipmentDetail piece = GetNewEquipment(quality);
    if (!piece.properties.empty()) piece.SetMainProperty(GetNewEquipmentProperty(main, true));
    return piece;
}

EEquipmentProperty ManagerEquipment::GetRandEEquipmentProperty() {
    const auto& list = config->availableProperties;
    if (list.empty())
        throw engine::KeyNotFoundError(fmt::format("Equipment table '{0}' has no available property", config.name()));
    // Range excludes its upper bound, so the size itself is never used as an index.
    return list[static_cast<size_t>(engine::Engine::Get().random().Range(0, static_cast<int32_t>(list.size())))];
}

EquipmentProperty ManagerEquipment::GetNewEquipmentProperty(EEquipmentProperty property, bool mainProperty) {
    const EquipmentConfigs::Stats* row = config->FindStats(property);
    if (!row)
        throw engine::KeyNotFoundError(
            fmt::format("Equipment table '{0}' has no stats row for {1}", config.name(), property));
    EquipmentProperty p;
    p.property = property;
    // A secondary property grows at half speed: 4 per level in the table becomes 2.
    p.addStatsPerLevel = row->addStatsPerLevel * (mainProperty ? 1.f : 0.5f);
    auto& random = engine::Engine::Get().random();
    // The minimum alone decides the kind of roll. Below 1 the stat is a fraction and is rolled as
    // a real number; otherwise both bounds are cut to whole numbers, and a row from 5 to 10 gives
    // 5 to 9.
    if (row->baseStatsMin < 1.f) {
        p.baseStats = random.Range(row->baseStatsMin, row->baseStatsMax);
    } else {
        const auto min = static_cast<int32_t>(row->baseStatsMin);
        const auto max = static_cast<int32_t>(row->baseStatsMax);
        // A row whose whole-number range is empty gives its minimum (the content check names it).
        p.baseStats = static_cast<float>(max > min ? random.Range(min, max) : min);
    }
    p.level = 0;
    return p;
}

ItemBalance ManagerEquipment::CollectRandomPieces(int32_t min, int32_t max) {
    // The + 1 makes max itself possible: 3 and 5 give 3, 4 or 5. Reversed bounds give min without
    // a roll.
    const int32_t amount = max >= min ? engine::Engine::Get().random().Range(min, max + 1) : min;
    // The kind is drawn from the available properties, so pieces come only for kinds that new
    // equipment can have.
    const ItemBalance pieces{ServiceUtils::EquipmentPropertyToItem(GetRandEEquipmentProperty()), amount};
    Profile().SetBalance(pieces.item, pieces.balance);
    RequestSave();
    return pieces;
}
