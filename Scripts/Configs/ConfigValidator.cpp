/*
 * Checks the authored tables of an assets folder and collects what it finds as errors and
 * warnings. ValidateConfigs makes a validator, AddShippedConfigChecks registers named checks, and
 * Run calls them in that order, with one report for them all. A typical check fetches its table,
 * stops if there is none, looks for ids that must have a row, then for duplicates, then goes
 * through the rows. Tables, the template index and parsed templates are loaded on first need and
 * kept in the validator, so checks can look into each other's tables without reading files twice.
 */
#include "Configs/ConfigValidator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "Configs/AudioConfigs.h"
#include "Configs/DropItemConfigs.h"
#include "Configs/EnemyRewardConfigs.h"
#include "Configs/GamePlayConfigs.h"
#include "Configs/MapConfig.h"
#include "Configs/MapCheck.h"
#include "Configs/PrefabConfigs.h"
#include "Configs/ResourceConfigs.h"
#include "Configs/EquipmentConfigs.h"
#include "Configs/ScienceConfigs.h"
#include "Configs/TowerConfigs.h"
#include "Configs/TutorialConfigs.h"
#include "SubModule/DefineClasses.h"

// ---------------------------------------------------------------------------------------------
// Report

void ConfigReport::Error(std::string text) { issues_.push_back({ConfigSeverity::Error, std::move(text)}); }
void ConfigReport::Warning(std::string text) { issues_.push_back({ConfigSeverity::Warning, std::move(text)}); }

// Joins the parts as `file: entry: message`, the shape Load also uses for its `(root)` lines, so
// an author can find the row from the text alone.
void ConfigReport::Error(const std::string& file, const std::string& entry, const std::string& message) {
    Error(file + ": " + entry + ": " + message);
}

void ConfigReport::Warning(const std::string& file, const std::string& entry, const std::string& message) {
    Warning(file + ": " + entry + ": " + message);
}

std::vector<std::string> ConfigReport::Errors() const {
    std::vector<std::string> out;
    for (const auto& issue : issues_)
        if (issue.severity == ConfigSeverity::Error) out.push_back(issue.text);
    return out;
}

std::vector<std::string> ConfigReport::Warnings() const {
    std::vector<std::string> out;
    for (const auto& issue : issues_)
        if (issue.severity == ConfigSeverity::Warning) out.push_back(issue.text);
    return out;
}

bool ConfigReport::Ok() const {
    return std::none_of(issues_.begin(), issues_.end(),
                        [](const ConfigIssue& issue) { return issue.severity == ConfigSeverity::Error; });
}

std::string ConfigReport::ToString() const {
    std::string out;
    for (const auto& issue : issues_)
        out += (issue.severity == ConfigSeverity::Error ? "error: " : "warning: ") + issue.text + "\n";
    return out;
}

// ---------------------------------------------------------------------------------------------
// Validator

ConfigValidator::ConfigValidator(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

void ConfigValidator::AddCheck(std::string name, Check check) {
    checks_.emplace_back(std::move(name), std::move(check));
}

std::vector<std::string> ConfigValidator::CheckNames() const {
    std::vector<std::string> out;
    for (const auto& [name, check] : checks_) out.push_back(name);
    return out;
}

// Starts from an empty report. A check that throws a std::exception adds one error and the loop
// goes on, so the later checks still run; what the failed check had already reported stays.
ConfigReport ConfigValidator::Run() {
    report_ = ConfigReport();
    for (auto& [name, check] : checks_) {
        try {
            check(*this);
        } catch (const std::exception& e) {
            report_.Error(fmt::format("check {0} stopped: {1}", name, e.what()));
        }
    }
    return report_;
}

// Returns the table of `type`, reading it on the first request and taking it from `tables_`
// afterwards. The type alone is the key, so `relativeFile` and `read` matter only the first time.
// The result is null when the file cannot be opened or is not JSON; otherwise it is whatever
// `read` made, even if some rows had problems. The pointer belongs to the validator and must not
// outlive it.
const void* ConfigValidator::Load(std::type_index type, const std::string& relativeFile, bool own, const ReadFn& read) {
    auto it = tables_.find(type);
    if (it == tables_.end()) {
        Table entry;
        const auto path = assetsDir_ / relativeFile;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            entry.errors.push_back(relativeFile + ": (root): missing; the game cannot read this table");
        } else {
            std::stringstream text;
            text << in.rdbuf();
            // With `false` as the third argument nlohmann returns a discarded value for bad text
            // instead of throwing, so bad JSON becomes one error of this table rather than ending
            // the check.
            auto json = nlohmann::json::parse(text.str(), nullptr, false);
            if (json.is_discarded()) {
                entry.errors.push_back(relativeFile + ": (root): not valid JSON");
            } else {
                engine::JsonReader reader(relativeFile, std::move(json));
                entry.table = read(reader);
                // Errors are stored, not reported at once, because the first request may come from
                // a check that does not own the table.
                entry.errors = reader.Errors();
            }
        }
        it = tables_.emplace(type, std::move(entry)).first;
    }
    // Reported once, at the first owning request. The DropItemConfigs check, for example, runs
    // before PrefabConfigs and may be the one that loads the prefab table; its problems then wait
    // here until the PrefabConfigs check asks as owner.
    if (own && !it->second.reported) {
        it->second.reported = true;
        for (const auto& e : it->second.errors) report_.Error(e);
    }
    return it->second.table.get();
}

void ConfigValidator::IndexTemplates() {
    if (templates_) return;
    // Filled in before the folder is tested: with no templates folder the index exists but is
    // empty, names are simply not found, and the disk is not searched again.
    templates_.emplace();
    std::error_code ec;
    const auto folder = assetsDir_ / "templates";
    if (!std::filesystem::is_directory(folder, ec)) return;
    // The same rule as the template library: every .json file below, named by its stem.
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // emplace keeps the first path for a stem. Two files with one stem in different subfolders
        // compete for the name, and the order of the directory walk is unspecified, so stems need
        // to be unique.
        templates_->emplace(entry.path().stem().string(), entry.path());
    }
}

bool ConfigValidator::TemplateExists(const std::string& name) {
    IndexTemplates();
    return templates_->count(name) != 0;
}

// Null means either that no template has this name or that its file could not be read or parsed;
// TemplateExists tells the two apart. The pointer is into `templateJson_` and must not outlive the
// validator.
const nlohmann::json* ConfigValidator::TemplateJson(const std::string& name) {
    IndexTemplates();
    auto file = templates_->find(name);
    if (file == templates_->end()) return nullptr;
    auto it = templateJson_.find(name);
    if (it == templateJson_.end()) {
        std::optional<nlohmann::json> parsed;
        std::ifstream in(file->second, std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            auto json = nlohmann::json::parse(text.str(), nullptr, false);
            if (!json.is_discarded()) parsed = std::move(json);
        }
        // An empty optional is cached too, so a broken template is read and parsed only once.
        it = templateJson_.emplace(name, std::move(parsed)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// The error_code form does not throw: a path that cannot be examined, like a directory, counts as
// absent.
bool ConfigValidator::AssetExists(const std::string& relativePath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(assetsDir_ / relativePath, ec);
}

// ---------------------------------------------------------------------------------------------
// What the game relies on

namespace {

// Both ends are included, and only values listed by AllValues are returned, so gaps in the
// numbering produce nothing. An id added between two bounds joins each list built from that range;
// one added outside must be put in by hand.
template <NamedEnum E>
std::vector<E> Range(E first, E last) {
    std::vector<E> out;
    for (E value : AllValues<E>())
        if (ToInt(value) >= ToInt(first) && ToInt(value) <= ToInt(last)) out.push_back(value);
    return out;
}

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Enemy-side tanks that can be destroyed: each needs a reward.
std::vector<GameEntityId> DestroyableEnemies() {
    // CheckEnemyRewardConfigs demands a reward for each of these and warns about rewards for other
    // ids, so this list drives both directions of that check.
    auto out = Range(GameEntityId::TankEnemy1, GameEntityId::TankEnemySupportUnit);
    Append(out, Range(GameEntityId::TankEnemy1Big, GameEntityId::TankEnemy4Big));
    Append(out, Range(GameEntityId::Alien1, GameEntityId::Alien10));
    return out;
}

// Every tank the battlefield creates from a tank template.
std::vector<GameEntityId> SpawnedTanks() {
    // Contains the destroyable enemies as well, so a new enemy type needs both a tank template and
    // a reward.
    auto out = Range(GameEntityId::TankAlly1, GameEntityId::TankAlly3);
    Append(out, DestroyableEnemies());
    return out;
}

// The other objects the battlefield creates by entity id.
const std::vector<GameEntityId>& SpawnedObjects() {
    static const std::vector<GameEntityId> out = {GameEntityId::SpawnDetech,         GameEntityId::Headquarters,
                                                  GameEntityId::Ambulance,           GameEntityId::TankBooster,
                                                  GameEntityId::TankArmor,           GameEntityId::HomeArmor,
                                                  GameEntityId::ParticleRegenHealth, GameEntityId::ParticleStarUp};
    return out;
}

// Wider than SpawnedTanks by one id: TankBooster is demanded of otherPrefabs, but a tankPrefabs
// row for it draws no warning either.
bool IsTankId(GameEntityId id) { return Contains(SpawnedTanks(), id) || id == GameEntityId::TankBooster; }

bool IsMarker(GameEntityId id) {
    // NotSet is treated as a marker too, so a tankPrefabs row for it is an error instead of a mere
    // warning.
    return id == GameEntityId::NotSet || id == GameEntityId::TankAllyEnd || id == GameEntityId::TankEnemyEnd ||
           id == GameEntityId::TankEnemyBigEnd || id == GameEntityId::AlienEnd;
}

bool IsMarker(Items item) { return item == Items::ItemEndIndexForRandom || item == Items::AlienEnd; }

// What a pickup can be: anything else makes the pickup module fail when it is touched.
bool IsPickup(Items item) {
    switch (item) {
        case Items::Gold:
        case Items::RedGem:
        case Items::BlueGem:
        case Items::Ad:
        case Items::CollectItem:
        case Items::SpinEquipment:
        case Items::SpinPieceOfEquipment:
            return true;
        default:
            // The boosters are tested as a numeric block, both ends included, so a new booster
            // numbered inside it becomes a pickup without a change here.
            return ToInt(item) >= ToInt(Items::ItemShieldTank) && ToInt(item) <= ToInt(Items::ItemLife);
    }
}

// Items the level drops by its own rules, whatever the random table says: the boss shower's
// gems and spin, the spin of every hundredth kill, the mission item, the star, and every
// booster (any booster the player holds can be chosen before a level).
std::vector<Items> ItemsDroppedByRules() {
    // Each item here must also pass IsPickup: CheckPrefabConfigs demands a template for it and
    // refuses a row that is no pickup, so an item failing IsPickup could never satisfy both.
    std::vector<Items> out = {Items::BlueGem, Items::SpinEquipment, Items::CollectItem};
    Append(out, Range(Items::ItemShieldTank, Items::ItemLife));
    return out;
}

// Items the UI shows a picture of: balances, boosters, pieces, spins and level targets.
std::vector<Items> ItemsWithPictures() {
    std::vector<Items> out = {Items::Gold,  Items::RedGem, Items::BlueGem, Items::SkipAd,
                              Items::Tank1, Items::Tank2,  Items::Tank3};
    Append(out, Range(Items::Enemy1, Items::EnemySupport));
    out.push_back(Items::CollectItem);
    Append(out, Range(Items::TankEnemy1Big, Items::TankEnemy4Big));
    Append(out, Range(Items::ItemShieldTank, Items::ItemLife));
    Append(out, Range(Items::PieceEquipmentDamageIncrease, Items::PieceEquipmentReducedDamageByPercent));
    out.push_back(Items::SpinEquipment);
    out.push_back(Items::SpinPieceOfEquipment);
    out.push_back(Items::Headquarters);
    out.push_back(Items::Ambulance);
    Append(out, Range(Items::Alien1, Items::Alien10));
    return out;
}

bool IsCurrency(Items item) { return item == Items::Gold || item == Items::RedGem || item == Items::BlueGem; }

// The first classic levels (0 to 10 won) play the map of their own number.
constexpr size_t kMinimumMaps = 11;

// The id a template's own components claim for `field` ("tankId", "item"), if any: the field
// of any component on the template's root object, by number or by name.
template <NamedEnum E>
std::optional<E> TemplateClaims(const nlohmann::json* templateJson, const std::string& field) {
    // A null pointer is accepted, so the result of TemplateJson can be passed straight in; a
    // missing or broken template claims nothing.
    if (!templateJson || !templateJson->is_object() || !templateJson->contains("components")) return std::nullopt;
    const auto& components = (*templateJson)["components"];
    if (!components.is_array()) return std::nullopt;
    // The first component with a usable `field` decides. A name that is not a value of E is passed
    // over and the search goes on with the next component.
    for (const auto& component : components) {
        if (!component.is_object() || !component.contains("fields") || !component["fields"].is_object()) continue;
        const auto& fields = component["fields"];
        if (!fields.contains(field)) continue;
        const auto& value = fields[field];
        if (value.is_number_integer()) return static_cast<E>(value.get<int32_t>());
        if (value.is_string())
            if (auto parsed = FromName<E>(value.get<std::string>())) return parsed;
    }
    return std::nullopt;
}

// Reports a template name that does not exist (yet) as a warning.
void CheckTemplate(ConfigValidator& v, const std::string& file, const std::string& entry, const std::string& name) {
    if (!v.TemplateExists(name))
        v.Report().Warning(file, entry, fmt::format("template '{0}' does not exist yet", name));
}

void CheckSprite(ConfigValidator& v, const std::string& file, const std::string& entry, const std::string& sprite) {
    if (!v.AssetExists(sprite))
        v.Report().Warning(file, entry, fmt::format("picture '{0}' does not exist yet", sprite));
}

// Rows of different types are compared through the text `keyOf` makes of them, which also names
// the entry in the message. Each repeat after the first is reported: keys A, B, A, A give two
// errors for A.
template <class Row, class Key>
void CheckDuplicates(ConfigValidator& v, const std::string& file, const std::string& list, const std::vector<Row>& rows,
                     Key&& keyOf, const std::string& what = "row") {
    std::vector<std::string> seen;
    for (const auto& row : rows) {
        const std::string key = keyOf(row);
        if (Contains(seen, key))
            v.Report().Error(file, fmt::format("{0}[{1}]", list, key),
                             fmt::format("a second {0} for {1}; only the first is ever used", what, key));
        else
            seen.push_back(key);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PrefabConfigs

void CheckPrefabConfigs(ConfigValidator& v) {
    const std::string file = PrefabConfigs::kDefaultFile;
    const PrefabConfigs* t = v.Own<PrefabConfigs>();
    // A null table means the file could not be loaded. That error is already in the report, so the
    // check just ends. With a table, the work goes both ways: ids the game creates must have a
    // row, then each row must make sense for its id.
    if (!t) return;
    auto& report = v.Report();

    for (GameEntityId id : SpawnedTanks()) {
        bool found = std::any_of(t->tankPrefabs.begin(), t->tankPrefabs.end(),
                                 [id](const TankPrefab& row) { return row.tankId == id; });
        if (!found) report.Error(file, "tankPrefabs", fmt::format("no tank template for {0}", id));
    }
    for (GameEntityId id : SpawnedObjects())
        if (!t->FindPrefabName(id)) report.Error(file, "otherPrefabs", fmt::format("no template for {0}", id));
    for (Items item : ItemsDroppedByRules())
        if (!t->FindPrefabName(item))
            report.Error(file, "itemPrefabs", fmt::format("no pickup template for {0}, which levels drop", item));

    CheckDuplicates(v, file, "tankPrefabs", t->tankPrefabs, [](const TankPrefab& r) { return ToName(r.tankId); });
    CheckDuplicates(v, file, "otherPrefabs", t->otherPrefabs,
                    [](const PrefabData& r) { return ToName(r.gameEntityId); });
    CheckDuplicates(v, file, "itemPrefabs", t->itemPrefabs, [](const ItemPrefab& r) { return ToName(r.item); });

    for (const auto& row : t->tankPrefabs) {
        const std::string entry = fmt::format("tankPrefabs[{0}]", row.tankId);
        // The marker test comes first so that NotSet or an end marker gets the one error and not
        // the tank warning as well.
        if (IsMarker(row.tankId))
            report.Error(file, entry, "a range marker is not an object");
        else if (!IsTankId(row.tankId))
            report.Warning(file, entry, fmt::format("{0} is not a tank", row.tankId));
        CheckTemplate(v, file, entry, row.prefab);
        // Catches a template filed under the wrong id, such as a row for TankAlly1 naming a
        // template whose component says TankAlly3. A template with no `tankId`, or one that cannot
        // be read, is not judged.
        if (auto claimed = TemplateClaims<GameEntityId>(v.TemplateJson(row.prefab), "tankId");
            claimed && *claimed != row.tankId)
            report.Error(file, entry, fmt::format("template '{0}' is the tank {1}", row.prefab, *claimed));
    }
    for (const auto& row : t->otherPrefabs) {
        const std::string entry = fmt::format("otherPrefabs[{0}]", row.gameEntityId);
        if (IsMarker(row.gameEntityId)) report.Error(file, entry, "a range marker is not an object");
        CheckTemplate(v, file, entry, row.prefab);
    }
    for (const auto& row : t->itemPrefabs) {
        const std::string entry = fmt::format("itemPrefabs[{0}]", row.item);
        if (!IsPickup(row.item))
            report.Error(file, entry, fmt::format("{0} cannot be a pickup; taking it would stop the level", row.item));
        CheckTemplate(v, file, entry, row.prefab);
        if (auto claimed = TemplateClaims<Items>(v.TemplateJson(row.prefab), "item"); claimed && *claimed != row.item)
            report.Error(file, entry, fmt::format("template '{0}' is the pickup {1}", row.prefab, *claimed));
    }

    // Maps are played by position, 0 to 10, which makes 11 entries; with 10 the last of these
    // levels has no map. More are allowed.
    if (t->maps.size() < kMinimumMaps)
        report.Error(file, "maps",
                     fmt::format("{0} maps; the first classic levels play maps 0 to 10, so at least {1} are needed",
                                 t->maps.size(), kMinimumMaps));
    for (size_t i = 0; i < t->maps.size(); ++i) CheckTemplate(v, file, fmt::format("maps[{0}]", i), t->maps[i]);
    CheckDuplicates(
        v, file, "popups", t->popups, [](const std::string& name) { return name; }, "entry");
    for (size_t i = 0; i < t->popups.size(); ++i) CheckTemplate(v, file, fmt::format("popups[{0}]", i), t->popups[i]);
}

// ---------------------------------------------------------------------------------------------
// ResourceConfigs

void CheckResourceConfigs(ConfigValidator& v) {
    const std::string file = ResourceConfigs::kDefaultFile;
    const ResourceConfigs* t = v.Own<ResourceConfigs>();
    if (!t) return;
    auto& report = v.Report();

    for (Items item : ItemsWithPictures()) {
        bool found = std::any_of(t->listImageData.begin(), t->listImageData.end(),
                                 [item](const ImageData& row) { return row.item == item; });
        if (!found) report.Warning(file, "listImageData", fmt::format("no picture for {0}; the UI shows none", item));
    }
    // Rows of one item must grow: a row not above the one before it is never chosen.
    std::map<Items, int32_t> highest;
    // `highest` holds the largest amount covered so far for each item. Limits 10, 100, 50 for one
    // item leave 10 and 100 alone and report 50, because the row up to 100 already covers it; the
    // maximum then stays 100 for the next row.
    for (const auto& row : t->listImageData) {
        const std::string entry = fmt::format("listImageData[{0} up to {1}]", row.item, row.maxBalance);
        if (IsMarker(row.item)) report.Error(file, entry, "a range marker is not an item");
        // `first` is true when the item is new. That row is stored as the starting limit and must
        // not be compared with itself, or its equal value would be reported.
        auto [it, first] = highest.try_emplace(row.item, row.maxBalance);
        if (!first && row.maxBalance <= it->second)
            report.Error(
                file, entry,
                fmt::format("never chosen: an earlier {0} row already covers amounts up to {1}", row.item, it->second));
        it->second = std::max(it->second, row.maxBalance);
        if (row.maxBalance < 1) report.Warning(file, entry, "covers no positive amount");
        CheckSprite(v, file, entry, row.sprite);
    }

    for (EEquipmentProperty key :
         Range(EEquipmentProperty::DamageIncrease, EEquipmentProperty::ReducedDamageByPercent)) {
        bool found = std::any_of(t->listImageEquipmentData.begin(), t->listImageEquipmentData.end(),
                                 [key](const ImageEquipmentData& row) { return row.key == key; });
        if (!found) report.Warning(file, "listImageEquipmentData", fmt::format("no icon for {0}", key));
    }
    CheckDuplicates(v, file, "listImageEquipmentData", t->listImageEquipmentData,
                    [](const ImageEquipmentData& r) { return ToName(r.key); });
    for (const auto& row : t->listImageEquipmentData) {
        const std::string entry = fmt::format("listImageEquipmentData[{0}]", row.key);
        if (row.key == EEquipmentProperty::Unknown) report.Warning(file, entry, "no piece has the Unknown property");
        CheckSprite(v, file, entry, row.sprite);
        CheckSprite(v, file, entry, row.spriteWithGlow);
    }

    CheckDuplicates(v, file, "listImageEquipmentHole", t->listImageEquipmentHole,
                    [](const ImageEquipmentHole& r) { return fmt::format("quality {0}", r.quality); });
    // The highest quality that has a row sets how far the gap search below goes. Rows for 1 and 3
    // give 3, so 1 and 2 are looked for and 2 is reported. The top value itself needs no search,
    // and an empty list leaves 0 and skips the loop.
    int32_t maxQuality = 0;
    for (const auto& row : t->listImageEquipmentHole) {
        const std::string entry = fmt::format("listImageEquipmentHole[quality {0}]", row.quality);
        if (row.quality < 1) report.Error(file, entry, "a piece has at least one property, so quality starts at 1");
        maxQuality = std::max(maxQuality, row.quality);
        CheckSprite(v, file, entry, row.sprite);
        CheckSprite(v, file, entry, row.pieceSprite);
    }
    for (int32_t quality = 1; quality < maxQuality; ++quality) {
        bool found = std::any_of(t->listImageEquipmentHole.begin(), t->listImageEquipmentHole.end(),
                                 [quality](const ImageEquipmentHole& row) { return row.quality == quality; });
        if (!found) report.Warning(file, "listImageEquipmentHole", fmt::format("no frame for quality {0}", quality));
    }
}

// ---------------------------------------------------------------------------------------------
// DropItemConfigs

void CheckDropItemConfigs(ConfigValidator& v) {
    const std::string file = DropItemConfigs::kDefaultFile;
    const DropItemConfigs* t = v.Own<DropItemConfigs>();
    if (!t) return;
    auto& report = v.Report();
    // Only looked at, not owned, so its own problems are not reported from here. It can be null;
    // the template test is then skipped, while the pickup test still applies.
    const PrefabConfigs* prefabs = v.Peek<PrefabConfigs>();

    // Sum of the positive weights only. A negative row has its own error and must not hide an
    // overshoot: 60, 50 and -20 count as 110, not 90. The comparison below allows 0.001 for float
    // rounding, the message rounds to two decimals, and a sum under 100 is not reported.
    float total = 0.f;
    for (size_t i = 0; i < t->data.size(); ++i) {
        const DropData& row = t->data[i];
        const std::string entry = fmt::format("data[{0}] ({1})", i, row.item);
        if (row.percent < 0.f)
            report.Error(file, entry, fmt::format("percent is {0}; a weight cannot be negative", row.percent));
        if (row.percent == 0.f) report.Warning(file, entry, "percent is 0; this row never drops");
        if (row.balance < 1)
            report.Error(file, entry, fmt::format("balance is {0}; a drop is at least one pickup", row.balance));
        if (!IsPickup(row.item))
            report.Error(file, entry, fmt::format("{0} cannot be a pickup; taking it would stop the level", row.item));
        else if (prefabs && !prefabs->FindPrefabName(row.item))
            report.Error(file, entry,
                         fmt::format("{0} has no pickup template in {1}", row.item, PrefabConfigs::kDefaultFile));
        if (row.percent > 0.f) total += row.percent;
    }
    // The walk stops at 100 %: whatever lies beyond can never be drawn.
    if (total > 100.f + 1e-3f)
        report.Error(
            file, "data",
            fmt::format("percents add up to {0}; rows past 100 % can never drop", std::round(total * 100.f) / 100.f));
}

// ---------------------------------------------------------------------------------------------
// EnemyRewardConfigs

void CheckEnemyRewardConfigs(ConfigValidator& v) {
    const std::string file = EnemyRewardConfigs::kDefaultFile;
    const EnemyRewardConfigs* t = v.Own<EnemyRewardConfigs>();
    if (!t) return;
    auto& report = v.Report();

    // Checked both ways: a destroyable enemy without a reward is an error, while a reward for
    // another id is merely unused and becomes a warning further down.
    for (GameEntityId id : DestroyableEnemies())
        if (!t->Find(id))
            report.Error(file, "configs",
                         fmt::format("no reward for {0}; every enemy-side type that can be destroyed needs one", id));
    CheckDuplicates(
        v, file, "configs", t->configs, [](const EnemyRewardConfig& r) { return ToName(r.tankId); }, "reward");
    for (const auto& row : t->configs) {
        const std::string entry = fmt::format("configs[{0}]", row.tankId);
        if (!Contains(DestroyableEnemies(), row.tankId))
            report.Warning(file, entry,
                           fmt::format("{0} is not an enemy-side tank; this reward is never paid", row.tankId));
        if (row.itemBalance.balance < 0)
            report.Error(file, entry,
                         fmt::format("reward is {0} {1}; a reward cannot take from the player", row.itemBalance.balance,
                                     row.itemBalance.item));
        else if (row.itemBalance.balance == 0)
            report.Warning(file, entry, "reward is 0");
        if (IsMarker(row.itemBalance.item)) report.Error(file, entry, "a range marker is not an item");
    }
}

// ---------------------------------------------------------------------------------------------
// TowerConfigs

void CheckTowerConfigs(ConfigValidator& v) {
    const std::string file = TowerConfigs::kDefaultFile;
    const TowerConfigs* t = v.Own<TowerConfigs>();
    if (!t) return;
    auto& report = v.Report();

    for (Items tower : TowerConfigs::kTowers)
        if (!t->Find(tower)) report.Error(file, "data", fmt::format("no row for {0}", tower));
    // Tower and level together make the key, because one tower can have a row for each of its
    // levels.
    CheckDuplicates(v, file, "data", t->data,
                    [](const TowerData& r) { return fmt::format("{0} level {1}", r.eTowerId, r.level); });
    // Maps a position to the tower that used it first. Several levels of one tower share its
    // position without a remark; a different tower on the same position gets the warning, which
    // names the first one.
    std::map<int32_t, Items> positions;
    for (const auto& row : t->data) {
        const std::string entry = fmt::format("data[{0} level {1}]", row.eTowerId, row.level);
        if (!TowerConfigs::IsTower(row.eTowerId))
            report.Error(file, entry, fmt::format("{0} is not a tower", row.eTowerId));
        if (row.level < 0) report.Error(file, entry, fmt::format("level is {0}; levels start at 0", row.level));
        const std::pair<const char*, const ItemBalance*> prices[] = {{"activeCost", &row.activeCost},
                                                                     {"upgradeCost", &row.upgradeCost}};
        for (const auto& [name, price] : prices)
            if (price->balance < 0)
                report.Error(file, entry,
                             fmt::format("{0} is {1}; a price must not be negative", name, price->balance));
        if (row.reward.balance < 1)
            report.Error(file, entry, fmt::format("reward is {0}; a claim yields at least 1", row.reward.balance));
        // Written as a negated comparison so that NaN is refused as well: `claimDuration <= 0`
        // would be false for it.
        if (!(row.claimDuration > 0.f))
            report.Error(file, entry,
                         fmt::format("claimDuration is {0}; it must be above 0 seconds", row.claimDuration));
        if (row.towerPositionIndex < 0)
            report.Error(file, entry, fmt::format("towerPositionIndex is {0}", row.towerPositionIndex));
        auto [it, added] = positions.emplace(row.towerPositionIndex, row.eTowerId);
        if (!added && it->second != row.eTowerId)
            report.Warning(file, entry,
                           fmt::format("stands on position {0} like {1}", row.towerPositionIndex, it->second));
    }
}

// ---------------------------------------------------------------------------------------------
// TutorialConfigs

void CheckTutorialConfigs(ConfigValidator& v) {
    const std::string file = TutorialConfigs::kDefaultFile;
    const TutorialConfigs* t = v.Own<TutorialConfigs>();
    if (!t) return;
    auto& report = v.Report();
    // Pages the menu and the world map show by name; a level that shows one first would use it up.
    static const std::vector<std::string> kScreenPages = {"tutorial_6", "tutorial_7", "tutorial_8", "tutorial_9"};

    if (t->data.empty()) report.Warning(file, "data", "no tutorial at all");
    // Two keys must be unique. The level is tested here; the page name is tested with `pages`
    // below, because its message also tells the level that showed the page first.
    CheckDuplicates(v, file, "data", t->data,
                    [](const TutorialConfigData& r) { return fmt::format("level {0}", r.level); });
    std::map<std::string, int32_t> pages;
    for (const auto& row : t->data) {
        const std::string entry = fmt::format("data[level {0}]", row.level);
        if (row.level < 1) report.Error(file, entry, "levels are numbered from 1; this row is never shown");
        // emplace leaves the earlier entry alone when the page is known, so `it->second` is the
        // first level that shows it. One page at levels 2 and 5 reports the row of level 5 and
        // mentions level 2.
        auto [it, added] = pages.emplace(row.tutorialName, row.level);
        if (!added)
            report.Error(file, entry,
                         fmt::format("page '{0}' is already shown at level {1}; a page shows once per profile",
                                     row.tutorialName, it->second));
        if (Contains(kScreenPages, row.tutorialName))
            report.Warning(file, entry,
                           fmt::format("page '{0}' belongs to the menu and the world map", row.tutorialName));
    }
}

// ---------------------------------------------------------------------------------------------
// ScienceConfigs

void CheckScienceConfigs(ConfigValidator& v) {
    const std::string file = ScienceConfigs::kDefaultFile;
    const ScienceConfigs* t = v.Own<ScienceConfigs>();
    if (!t) return;
    auto& report = v.Report();

    // Rows the game reads are required. Gold and Gem are tested separately as rows the popup
    // lists, and their absence is a warning.
    for (EScienceID id : ScienceConfigs::kReadByTheGame)
        if (!t->Find(id)) report.Error(file, "data", fmt::format("no row for {0}, which the game reads", id));
    for (EScienceID id : {EScienceID::Gold, EScienceID::Gem})
        if (!t->Find(id))
            report.Warning(file, "data", fmt::format("no row for {0}, which the science popup lists", id));
    CheckDuplicates(v, file, "data", t->data, [](const ScienceConfig& r) { return ToName(r.scienceID); });

    for (const auto& row : t->data) {
        const std::string entry = fmt::format("data[{0}]", row.scienceID);
        if (row.scienceID == EScienceID::NotSet) report.Error(file, entry, "NotSet is not a science");
        if (row.baseUpgradeCost < 0)
            report.Error(file, entry,
                         fmt::format("baseUpgradeCost is {0}; a price must not be negative", row.baseUpgradeCost));
        if (row.additionUpgradeCostPerLevel < 0)
            report.Error(file, entry,
                         fmt::format("additionUpgradeCostPerLevel is {0}; prices must not fall with the level",
                                     row.additionUpgradeCostPerLevel));
        // A negative addition already has its error above, so such a row does not get this warning
        // too.
        if (row.baseUpgradeCost == 0 && row.additionUpgradeCostPerLevel >= 0)
            report.Warning(file, entry, "the first upgrade is free");
        if (row.additionValue < 0.f)
            report.Error(file, entry,
                         fmt::format("additionValue is {0}; an upgrade must not lower the value", row.additionValue));
        if (!IsCurrency(row.upgradeCostType))
            report.Warning(file, entry, fmt::format("priced in {0}, which is not a currency", row.upgradeCostType));

        // The least value at which the science still does its job at level 1.
        switch (row.scienceID) {
            // The limit depends on how the value is used. These five are cut to whole numbers, so
            // 0.9 becomes 0 and is an error, while 1.0 is the least that passes.
            case EScienceID::Life:
            case EScienceID::Armor:
            case EScienceID::Bullet:
            case EScienceID::Damage:
            case EScienceID::HomeHP:
                // The game truncates these: below 1 is no lives, hit points, shots or damage.
                if (row.baseValue < 1.f)
                    report.Error(file, entry,
                                 fmt::format("baseValue is {0}; {1} is truncated to 0 at level 1", row.baseValue,
                                             row.scienceID));
                break;
            // These are lengths of time, so a positive value of any size will do: 0.5 passes,
            // while 0 or less is refused.
            case EScienceID::Ice:
            case EScienceID::TankArmor:
            case EScienceID::HomeArmor:
                if (!(row.baseValue > 0.f))
                    report.Error(
                        file, entry,
                        fmt::format("baseValue is {0}; {1} lasts no time at level 1", row.baseValue, row.scienceID));
                break;
            default:
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// EquipmentConfigs

void CheckEquipmentConfigs(ConfigValidator& v) {
    const std::string file = EquipmentConfigs::kDefaultFile;
    const EquipmentConfigs* t = v.Own<EquipmentConfigs>();
    if (!t) return;
    auto& report = v.Report();

    if (t->holeLevelUnlocked.empty()) report.Error(file, "holeLevelUnlocked", "no hole: nothing can ever be fitted");
    // Levels must rise strictly. For 0, 5, 5 the third hole is an error, since 5 is not above 5.
    // The `i > 0` test keeps the first hole from being compared with an entry before the list.
    for (size_t i = 0; i < t->holeLevelUnlocked.size(); ++i) {
        const std::string entry = fmt::format("holeLevelUnlocked[{0}]", i);
        if (t->holeLevelUnlocked[i] < 0) report.Error(file, entry, "an unlock level must not be negative");
        if (i > 0 && t->holeLevelUnlocked[i] <= t->holeLevelUnlocked[i - 1])
            report.Error(file, entry,
                         fmt::format("level {0} does not rise above the hole before ({1}); holes open in order",
                                     t->holeLevelUnlocked[i], t->holeLevelUnlocked[i - 1]));
    }

    if (t->availableProperties.empty())
        report.Error(file, "availableProperties", "no property: no piece can be rolled");
    // CheckDuplicates is not used because a repeat is a warning here, not an error: it only makes
    // the property more likely to be rolled.
    std::vector<std::string> seen;
    for (EEquipmentProperty p : t->availableProperties) {
        const std::string entry = fmt::format("availableProperties[{0}]", p);
        // Skipped after the error, as missing stats and prices for Unknown would only repeat the
        // same problem.
        if (p == EEquipmentProperty::Unknown) {
            report.Error(file, entry, "Unknown is no property a piece can have");
            continue;
        }
        if (Contains(seen, std::string(ToName(p))))
            report.Warning(file, entry, "listed twice: it is rolled twice as often");
        seen.push_back(std::string(ToName(p)));
        if (!t->FindStats(p)) report.Error(file, entry, "no statsList row: its value cannot be rolled");
        if (!t->FindUpgrade(p))
            report.Error(file, entry, "no upgradeList row: a piece with it as main property has no price");
    }

    // 64 bits, so that even absurd percents cannot overflow the sum before they are reported.
    int64_t percentSum = 0;
    for (const auto& row : t->qualityRandoms) {
        const std::string entry = fmt::format("qualityRandoms[{0}]", row.quality);
        if (row.percent < 0 || row.percent > 100)
            report.Error(file, entry, fmt::format("percent {0} is outside 0..100", row.percent));
        if (row.quality < 1) report.Error(file, entry, "a piece has at least one property");
        percentSum += row.percent;
    }
    // Exactly 100 is silent. 110 is an error because the last 10 can never be rolled; 90 is a
    // warning because the remaining 10 % fall to quality 1.
    if (percentSum > 100)
        report.Error(file, "qualityRandoms",
                     fmt::format("the percents add up to {0}; rows past 100 are never rolled", percentSum));
    else if (percentSum < 100)
        report.Warning(
            file, "qualityRandoms",
            fmt::format("the percents add up to {0}; the other {1} % give quality 1", percentSum, 100 - percentSum));
    // Asks the table itself which qualities can come up, so only those need a price row; rows for
    // others are not reported.
    for (int32_t quality : t->RollableQualities())
        if (!t->FindCostIncrease(quality))
            report.Error(file, "upgradeCostIncreaseByQualityList",
                         fmt::format("no row for quality {0}, which can be rolled: its pieces have no price", quality));
    CheckDuplicates(v, file, "upgradeCostIncreaseByQualityList", t->upgradeCostIncreaseByQualityList,
                    [](const EquipmentConfigs::UpgradeCostIncreaseByQuality& r) { return std::to_string(r.quality); });

    CheckDuplicates(v, file, "statsList", t->statsList,
                    [](const EquipmentConfigs::Stats& r) { return ToName(r.property); });
    for (const auto& row : t->statsList) {
        const std::string entry = fmt::format("statsList[{0}]", row.property);
        if (row.baseStatsMin > row.baseStatsMax)
            report.Error(file, entry,
                         fmt::format("baseStatsMin {0} is above baseStatsMax {1}", row.baseStatsMin, row.baseStatsMax));
        // Ranges starting at 1 or more are taken as whole numbers whose maximum is never rolled. 2
        // to 2.9 truncates to 2 and 2, which leaves nothing to roll, so it is an error; 2 to 3
        // passes and can give 2. Ranges that start below 1 are not held to this and may have equal
        // ends.
        if (row.baseStatsMin >= 1.f && static_cast<int32_t>(row.baseStatsMax) <= static_cast<int32_t>(row.baseStatsMin))
            report.Error(file, entry,
                         "a whole-number range excludes its maximum: it needs baseStatsMax above baseStatsMin");
        if (row.addStatsPerLevel < 0.f) report.Error(file, entry, "an upgrade must not lower the value");
    }

    CheckDuplicates(v, file, "upgradeList", t->upgradeList,
                    [](const EquipmentConfigs::Upgrade& r) { return ToName(r.property); });
    for (const auto& row : t->upgradeList) {
        const std::string entry = fmt::format("upgradeList[{0}]", row.property);
        // Base costs must be above 0, but the growth rates below may be 0, which gives a price
        // that does not grow.
        if (row.costBaseCoin <= 0 || row.costBasePiece <= 0)
            report.Error(file, entry, "costBaseCoin and costBasePiece must be above 0: an upgrade is never free");
        if (row.costExtCoinPerLevelByPercent < 0.f || row.costExtCoinPerStarByPercent < 0.f ||
            row.costExtPiecePerStarByPercent < 0.f)
            report.Error(file, entry, "prices must not fall with the level");
    }
}

// ---------------------------------------------------------------------------------------------

void AddShippedConfigChecks(ConfigValidator& v) {
    // The order here is the order of the report. It need not follow which table uses which,
    // because a table is loaded by the first check that asks for it.
    v.AddCheck("DropItemConfigs", CheckDropItemConfigs);
    v.AddCheck("EnemyRewardConfigs", CheckEnemyRewardConfigs);
    v.AddCheck("PrefabConfigs", CheckPrefabConfigs);
    v.AddCheck("ResourceConfigs", CheckResourceConfigs);
    v.AddCheck("ScienceConfigs", CheckScienceConfigs);
    v.AddCheck("EquipmentConfigs", CheckEquipmentConfigs);
    v.AddCheck("TowerConfigs", CheckTowerConfigs);
    v.AddCheck("TutorialConfigs", CheckTutorialConfigs);
    // ValidateGamePlayConfigs returns finished lines, which go into the report as they are, each
    // as an error. The inner `v` is the validator Run passes in; nothing is captured, so the check
    // does not depend on the outer reference.
    v.AddCheck("GamePlayConfigs", [](ConfigValidator& v) {
        if (const auto* t = v.Own<GamePlayConfigs>())
            for (const auto& line : ValidateGamePlayConfigs(*t, GamePlayConfigs::kDefaultFile)) v.Report().Error(line);
    });
    // AudioConfigs is read with its own loader, past the table cache. Only the error lines are
    // used and the loaded table is dropped. The sound files are not opened here; that is the work
    // of AudioConfigs::CheckClips.
    v.AddCheck("AudioConfigs", [](ConfigValidator& v) {
        std::vector<std::string> errors;
        AudioConfigs::Load(v.AssetsDir() / AudioConfigs::kDefaultFile, &errors);
        for (const auto& line : errors) v.Report().Error(line);
    });
    v.AddCheck("MapConfig", CheckMapConfig);
    v.AddCheck("Maps", CheckMaps);
    AddRewardConfigChecks(v);
}

// Each call uses a new validator, so files changed since the last call are read again. The report
// is returned by value and does not depend on the validator, which ends with this function.
ConfigReport ValidateConfigs(const std::filesystem::path& assetsDir) {
    ConfigValidator v(assetsDir);
    AddShippedConfigChecks(v);
    return v.Run();
}
