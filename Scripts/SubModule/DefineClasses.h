#pragma once
// The game's shared vocabulary: every enumeration with its fixed numbers and the small value
// records that pair an identity with an amount.
//
// The numbers are stored in the profile and used as keys of the authored tables, so none may
// ever change, gaps included. Each enumeration is written once as a list of (name, number)
// pairs; the same list produces the enum and its name table, so a value added to the list can
// never be missing from ToName / FromName.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

// ---------------------------------------------------------------------------------------------
// Name tables

template <class E>
struct EnumEntry {
    E value;
    const char* name;
};

// Specialised for every enumeration below by IRONBRICK_DEFINE_ENUM.
template <class E>
struct EnumTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTable<E>::entries;
};

// IRONBRICK_DEFINE_ENUM(Type, LIST) declares `enum class Type : int32_t` from LIST, a macro
// taking X and calling X(name, number) per value, and gives Type its name table. Use it at
// global scope for any game enumeration whose names are needed at run time.
#define IRONBRICK_ENUM_VALUE(name, number) name = number,
#define IRONBRICK_ENUM_ENTRY(name, number) EnumEntry<E>{E::name, #name},
#define IRONBRICK_DEFINE_ENUM(Type, LIST)                                       \
    enum class Type : int32_t { LIST(IRONBRICK_ENUM_VALUE) };                   \
    template <>                                                                 \
    struct EnumTable<Type> {                                                    \
        using E = Type;                                                         \
        static constexpr EnumEntry<E> entries[] = {LIST(IRONBRICK_ENUM_ENTRY)}; \
    };

// ---------------------------------------------------------------------------------------------
// Enumerations

// Ranges: 1-5 the player's side, 100-107 enemies, 150-154 bosses, 200-211 map objects and
// special units, 300-301 effects, 400-410 aliens. Every ...End value is a range marker only.
#define IRONBRICK_GAME_ENTITY_ID(X)                                                                              \
    X(NotSet, 0)                                                                                                 \
    X(TankAlly1, 1)                                                                                              \
    X(TankAlly2, 2) X(TankAlly3, 3) X(TankBooster, 4) X(TankAllyEnd, 5) X(TankEnemy1, 100) X(TankEnemy2, 101)    \
        X(TankEnemy3, 102) X(TankEnemy4, 103) X(TankEnemy5, 104) X(TankEnemy6, 105) X(TankEnemySupportUnit, 106) \
            X(TankEnemyEnd, 107) X(TankEnemy1Big, 150) X(TankEnemy2Big, 151) X(TankEnemy3Big, 152)               \
                X(TankEnemy4Big, 153) X(TankEnemyBigEnd, 154) X(Headquarters, 200) X(Ambulance, 201)             \
                    X(SpawnDetech, 202) X(SoftBlocks, 203) X(HardBlocks, 204) X(Shadow, 205) X(Cloud, 206)       \
                        X(TankArmor, 207) X(HomeArmor, 208) X(Water, 209) X(Deleted, 210) X(CollectItem, 211)    \
                            X(ParticleRegenHealth, 300) X(ParticleStarUp, 301) X(Alien1, 400) X(Alien2, 401)     \
                                X(Alien3, 402) X(Alien4, 403) X(Alien5, 404) X(Alien6, 405) X(Alien7, 406)       \
                                    X(Alien8, 407) X(Alien9, 408) X(Alien10, 409) X(AlienEnd, 410) X(TankTest, 500)
IRONBRICK_DEFINE_ENUM(GameEntityId, IRONBRICK_GAME_ENTITY_ID)

#define IRONBRICK_ITEMS(X)                                                                                             \
    X(Gold, 0)                                                                                                         \
    X(RedGem, 1) X(BlueGem, 2) X(Ad, 3) X(Tank1, 4) X(Tank2, 5) X(Tank3, 6) X(SkipAd, 7) X(Enemy1, 8) X(Enemy2, 9) X(  \
        Enemy3, 10) X(Enemy4, 11) X(Enemy5, 12) X(Enemy6, 13) X(EnemySupport, 14) X(TankBooster, 15)                   \
        X(CollectItem, 16) X(TankEnemy1Big, 50) X(TankEnemy2Big, 51) X(TankEnemy3Big, 52) X(TankEnemy4Big, 53) X(      \
            ItemShieldTank, 100) X(ItemShieldHome, 101) X(ItemHealthTank, 102) X(ItemHealthHome, 103) X(ItemStar, 104) \
            X(ItemIce, 105) X(ItemAttackEnemies, 106) X(ItemLife, 107) X(ItemEndIndexForRandom, 108) X(TowerBomb, 200) \
                X(TowerHealthHome, 201) X(TowerHealthTank, 202) X(TowerIce, 203) X(TowerLife, 204)                     \
                    X(TowerShieldHome, 205) X(TowerShieldTank, 206) X(TowerStar, 207) X(PieceTankCommon, 500)          \
                        X(PieceEquipmentCommon, 600) X(PieceEquipmentDamageIncrease, 601) X(                           \
                            PieceEquipmentDamageIncreaseByPercent, 602) X(PieceEquipmentDamageCriticalByPercent, 603)  \
                            X(PieceEquipmentHPIncrease, 604) X(PieceEquipmentHPIncreaseByPercent, 605)                 \
                                X(PieceEquipmentGenerateShieldWhenHitByPercent, 606)                                   \
                                    X(PieceEquipmentAvoidDamageByPercent, 607)                                         \
                                        X(PieceEquipmentReducedDamageByPercent, 608) X(SpinEquipment, 700)             \
                                            X(SpinPieceOfEquipment, 701) X(Spin, 702) X(Headquarters, 800)             \
                                                X(Ambulance, 801) X(Alien1, 900) X(Alien2, 901) X(Alien3, 902)         \
                                                    X(Alien4, 903) X(Alien5, 904) X(Alien6, 905) X(Alien7, 906)        \
                                                        X(Alien8, 907) X(Alien9, 908) X(Alien10, 909) X(AlienEnd, 910)
IRONBRICK_DEFINE_ENUM(Items, IRONBRICK_ITEMS)

// The mission of a level.
#define IRONBRICK_E_GAME_MODE(X) \
    X(DestroyEnemy, 0)           \
    X(DestroyBoss, 1) X(ProtectHeadQuarter, 2) X(CoverAlly, 3) X(HuntEnemySupportUnit, 4) X(CollectItems, 5)
IRONBRICK_DEFINE_ENUM(EGameMode, IRONBRICK_E_GAME_MODE)

// The campaign region a level belongs to; each keeps its own level counter.
#define IRONBRICK_E_GAME_TYPE(X)                                                                              \
    X(Classic, 0)                                                                                             \
    X(AlienNamMy, 1) X(AlienBacMy, 2) X(AlienChauPhi, 3) X(AlienChauAu, 4) X(AlienChauA, 5) X(AlienChauUc, 6) \
        X(AlienTamGiacQuy, 7) X(AlienNamCuc, 8)
IRONBRICK_DEFINE_ENUM(EGameType, IRONBRICK_E_GAME_TYPE)

// Facing of a tank or bullet. Deliberately no 0: a facing is always one of the four.
#define IRONBRICK_OBJECT_DIRECTION(X) X(Up, 1) X(Down, 2) X(Left, 3) X(Right, 4)
IRONBRICK_DEFINE_ENUM(ObjectDirection, IRONBRICK_OBJECT_DIRECTION)

#define IRONBRICK_TEAM(X) X(Allies, 0) X(Enemies, 1)
IRONBRICK_DEFINE_ENUM(Team, IRONBRICK_TEAM)

#define IRONBRICK_LEVEL_STATE(X) X(Initializing, 0) X(Playing, 1) X(Pause, 2) X(Ended, 3)
IRONBRICK_DEFINE_ENUM(LevelState, IRONBRICK_LEVEL_STATE)

#define IRONBRICK_LEVEL_RESULT(X) X(NotSet, 0) X(Win, 1) X(Lose, 2)
IRONBRICK_DEFINE_ENUM(LevelResult, IRONBRICK_LEVEL_RESULT)

#define IRONBRICK_INITIALIZE_STATUS(X) X(Unknown, 0) X(Doing, 1) X(Done, 2)
IRONBRICK_DEFINE_ENUM(InitializeStatus, IRONBRICK_INITIALIZE_STATUS)

#define IRONBRICK_DIFFICULT(X) X(Easy, 0) X(Normal, 1) X(Hard, 2)
IRONBRICK_DEFINE_ENUM(Difficult, IRONBRICK_DIFFICULT)

#define IRONBRICK_UI_CATEGORY(X) X(Scene, 0) X(Popup, 1)
IRONBRICK_DEFINE_ENUM(UiCategory, IRONBRICK_UI_CATEGORY)

// Identity of a screen. 29 was never used; from 100 on the values name scenes.
#define IRONBRICK_UI_NAME(X)                                                                                           \
    X(PopupPause, 0)                                                                                                   \
    X(PopupWin, 1) X(PopupLose, 2) X(PopupShop, 3) X(PopupLockUI, 4) X(PopupTransition, 5) X(PopupSetting, 6)          \
        X(PopupClaimItems, 7) X(PopupConfirm, 8) X(PopupStart, 9) X(PopupRevive, 10) X(PopupOfferStarterKit, 11)       \
            X(PopupRate, 12) X(PopupDifficult, 13) X(PopupTankCenter, 14) X(PopupBag, 15) X(PopupUpgrade, 16)          \
                X(PopupEquipment, 17) X(PopupTankInfo, 18) X(PopupLuckyWheel, 19) X(PopupDailyQuest, 20) X(NotSet, 21) \
                    X(PopupSelectController, 22) X(PopupTutorial, 23) X(PopupQuickNotification, 24) X(PopupGift, 25)   \
                        X(PopupScience, 26) X(PopupLanguage, 27) X(PopupWorld, 28) X(PopupControls, 30) X(____SCENE____, 100)             \
                            X(SceneMenu, 101)
IRONBRICK_DEFINE_ENUM(UiName, IRONBRICK_UI_NAME)

// Identity of a sound, mapped to clips by the audio table. 128 is a retired slot.
#define IRONBRICK_AUDIO_CLIP_ID(X)                                                                                     \
    X(NotSet, 0)                                                                                                       \
    X(HomeMusic, 1) X(StartGame, 100) X(BattleDefeat, 101) X(BattleVictory, 102) X(PopupStartShow, 103)                \
        X(HitBrick, 104) X(HitMetal, 105) X(PurchaseSuccess, 106) X(ShootLaser, 107) X(ShootLong, 108)                 \
            X(ShootShort, 109) X(SpinningWheel, 110) X(TankExplosion, 111) X(UpgradeLevelUp, 112) X(DropGem, 113)      \
                X(DropGold, 114) X(DropItem, 115) X(ShieldOff, 116) X(TakeGem, 117) X(TakeGold, 118)                   \
                    X(TakeHPRegen, 119) X(TakeIce, 120) X(TakeLife, 121) X(TakeShield, 122) X(TakeStar, 123)           \
                        X(TankShow, 124) X(Warning, 125) X(DoorClose, 126) X(Button, 127) X(Removed_1, 128)            \
                            X(ButtonBoosterOn, 129) X(ButtonBoosterOff, 130) X(PopupItemShow, 131)                     \
                                X(UpgradeLevelUp_2, 132) X(ItemShow, 133) X(ButtonFailed, 134) X(PutItemIntoBag, 135)  \
                                    X(ChangeTank, 136) X(BoughtTank, 137) X(AirPlane, 138)                             \
                                        X(HeadQuartersExplosion, 139) X(SpinningWheelQuick, 140) X(ButtonUpgrade, 141) \
                                            X(ButtonBag, 142) X(ButtonTank, 143) X(Transform, 144) X(Warning2, 145)    \
                                                X(RobotTaking, 146) X(BattleMusic, 147) X(MessageNotification, 148)    \
                                                    X(DoorOpen, 149) X(BulletLoading, 150)
IRONBRICK_DEFINE_ENUM(AudioClipId, IRONBRICK_AUDIO_CLIP_ID)

// Identifiers of the global event bus. 15 is unused.
#define IRONBRICK_EVENT_ID(X)                                                                          \
    X(ChangeTank, 0)                                                                                   \
    X(UpdateCurrency, 1) X(UpdateUI, 2) X(UpgradeLevel, 3) X(HomeRegenHealth, 4) X(HomeActiveArmor, 5) \
        X(HomeTakeDamage, 6) X(Revive, 7) X(UpdateScore, 8) X(ChangeEquipment, 9) X(LevelComplete, 10) \
            X(ChangeController, 11) X(Losing, 12) X(EndGame, 13) X(BossComing, 14) X(LanguageChanged, 16) \
                X(SidePaletteChanged, 17) X(ChangeControls, 18)
IRONBRICK_DEFINE_ENUM(EventId, IRONBRICK_EVENT_ID)

// Events inside one tank.
#define IRONBRICK_TANK_EVENT_ID(X) X(Fire, 0)
IRONBRICK_DEFINE_ENUM(TankEventId, IRONBRICK_TANK_EVENT_ID)

// The permanent upgrades.
#define IRONBRICK_E_SCIENCE_ID(X)                                                                                      \
    X(NotSet, 0)                                                                                                       \
    X(Life, 1) X(Armor, 2) X(Bullet, 3) X(Damage, 4) X(Ice, 5) X(TankArmor, 6) X(HomeArmor, 7) X(HomeHP, 8) X(Gold, 9) \
        X(Gem, 10)
IRONBRICK_DEFINE_ENUM(EScienceID, IRONBRICK_E_SCIENCE_ID)

// Stats an equipment piece can carry; 1-8 pair with the items 601-608.
#define IRONBRICK_E_EQUIPMENT_PROPERTY(X)                                                             \
    X(Unknown, 0)                                                                                     \
    X(DamageIncrease, 1) X(DamageIncreaseByPercent, 2) X(DamageCriticalByPercent, 3) X(HPIncrease, 4) \
        X(HPIncreaseByPercent, 5) X(GenerateShieldWhenHitByPercent, 6) X(AvoidDamageByPercent, 7)     \
            X(ReducedDamageByPercent, 8)
IRONBRICK_DEFINE_ENUM(EEquipmentProperty, IRONBRICK_E_EQUIPMENT_PROPERTY)

#define IRONBRICK_E_ENEMY_MOVEMENT(X) X(Normal, 0) X(Random, 1) X(Cruise, 2) X(OneWay, 3)
IRONBRICK_DEFINE_ENUM(EEnemyMovement, IRONBRICK_E_ENEMY_MOVEMENT)

#define IRONBRICK_ENEMY_FIRE_STATE(X) X(StupidFire, 0)
IRONBRICK_DEFINE_ENUM(EnemyFireState, IRONBRICK_ENEMY_FIRE_STATE)

// Corners of the playable map.
#define IRONBRICK_E_ANCHOR_POINT(X) X(TopLeft, 0) X(TopRight, 1) X(BottomLeft, 2) X(BottomRight, 3)
IRONBRICK_DEFINE_ENUM(EAnchorPoint, IRONBRICK_E_ANCHOR_POINT)

// The two modes of the first lucky wheel.
#define IRONBRICK_E_SPIN_MODE(X) X(RandomEquipment, 0) X(RandomPiece, 1)
IRONBRICK_DEFINE_ENUM(ESpinMode, IRONBRICK_E_SPIN_MODE)

// How a gift's claim state resets.
#define IRONBRICK_E_RESET_GIFT_TYPE(X) X(DoNotReset, 0) X(DailyGift, 1) X(OnlineGift, 2)
IRONBRICK_DEFINE_ENUM(EResetGiftType, IRONBRICK_E_RESET_GIFT_TYPE)

// Unit of a DurationDetail.
#define IRONBRICK_E_TIME_TYPE(X) X(Seconds, 0) X(Minutes, 1) X(Hours, 2) X(Day, 3)
IRONBRICK_DEFINE_ENUM(ETimeType, IRONBRICK_E_TIME_TYPE)

// One-time offers recorded in the profile.
#define IRONBRICK_OFFER_AND_GIFT(X) X(OfferStarterKit, 0)
IRONBRICK_DEFINE_ENUM(OfferAndGift, IRONBRICK_OFFER_AND_GIFT)

// Declared for completeness of the vocabulary; nothing reads these two.
#define IRONBRICK_TANK_PARAMETER(X) X(Health, 0) X(BulletLevel, 1)
IRONBRICK_DEFINE_ENUM(TankParameter, IRONBRICK_TANK_PARAMETER)

#define IRONBRICK_DEFINE_PLAYER_PREFS_KEY(X) X(UserData, 0)
IRONBRICK_DEFINE_ENUM(DefinePlayerPrefsKey, IRONBRICK_DEFINE_PLAYER_PREFS_KEY)

// Stage of a level as reported to analytics; sent as "start", "lose", "win".
#define IRONBRICK_E_TRACK_PLAY_STATE(X) X(Start, 0) X(Lose, 1) X(Win, 2)
IRONBRICK_DEFINE_ENUM(ETrackPlayState, IRONBRICK_E_TRACK_PLAY_STATE)

// The colours that tell friend from foe on the battlefield: as drawn, or one that players with
// red-green colour blindness (deuteranopia, protanopia) tell apart, the player's side in blue
// against the warm colours of the enemies. The shape marks show in both.
#define IRONBRICK_E_SIDE_PALETTE(X) X(Standard, 0) X(ColourBlind, 1)
IRONBRICK_DEFINE_ENUM(ESidePalette, IRONBRICK_E_SIDE_PALETTE)

#define IRONBRICK_ENUM_DEVICE_TYPE(X) X(Tablet, 0) X(Phone, 1)
IRONBRICK_DEFINE_ENUM(ENUM_Device_Type, IRONBRICK_ENUM_DEVICE_TYPE)

// ---------------------------------------------------------------------------------------------
// Name look-ups (shared by every enumeration above)

template <NamedEnum E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(value);
}

// Every named value of E in declaration order (ascending numbers).
template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> AllEntries() {
    return std::span<const EnumEntry<E>>(EnumTable<E>::entries);
}

template <NamedEnum E>
std::vector<E> AllValues() {
    std::vector<E> values;
    for (const auto& entry : AllEntries<E>()) values.push_back(entry.value);
    return values;
}

template <NamedEnum E>
constexpr bool IsDefined(E value) {
    for (const auto& entry : AllEntries<E>())
        if (entry.value == value) return true;
    return false;
}

// The identifier of `value` ("TankEnemy1Big"); a number no name stands for gives its decimal
// text, as stored data from a newer build may hold one.
template <NamedEnum E>
std::string ToName(E value) {
    for (const auto& entry : AllEntries<E>())
        if (entry.value == value) return entry.name;
    return std::to_string(ToInt(value));
}

// The value whose identifier is exactly `name` (case-sensitive), or nothing.
template <NamedEnum E>
constexpr std::optional<E> FromName(std::string_view name) {
    for (const auto& entry : AllEntries<E>())
        if (name == entry.name) return entry.value;
    return std::nullopt;
}

// Log lines and content keys show an enumeration by its name: fmt::format("{0}", id).
template <NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    template <class FormatContext>
    auto format(E value, FormatContext& ctx) const {
        const std::string name = ToName(value);
        return fmt::formatter<std::string_view>::format(std::string_view(name), ctx);
    }
};

// ---------------------------------------------------------------------------------------------
// Records

// An amount of one item; negative when it expresses a cost or a decrease.
struct ItemBalance {
    Items item = Items::Gold;
    int32_t balance = 0;

    ItemBalance Clone() const { return *this; }
    bool operator==(const ItemBalance&) const = default;
};

// An amount of one entity (an enemy count, a target count).
struct EntityBalance {
    GameEntityId gameEntity = GameEntityId::NotSet;
    int32_t balance = 0;

    EntityBalance Clone() const { return *this; }
    bool operator==(const EntityBalance&) const = default;
};

// A bag of items holding at most one entry per item.
struct MultipleItemBalance {
    std::vector<ItemBalance> data;

    // Adds to the entry of the same item, or appends a copy. A negative amount lowers the
    // entry but never removes it.
    void Add(const ItemBalance& itemBalance);
    // The single form for each element, in order.
    void Add(const std::vector<ItemBalance>& itemBalances);

    bool operator==(const MultipleItemBalance&) const = default;
};

// One owned player tank in the profile.
struct TankInfo {
    GameEntityId tankId = GameEntityId::NotSet;

    TankInfo Clone() const { return *this; }
    bool operator==(const TankInfo&) const = default;
};

// `value` units of `type` in seconds; a type that names nothing counts as seconds.
constexpr int64_t DurationSeconds(ETimeType type, int64_t value) {
    switch (type) {
        case ETimeType::Seconds:
            return value;
        case ETimeType::Minutes:
            return value * 60;
        case ETimeType::Hours:
            return value * 3600;
        case ETimeType::Day:
            return value * 86400;
    }
    return value;
}

// `value` units of `timeType`.
struct DurationDetail {
    ETimeType timeType = ETimeType::Seconds;
    int32_t value = 0;

    bool operator==(const DurationDetail&) const = default;
};

// The profile's adaptive difficulty state.
struct GamePlayData {
    int32_t maxTankAtSameTime = 0;  // enemies allowed on the field at once
    int32_t point = 0;              // stored only
    int32_t difficult = 0;          // the current difficulty score

    bool operator==(const GamePlayData&) const = default;
};

// One entry of a level's roster. An all-zero entry stands for "no entry".
struct LevelConfigEnemy {
    int32_t amount = 0;         // how many of this type the level holds
    int32_t destroyAmount = 0;  // how many have been destroyed
    GameEntityId enemyId = GameEntityId::NotSet;
    int32_t maxTankAtSameTime = 0;  // how many of this type may be alive at once
    int32_t spawnAmount = 0;        // how many have been spawned

    LevelConfigEnemy() = default;
    LevelConfigEnemy(const EntityBalance& enemy, int32_t maxAtSameTime);

    // Alive plus not yet spawned.
    int32_t AmountRemaining() const { return amount - destroyAmount; }
    bool CanSpawn() const { return amount - spawnAmount > 0; }
    void Spawn() { ++spawnAmount; }
    void Destroy() { ++destroyAmount; }
    // Writes off everything not yet spawned as destroyed, so the type spawns no more while
    // AmountRemaining still counts the ones alive on the field.
    void DontSpawnMoreEnemy();

    bool operator==(const LevelConfigEnemy&) const = default;
};
