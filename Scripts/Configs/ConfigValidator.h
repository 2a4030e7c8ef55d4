#pragma once
// The content check of the authored tables under assets/configs: everything the game relies on
// that is missing or wrong, reported by file and entry, e.g.
//
//   error: configs/EnemyRewardConfigs.json: configs: no reward for TankEnemy5 ...
//   warning: configs/PrefabConfigs.json: tankPrefabs[TankEnemy1]: template 'TankEnemy1' does not exist yet
//
// Errors are faults the game would trip over (a lookup that throws, a row that is never used,
// a price that pays the player). Warnings are things that do not break play: pictures and
// templates that are listed but not made yet (the art and the object templates arrive after
// the tables, so a missing one is a warning for now), and gaps the game covers with a fallback.
//
// A check is a function over the validator; the validator reads each table at most once and
// hands it to every check that asks. Bad data never throws out of Run: a check that stops with
// an exception is reported as an error naming it.
//
// Adding the check of another table:
//   validator.AddCheck("GamePlayConfigs", [](ConfigValidator& v) {
//       if (const auto* t = v.Own<GamePlayConfigs>())
//           for (const auto& line : ValidateGamePlayConfigs(*t, GamePlayConfigs::kDefaultFile)) v.Report().Error(line);
//   });
// and, to have the tool and the shipped-assets test run it, add it in AddShippedConfigChecks.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Content/JsonReader.h"

enum class ConfigSeverity { Warning, Error };

struct ConfigIssue {
    ConfigSeverity severity = ConfigSeverity::Error;
    std::string text;  // "<file>: <entry>: <message>"

    bool operator==(const ConfigIssue&) const = default;
};

class ConfigReport {
public:
    void Error(std::string text);
    void Warning(std::string text);
    void Error(const std::string& file, const std::string& entry, const std::string& message);
    void Warning(const std::string& file, const std::string& entry, const std::string& message);

    const std::vector<ConfigIssue>& Issues() const { return issues_; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Warnings() const;
    // No errors (warnings allowed).
    bool Ok() const;
    // One line per issue, "error: ..." / "warning: ...", in the order found.
    std::string ToString() const;

private:
    std::vector<ConfigIssue> issues_;
};

class ConfigValidator {
public:
    using Check = std::function<void(ConfigValidator&)>;

    explicit ConfigValidator(std::filesystem::path assetsDir);

    void AddCheck(std::string name, Check check);
    std::vector<std::string> CheckNames() const;
    // Runs every check in the order added.
    ConfigReport Run();

    // --- for checks
    const std::filesystem::path& AssetsDir() const { return assetsDir_; }
    ConfigReport& Report() { return report_; }

    // Table T from its T::kDefaultFile, read once per validator. Own reports the file's own
    // problems (missing, not JSON, bad rows; once) and is what a table's own check calls; Peek
    // reports nothing and serves checks of other tables that look across. Both give nullptr
    // when the file cannot be read at all, the sound rows otherwise.
    template <class T>
    const T* Own() {
        return static_cast<const T*>(Load(std::type_index(typeid(T)), T::kDefaultFile, true, ReaderOf<T>()));
    }
    template <class T>
    const T* Peek() {
        return static_cast<const T*>(Load(std::type_index(typeid(T)), T::kDefaultFile, false, ReaderOf<T>()));
    }

    // Whether a template of that name exists under <assets>/templates (any sub-folder).
    bool TemplateExists(const std::string& name);
    // The parsed file of that template; nullptr when it does not exist or cannot be parsed.
    const nlohmann::json* TemplateJson(const std::string& name);
    // Whether a file exists at that path under the assets folder.
    bool AssetExists(const std::string& relativePath) const;

private:
    using ReadFn = std::function<std::shared_ptr<const void>(engine::JsonReader&)>;
    template <class T>
    static ReadFn ReaderOf() {
        return [](engine::JsonReader& reader) -> std::shared_ptr<const void> {
            return std::make_shared<const T>(T::Read(reader));
        };
    }
    const void* Load(std::type_index type, const std::string& relativeFile, bool own, const ReadFn& read);
    void IndexTemplates();

    struct Table {
        std::shared_ptr<const void> table;  // null when the file could not be read
        std::vector<std::string> errors;
        bool reported = false;
    };

    std::filesystem::path assetsDir_;
    std::vector<std::pair<std::string, Check>> checks_;
    ConfigReport report_;
    std::map<std::type_index, Table> tables_;
    std::optional<std::map<std::string, std::filesystem::path>> templates_;
    std::map<std::string, std::optional<nlohmann::json>> templateJson_;
};

// The checks of the tables this file knows, one per table.
void CheckPrefabConfigs(ConfigValidator& v);
void CheckResourceConfigs(ConfigValidator& v);
void CheckDropItemConfigs(ConfigValidator& v);
void CheckEnemyRewardConfigs(ConfigValidator& v);
void CheckTowerConfigs(ConfigValidator& v);
void CheckTutorialConfigs(ConfigValidator& v);
void CheckScienceConfigs(ConfigValidator& v);
void CheckEquipmentConfigs(ConfigValidator& v);

// The gift calendars, daily quests, lucky wheels and notifications (RewardConfigsValidate.cpp).
void AddRewardConfigChecks(ConfigValidator& v);

// Adds the check of every shipped table, in file order.
void AddShippedConfigChecks(ConfigValidator& v);
// A validator over `assetsDir` with every shipped check, run.
ConfigReport ValidateConfigs(const std::filesystem::path& assetsDir);
