/*
 * Reads the equipment table from JSON, writes it back as text and answers questions about it. Read
 * and ToJson mirror each other: a field added to a row type has to go into both, or it is lost
 * when the table is saved and read again. The lookups and RollableQualities work on the lists as
 * read and change nothing, while AutoAdd rewrites the descriptions to match the available
 * properties.
 */
#include "Configs/EquipmentConfigs.h"

#include <algorithm>

#include "Configs/ConfigReading.h"

namespace {

// A list of plain values (numbers, or enumeration names / numbers) under `key`.
template <class T, class ReadOne>
void ReadValues(engine::JsonReader& reader, const std::string& key, std::vector<T>& out, ReadOne&& readOne) {
    // Emptied first, so values already in the list do not mix with those read.
    out.clear();
    reader.Each(key, [&](engine::JsonReader& element, size_t) {
        T value{};
        // A rejected element is left out and the later ones move up: if the middle one of three
        // fails, the list holds two values and the third sits at index 1.
        if (readOne(element, value)) out.push_back(value);
    });
}

// Accepts a property by name or by number. `out` is written only on success; each failure is
// reported through the reader and returns false, so the caller drops the element.
bool ReadProperty(engine::JsonReader& element, EEquipmentProperty& out) {
    const nlohmann::json& value = element.Value();
    if (value.is_string()) {
        if (auto parsed = FromName<EEquipmentProperty>(value.get<std::string>())) {
            out = *parsed;
            return true;
        }
        element.Fail("'" + value.get<std::string>() + "' is not a value of EEquipmentProperty");
        return false;
    }
    // A cast would accept a number that no enumeration value has, so IsDefined must agree before
    // the value is used.
    if (value.is_number_integer() && IsDefined(static_cast<EEquipmentProperty>(value.get<int32_t>()))) {
        out = static_cast<EEquipmentProperty>(value.get<int32_t>());
        return true;
    }
    element.Fail("expected the name of an EEquipmentProperty value");
    return false;
}

}  // namespace

EquipmentConfigs EquipmentConfigs::Read(engine::JsonReader& reader) {
    EquipmentConfigs t;
    ReadValues(reader, "holeLevelUnlocked", t.holeLevelUnlocked, [](engine::JsonReader& e, int32_t& v) {
        // Tested first because get<int32_t>() would quietly cut 5.5 down to 5. A level written as
        // 5.0 is refused as well, since the parser treats it as a floating-point number.
        if (!e.Value().is_number_integer()) {
            e.Fail("expected a whole number (a level)");
            return false;
        }
        v = e.Value().get<int32_t>();
        return true;
    });
    ReadValues(reader, "availableProperties", t.availableProperties, ReadProperty);
    ReadRows(reader, "upgradeList", t.upgradeList, [](engine::JsonReader& r, Upgrade& row) {
        ReadEnum(r, "property", row.property);
        r.Int("costBaseCoin", row.costBaseCoin);
        r.Float("costExtCoinPerLevelByPercent", row.costExtCoinPerLevelByPercent);
        r.Float("costExtCoinPerStarByPercent", row.costExtCoinPerStarByPercent);
        r.Int("costBasePiece", row.costBasePiece);
        r.Float("costExtPiecePerStarByPercent", row.costExtPiecePerStarByPercent);
    });
    ReadRows(reader, "upgradeCostIncreaseByQualityList", t.upgradeCostIncreaseByQualityList,
             [](engine::JsonReader& r, UpgradeCostIncreaseByQuality& row) {
                 r.Int("quality", row.quality);
                 r.Float("costIncrease", row.costIncrease);
             });
    ReadRows(reader, "qualityRandoms", t.qualityRandoms, [](engine::JsonReader& r, QualityRandom& row) {
        r.Int("quality", row.quality);
        r.Int("percent", row.percent);
    });
    ReadRows(reader, "statsList", t.statsList, [](engine::JsonReader& r, Stats& row) {
        ReadEnum(r, "property", row.property);
        r.Float("baseStatsMin", row.baseStatsMin);
        r.Float("baseStatsMax", row.baseStatsMax);
        r.Float("addStatsPerLevel", row.addStatsPerLevel);
    });
    // This spelling is the key in the file and is also used by ToJson; changing it in one place
    // alone would lose the descriptions.
    ReadRows(reader, "descriotions", t.descriotions, [](engine::JsonReader& r, Descriotion& row) {
        ReadEnum(r, "property", row.property);
        r.String("description", row.description, std::string());
    });
    return t;
}

EquipmentConfigs EquipmentConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<EquipmentConfigs>(file, errors);
}

// The outer layout is put together by hand because dump() writes either everything on one line or
// every field on its own. Here each row is dumped compactly on its own line, inside an indented
// frame.
std::string EquipmentConfigs::ToJson() const {
    auto rows = [](const auto& list, auto&& toJson) {
        std::string out = "[";
        // The comma goes before each row except the first, so none trails after the last. An empty
        // list becomes "[]" on one line.
        for (size_t i = 0; i < list.size(); ++i) out += (i ? ",\n    " : "\n    ") + toJson(list[i]).dump();
        out += list.empty() ? "]" : "\n  ]";
        return out;
    };
    nlohmann::ordered_json holes = holeLevelUnlocked;
    // Made an array explicitly: a default JSON value is null, so with no available properties the
    // file would hold "null" instead of "[]".
    nlohmann::ordered_json properties = nlohmann::ordered_json::array();
    for (EEquipmentProperty p : availableProperties) properties.push_back(EnumToJson(p));
    std::string out = "{\n";
    out += "  \"holeLevelUnlocked\": " + holes.dump() + ",\n";
    out += "  \"availableProperties\": " + properties.dump() + ",\n";
    out += "  \"upgradeList\": " +
           rows(upgradeList,
                [](const Upgrade& r) {
                    // ordered_json keeps the fields in the order they are set; the plain json type
                    // would sort them by name.
                    nlohmann::ordered_json j;
                    j["property"] = EnumToJson(r.property);
                    j["costBaseCoin"] = r.costBaseCoin;
                    j["costExtCoinPerLevelByPercent"] = r.costExtCoinPerLevelByPercent;
                    j["costExtCoinPerStarByPercent"] = r.costExtCoinPerStarByPercent;
                    j["costBasePiece"] = r.costBasePiece;
                    j["costExtPiecePerStarByPercent"] = r.costExtPiecePerStarByPercent;
                    return j;
                }) +
           ",\n";
    out += "  \"upgradeCostIncreaseByQualityList\": " +
           rows(upgradeCostIncreaseByQualityList,
                [](const UpgradeCostIncreaseByQuality& r) {
                    nlohmann::ordered_json j;
                    j["quality"] = r.quality;
                    j["costIncrease"] = r.costIncrease;
                    return j;
                }) +
           ",\n";
    out += "  \"qualityRandoms\": " +
           rows(qualityRandoms,
                [](const QualityRandom& r) {
                    nlohmann::ordered_json j;
                    j["quality"] = r.quality;
                    j["percent"] = r.percent;
                    return j;
                }) +
           ",\n";
    out += "  \"statsList\": " +
           rows(statsList,
                [](const Stats& r) {
                    nlohmann::ordered_json j;
                    j["property"] = EnumToJson(r.property);
                    j["baseStatsMin"] = r.baseStatsMin;
                    j["baseStatsMax"] = r.baseStatsMax;
                    j["addStatsPerLevel"] = r.addStatsPerLevel;
                    return j;
                }) +
           ",\n";
    // The last list ends without a comma, so a new one has to go in above it or bring the comma
    // along.
    out += "  \"descriotions\": " +
           rows(descriotions,
                [](const Descriotion& r) {
                    nlohmann::ordered_json j;
                    j["property"] = EnumToJson(r.property);
                    j["description"] = r.description;
                    return j;
                }) +
           "\n}\n";
    return out;
}

// Like the two lookups below, returns a pointer into the table's own list, which changing that
// list can leave dangling.
const EquipmentConfigs::Stats* EquipmentConfigs::FindStats(EEquipmentProperty property) const {
    for (const auto& row : statsList)
        if (row.property == property) return &row;
    return nullptr;
}

const EquipmentConfigs::Upgrade* EquipmentConfigs::FindUpgrade(EEquipmentProperty property) const {
    for (const auto& row : upgradeList)
        if (row.property == property) return &row;
    return nullptr;
}

const EquipmentConfigs::UpgradeCostIncreaseByQuality* EquipmentConfigs::FindCostIncrease(int32_t quality) const {
    for (const auto& row : upgradeCostIncreaseByQualityList)
        if (row.quality == quality) return &row;
    return nullptr;
}

// With rows of quality 1 at 60, 2 at 30, 3 at 20 and 4 at 5, the sum before each row is 0, 60, 90
// and 110. Quality 3 still counts, though only 10 of its 20 can be drawn, and quality 4 does not.
// With only the first two rows the sum ends at 90 and the fallback applies, but 1 is already
// listed and is not added again.
std::vector<int32_t> EquipmentConfigs::RollableQualities() const {
    std::vector<int32_t> out;
    // 64 bits wide, so adding up large percents does not overflow.
    int64_t sum = 0;
    for (const auto& row : qualityRandoms) {
        // A row the running sum reaches only past 100 is never drawn.
        if (row.percent > 0 && sum < 100 && std::find(out.begin(), out.end(), row.quality) == out.end())
            out.push_back(row.quality);
        // Added even when the quality is already listed, because the row still takes up its share
        // of the 100.
        sum += row.percent;
    }
    if (sum < 100 && std::find(out.begin(), out.end(), 1) == out.end()) out.push_back(1);
    return out;
}

// With A and B available and old rows B "x" and C "y", the result is A with an empty text and B
// "x". The text of C is dropped, as C is no longer available.
bool EquipmentConfigs::AutoAdd() {
    std::vector<Descriotion> rebuilt;
    for (EEquipmentProperty property : availableProperties) {
        Descriotion row;
        row.property = property;
        // When a property has several old rows, the first one's text is kept.
        for (const auto& old : descriotions)
            if (old.property == property) {
                row.description = old.description;
                break;
            }
        rebuilt.push_back(row);
    }
    // The comparison includes the order, so rows that only change places count as a change too.
    if (rebuilt == descriotions) return false;
    descriotions = std::move(rebuilt);
    return true;
}
