/*
 * Reads the equipment wheel's rows, one per spin mode, and tells which item a spin costs. The
 * price is fixed in CostItem and does not come from the file. ValidateLuckyWheelConfigs asks
 * GetConfig for each mode, so it judges exactly the row that lookup returns; a second row for the
 * same mode goes unnoticed.
 */
#include "Configs/LuckyWheelConfigs.h"

#include <fmt/format.h>

#include "Configs/ConfigReading.h"
#include "engine/Core/Errors.h"

LuckyWheelConfigs LuckyWheelConfigs::Read(engine::JsonReader& reader) {
    LuckyWheelConfigs t;
    ReadRows(reader, "configs", t.configs, [](engine::JsonReader& r, Data& row) {
        ReadEnum(r, "mode", row.mode);
        r.String("description", row.description);
        r.Int("balanceMin", row.balanceMin, 0);
        r.Int("balanceMax", row.balanceMax, 0);
        r.Int("qualityMin", row.qualityMin, 0);
        r.Int("qualityMax", row.qualityMax, 0);
    });
    return t;
}

LuckyWheelConfigs LuckyWheelConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<LuckyWheelConfigs>(file, errors);
}

std::optional<LuckyWheelConfigs::Data> LuckyWheelConfigs::GetConfig(ESpinMode mode) const {
    for (const Data& row : configs)
        if (row.mode == mode) return row;
    return std::nullopt;
}

Items LuckyWheelConfigs::CostItem(ESpinMode mode) {
    // There is no default case, so a value outside the two modes, such as one cast from an
    // integer, falls through to the throw.
    switch (mode) {
        case ESpinMode::RandomEquipment:
            return Items::SpinEquipment;
        case ESpinMode::RandomPiece:
            return Items::SpinPieceOfEquipment;
    }
    throw engine::ArgumentOutOfRangeError("mode", static_cast<int>(mode));
}

std::vector<std::string> ValidateLuckyWheelConfigs(const LuckyWheelConfigs& t, const std::string& file) {
    std::vector<std::string> out;
    // Walking the enum instead of the rows is what reveals a mode without a row.
    for (ESpinMode mode : AllValues<ESpinMode>()) {
        const auto row = t.GetConfig(mode);
        const std::string entry = fmt::format("configs[{0}]", mode);
        if (!row) {
            out.push_back(fmt::format("{0}: configs: no row for {1}, whose wheel shows its description", file, mode));
            continue;
        }
        if (row->description.empty()) out.push_back(fmt::format("{0}: {1}: no description", file, entry));
        // Only RandomPiece has its amounts checked: 2..10 passes, while 0..5 and 3..2 are
        // reported. Equal bounds are fine and give a fixed amount.
        if (mode == ESpinMode::RandomPiece && (row->balanceMin < 1 || row->balanceMax < row->balanceMin))
            out.push_back(fmt::format("{0}: {1}: pays {2}..{3} pieces; at least one, and max not below min", file,
                                      entry, row->balanceMin, row->balanceMax));
    }
    return out;
}
