#pragma once
// The player's profile: everything that survives a restart, plus the per-process values kept
// beside it (TemporaryUserData, never stored).
//
// Field order is the key order of the stored profile (see UserDataJson.h) and must never change;
// new fields go where the stored order wants them. The defaults below are what a first start
// gets. A profile written by an older build loads missing fields as zero, not as these defaults;
// the profile service's start sequence repairs the ones the game cannot run with.
#include <cstdint>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "SubModule/ProfileRecords.h"

// The player tank's bullet power, carried from one level to the next.
struct PlayerBulletData {
    int32_t bulletLevel = 1;
    int32_t cachedBulletLevel = 1;      // kept while a lost level waits for a revive
    int32_t bulletMaxCount = 1;         // shots in flight
    int32_t cachedBulletMaxCount = 1;   // kept while a lost level waits for a revive
    int32_t bulletMaxCountDefault = 1;  // what a fresh start gives; science raises it

    // The last life is lost: park the power and fall back to a fresh start's.
    void Cache();
    // Revived: take the parked power back.
    void DeCache();
    // The level is finally lost, or left from the pause popup.
    void Default();
    void SetData(int32_t level, int32_t count);

    bool operator==(const PlayerBulletData&) const = default;
};

// Progress in one world region.
struct UserDataByGameType {
    EGameType GameType = EGameType::Classic;
    int32_t level = 0;  // levels won there; the next one played is level + 1

    bool operator==(const UserDataByGameType&) const = default;
};

// The gift ids of one calendar claimed in its current cycle.
struct GiftClaimData {
    std::string giftName;
    std::vector<std::string> claimed;

    bool operator==(const GiftClaimData&) const = default;
};

// A tower of the city. The city has no tower gameplay yet, so the profile's list stays empty.
struct TowerData {
    Items eTowerId = Items::Gold;  // one of the Tower... items once towers exist
    int32_t level = 0;
    ItemBalance activeCost;
    ItemBalance upgradeCost;
    ItemBalance reward;
    float claimDuration = 0.f;  // seconds
    int32_t towerPositionIndex = 0;

    bool operator==(const TowerData&) const = default;
};

class UserData {
public:
    bool _debug = false;  // shows the debug controls of the settings popup
    // One entry per item ever held, in the order first touched; see ManagerUserData's balances.
    std::vector<ItemBalance> currencyData;
    // Progress of the single-campaign era; only seeds the Classic region's entry, once.
    int32_t level = 1;
    // The levelTotal the enemy-star scale starts from.
    int32_t levelCalculateEnemyStar = -1;
    int32_t session = 0;            // application starts; 1 during the very first
    int32_t bossIndex = 0;          // reserved: stored, never read
    bool virbrate = true;           // vibration on
    bool useDPadController = true;  // false: the joystick steers
    std::string language;           // the chosen language code; filled from the device at the first start
    GameEntityId tankSelecting = GameEntityId::TankAlly1;
    GameEntityId tankPreviewing = GameEntityId::TankAlly1;
    GamePlayData gamePlayData;
    std::vector<TankInfo> tankInfos;
    std::vector<OfferAndGift> offerAndGift;  // one-time offers already claimed
    std::vector<UiName> showedUI;            // once-only popups already shown
    std::vector<std::string> showedContent;  // once-only content keys already shown
    std::vector<std::string> showedTutorial;
    std::vector<GiftConfigs> giftConfigs;
    std::vector<GiftClaimData> giftClaimData;
    std::vector<ScienceData> scienceData;
    std::vector<UserDataByGameType> userDataByGameTypes;
    PlayerBulletData bulletData;
    std::vector<TowerData> towerData;
    std::vector<int32_t> cityUnlocked;

private:
    // The next equipment id; handed out only through uniqueEquipmentId, stored all the same.
    int32_t equipmentId = 0;

public:
    std::vector<EquipmentDetail> bag;
    // How the sides are coloured on the battlefield; profiles older than the choice read 0,
    // the standard colours.
    ESidePalette sidePalette = ESidePalette::Standard;

    // The region's entry, appended when missing. A new Classic entry inherits the campaign-era
    // progress (level - 1, as that field counted the level to play, not the levels won; never
    // below 0); every other region starts at 0. The reference lives until userDataByGameTypes
    // next grows.
    UserDataByGameType& GetUserDataByGameType(EGameType gameType);
    // Forgets balances and claimed offers: the first start of an install begins from nothing.
    void Initialize();
    // Ids 0, 1, 2, ... over the profile's whole life.
    int32_t uniqueEquipmentId();

    // There is no purchase flow on this platform, so nobody holds the premium status or the
    // no-adverts status: both answer false. A purchase would set a stored flag that these read.
    bool premium() const { return false; }
    // Interstitial adverts removed; premium always removes them.
    bool NoAds() const { return premium(); }

    bool operator==(const UserData&) const = default;

    template <class Io>
    friend void ProfileFields(Io& io, UserData& record);
};

// Values that live only as long as the process.
struct TemporaryUserData {
    EGameType gameType = EGameType::Classic;  // the region being played
    int32_t costRevive = 9999;                // gold per revive; the level sets the real price
    int32_t loseReward = 99;
    int32_t playTime = 0;  // game scene entries in this process
    bool ready = false;    // the profile is loaded and repaired; nothing saves before
    int32_t winReward = 99;
    int32_t countEnemyDestroyed = 0;  // since the last spin drop
    bool adOn = true;                 // interstitial adverts allowed
};
