#pragma once
// The world's region rules, shared by the menu (when the world map opens), the world map
// (progress, the final region, the end of the game, the reset) and the win popup.
//
// Levels are grouped by EGameType: the endless classic campaign and eight alien regions. Seven
// regular alien regions are walked in a fixed order; the eighth, the final region, opens once
// all seven are complete. A region is complete when the levels won there reach its level count
// (its "begin" plus its "loop" rosters in the level table, as ManagerGenLevelData::GetData
// reports them). A region with a loop stays playable past that point: whether the win popup
// offers another level is ManagerGenLevelData::IsOutOfLevel, not completion.
//
// Nothing is cached: every answer is computed from the profile and the level table when asked.
// Asking about a region gives it a profile entry if it had none (at level 0), as any read of a
// region's level does. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"

class ManagerUserData;
class ManagerGenLevelData;

class WorldRegions {
public:
    // The regular alien regions in the order the world rules walk them.
    static constexpr std::array<EGameType, 7> kRegularRegions = {
        EGameType::AlienBacMy,   EGameType::AlienNamMy,  EGameType::AlienChauAu, EGameType::AlienChauA,
        EGameType::AlienChauPhi, EGameType::AlienChauUc, EGameType::AlienNamCuc};
    // Opens when every regular region is complete; completing it finishes the game.
    static constexpr EGameType kFinalRegion = EGameType::AlienTamGiacQuy;
    // Every alien region: the regular ones in order, then the final one. The reset's order.
    static constexpr std::array<EGameType, 8> kAlienRegions = {
        EGameType::AlienBacMy,   EGameType::AlienNamMy,  EGameType::AlienChauAu, EGameType::AlienChauA,
        EGameType::AlienChauPhi, EGameType::AlienChauUc, EGameType::AlienNamCuc, EGameType::AlienTamGiacQuy};

    // Below this levelTotal the menu does not open the world map.
    static constexpr int32_t kWorldMapMinLevelTotal = 10;
    // The localisation key of the menu's notice while the world map is still closed.
    static constexpr const char* kWorldMapLockedNotice = "ufo";

    // One-time world-map contents recorded in the profile's showedContent.
    static constexpr const char* kWorldWarning = "world_warning";
    static constexpr const char* kWorldWarningTamGiacQuy = "world_warning_tam_giac_quy";
    static constexpr const char* kEndGameTutorial = "end_game_tutorial";
    static constexpr const char* kFirstShowPrefix = "first_show";
    static constexpr const char* kAreaCompletePrefix = "area_complete_";

    // One of the eight alien regions.
    static bool IsAlienRegion(EGameType gameType);
    // One of the seven regular alien regions.
    static bool IsRegularRegion(EGameType gameType);
    // "first_show" + the enumeration name, no separator: "first_showAlienNamMy".
    static std::string FirstShowContent(EGameType gameType);
    // "area_complete_" + the enumeration name: "area_complete_AlienNamMy".
    static std::string AreaCompleteContent(EGameType gameType);
    // Every content the reset forgets: the three world keys, then per alien region (in
    // kAlienRegions order) its area-complete and first-show keys.
    static std::vector<std::string> ResetContents();

    // A region's place: levels won there and its level count.
    struct Progress {
        int32_t currentLevel = 0;
        int32_t levelCount = 0;

        bool complete() const { return currentLevel >= levelCount; }
        bool operator==(const Progress&) const = default;
    };

    WorldRegions(ManagerUserData& user, ManagerGenLevelData& levels) : _user(user), _levels(levels) {}
    // Over the registered profile and level services; the registry's error when either is
    // missing.
    static WorldRegions FromServices();

    Progress GetProgress(EGameType gameType) const;
    // Levels won there ≥ its level count. A region the level table has no rosters for counts
    // 0 levels and so is complete from the start; the content check reports such a table.
    bool IsComplete(EGameType gameType) const;
    // levelTotal is at least kWorldMapMinLevelTotal.
    bool CanOpenWorldMap() const;
    // Every regular alien region is complete.
    bool IsFinalRegionAvailable() const;
    // The final region is complete.
    bool IsGameFinished() const;
    // The game is finished and the end-of-game sequence has not been recorded as shown.
    bool ShouldShowEndGame() const;

    // The world map's reset: every alien region (kAlienRegions order) back to level 0 and
    // every content of ResetContents forgotten, so the world plays its first visit again.
    // The classic campaign and every other profile field stay; the profile is saved at the
    // end of the frame.
    void ResetWorld();

private:
    ManagerUserData& _user;
    ManagerGenLevelData& _levels;
};
