/*
 * Turns the profile's level number into a playable level: the region's table gives a roster, which
 * is split into ordinary enemies and special entries, given a mission, adjusted for it and
 * shuffled. The result stays in _enemies, _other and gameMode, which GetEnemies and GetTargets
 * read, so Prepare has to run before them. The difficulty score and the tank cap live in the
 * profile instead, and UpdateDifficulty moves both after a level. Replacing the table leaves the
 * prepared roster alone until the next Prepare.
 */
#include "Manager/LevelData/ManagerGenLevelData.h"

#include <algorithm>
#include <limits>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace {

// A filler count no CollectItems level can exhaust: the level ends when the items are in.
constexpr int32_t kCollectItemsFillerCount = 999;

// Adds in 64 bits, so a sum past the int32_t range is clamped instead of overflowing: 2147483647 +
// 1 gives max, not a negative number.
int32_t ClampedSum(int32_t value, int32_t delta, int32_t min, int32_t max) {
    const int64_t sum = static_cast<int64_t>(value) + delta;
    return static_cast<int32_t>(ServiceUtils::Clamp<int64_t>(sum, min, max));
}

// Grades start counting later for the stronger types: levels to play before the scale starts.
struct StarOffset {
    GameEntityId type;
    int32_t offset;
};
// A type left out of this list has no offset and is graded with kStarLevelsPerGradeOther.
constexpr StarOffset kStarOffsets[] = {
    {GameEntityId::TankEnemy1, 5},
    {GameEntityId::TankEnemy2, 10},
    {GameEntityId::TankEnemy5, 10},
    {GameEntityId::TankEnemy6, 10},
    {GameEntityId::TankEnemy3, 15},
    {GameEntityId::TankEnemy4, 20},
    {GameEntityId::TankEnemySupportUnit, 20},
    {GameEntityId::TankEnemy1Big, 8},
    {GameEntityId::TankEnemy2Big, 16},
    {GameEntityId::TankEnemy3Big, 24},
    {GameEntityId::TankEnemy4Big, 32},
};
constexpr int32_t kStarLevelsPerGrade = 6;       // tanks with an offset
constexpr int32_t kStarLevelsPerGradeOther = 5;  // aliens and anything else

}  // namespace

void ManagerGenLevelData::Awake() {
    if (!ServiceLocator::ServiceAvailable<ManagerGenLevelData>()) ServiceLocator::AddService<ManagerGenLevelData>(this);
    // Read now, so a broken table is reported when the game starts, not at the first level.
    _gamePlayConfigs.get();
}

void ManagerGenLevelData::Start() {
    _user = ServiceLocator::GetService<ManagerUserData>();
    // A cap stored under other bounds (or a fresh profile's 0) comes back within the table's.
    ChangeMaxTankSameTime(0);
}

// Leaving the registry pointing at a deleted component would turn a later look-up into a
// crash; without an entry it is the usual "not available" error instead.
void ManagerGenLevelData::OnDestroy() { ServiceLocator::RemoveService<ManagerGenLevelData>(this); }

// The new table is installed before the errors are looked at, so a false return does not mean the
// old one is still in use.
bool ManagerGenLevelData::LoadGamePlayConfigs(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    SetGamePlayConfigs(GamePlayConfigs::LoadFile(file, errors));
    for (const auto& error : errors) engine::Log::Error("{}", error);
    return errors.empty();
}

// Throws rather than returning an empty reference, so callers use the result without a check.
ManagerUserData& ManagerGenLevelData::User() {
    if (!_user) _user = ServiceLocator::GetService<ManagerUserData>();
    if (!_user) throw engine::NullReferenceError("Service ManagerUserData not available");
    return *_user;
}

void ManagerGenLevelData::Prepare() {
    auto& user = User();
    const EGameType gameType = user.tmpData.gameType;
    const GamePlayConfig* region = gamePlayConfigs().Find(gameType);
    if (!region) {
        engine::Log::Error("GamePlayConfigs has no rosters for {0}; the level stays as prepared before.", gameType);
        return;
    }
    // The level counts from 0, so it serves directly as an index into begin, whose rosters are
    // each played once before the cycle starts.
    const int64_t n = user.level();
    const auto& begin = region->begin;
    const auto& loop = region->loop;
    const auto beginCount = static_cast<int64_t>(begin.size());
    if (n < beginCount) {
        Prepare(begin[static_cast<size_t>(n)].data);
    } else if (!loop.empty()) {
        // With 10 rosters in begin and 4 in loop, level 10 plays loop[0], level 13 plays loop[3]
        // and level 14 is back at loop[0].
        Prepare(loop[static_cast<size_t>((n - beginCount) % static_cast<int64_t>(loop.size()))].data);
    }
    // Otherwise the region is exhausted: IsOutOfLevel tells the win popup, and the previous
    // preparation stays.
}

// `data` must not be one of this component's own lists, because both are cleared before it is
// read. The order matters: the mode is derived from the whole roster before FixMode switches on
// it, and the shuffle comes last so that entries added by FixMode are mixed in too.
void ManagerGenLevelData::Prepare(const std::vector<EntityBalance>& data) {
    _enemies.clear();
    _other.clear();
    for (const auto& entry : data) (IsRosterEnemy(entry.gameEntity) ? _enemies : _other).push_back(entry.Clone());
    gameMode = DeriveGameMode(data);
    FixMode(User().tmpData.gameType);
    ServiceUtils::Shuffle(_enemies);
}

void ManagerGenLevelData::FixMode(EGameType gameType) {
    switch (gameMode) {
        case EGameMode::CollectItems: {
            const GameEntityId filler = CollectItemsFiller(gameType);
            auto it = std::find_if(_enemies.begin(), _enemies.end(),
                                   [filler](const EntityBalance& e) { return e.gameEntity == filler; });
            // A filler already in the roster has its count replaced, so an authored 5 becomes 999
            // and no second entry of that type is added.
            if (it != _enemies.end())
                it->balance = kCollectItemsFillerCount;
            else
                _enemies.push_back(EntityBalance{filler, kCollectItemsFillerCount});
            break;
        }
        case EGameMode::HuntEnemySupportUnit:
            // The support units spawn with the enemies; their targets stay in _other.
            for (const auto& entry : _other)
                if (entry.gameEntity == GameEntityId::TankEnemySupportUnit) _enemies.push_back(entry.Clone());
            break;
        default:
            break;
    }
}

// Caps are looked up on each call, so a table replaced after Prepare changes the caps here but not
// the enemies or their counts.
std::vector<LevelConfigEnemy> ManagerGenLevelData::GetEnemies() const {
    std::vector<LevelConfigEnemy> roster;
    roster.reserve(_enemies.size());
    for (const auto& entry : _enemies) roster.emplace_back(entry, GetMaxUnitSameTime(entry.gameEntity));
    return roster;
}

// The next Prepare rewrites the returned list in place, so a caller that needs it for longer has
// to copy it.
const std::vector<EntityBalance>& ManagerGenLevelData::GetTargets() const { return _other.empty() ? _enemies : _other; }

bool ManagerGenLevelData::IsOutOfLevel() {
    auto& user = User();
    const GamePlayConfig* region = gamePlayConfigs().Find(user.tmpData.gameType);
    if (!region) return true;
    // With 10 rosters and no cycle, levels 0 to 9 are playable and level 10 is the first one out.
    return region->loop.empty() && static_cast<int64_t>(user.level()) >= static_cast<int64_t>(region->begin.size());
}

// currentLevel is not held to maxLevel: in a region with a cycle it keeps growing, so level 20 of
// 14 rosters is a normal answer.
void ManagerGenLevelData::GetData(EGameType gameType, int32_t& currentLevel, int32_t& maxLevel) {
    currentLevel = User().levelByGameType(gameType);
    const GamePlayConfig* region = gamePlayConfigs().Find(gameType);
    maxLevel = region ? static_cast<int32_t>(region->begin.size() + region->loop.size()) : 0;
}

// The step is added as it stands in the table, so a defeat lowers the score only when
// loseDifficult is negative.
void ManagerGenLevelData::UpdateDifficulty(bool win) {
    const int32_t step = win ? gamePlayConfigs().winDifficult : gamePlayConfigs().loseDifficult;
    ChangeMaxTankSameTime(win ? 1 : -1);
    auto& play = User().data.gamePlayData;
    play.difficult = ClampedSum(play.difficult, step, gamePlayConfigs().baseDifficult, gamePlayConfigs().maxDifficult);
}

void ManagerGenLevelData::ChangeMaxTankSameTime(int32_t delta) {
    auto& play = User().data.gamePlayData;
    play.maxTankAtSameTime = ClampedSum(play.maxTankAtSameTime, delta, gamePlayConfigs().minTankAtSameTime,
                                        gamePlayConfigs().maxTankAtSameTime);
}

float ManagerGenLevelData::GetDifficultPercent() {
    const int32_t max = gamePlayConfigs().maxDifficult;
    if (max <= 0) return 0.75f;
    // The casts keep the division from being done in integers, which would drop the fraction:
    // score 50 of 100 gives 0.5 * 0.25 + 0.75 = 0.875.
    return static_cast<float>(User().data.gamePlayData.difficult) / static_cast<float>(max) * 0.25f + 0.75f;
}

int32_t ManagerGenLevelData::GetMaxUnitSameTime(GameEntityId enemyId) const {
    for (const auto& cap : gamePlayConfigs().maxUnitSameTime)
        if (cap.gameEntity == enemyId) return cap.balance;
    engine::Log::Warning("Cannot find unit data {0}", enemyId);
    return 1;
}

// Divides the levels played since levelCalculateEnemyStar, less the type's offset, by the levels
// one grade takes.
int32_t ManagerGenLevelData::GetStar(GameEntityId enemyTankId) {
    auto& user = User();
    const int64_t a = static_cast<int64_t>(user.levelTotal()) - user.data.levelCalculateEnemyStar;
    int64_t quotient = a / kStarLevelsPerGradeOther;
    for (const auto& entry : kStarOffsets)
        if (entry.type == enemyTankId) {
            quotient = (a - entry.offset) / kStarLevelsPerGrade;
            break;
        }
    // Quotients 0 and 1 share grade 1, and so do the negative ones of a type whose offset is not
    // reached yet. TankEnemy1 has (16 - 5) / 6 = 1 after 16 levels and reaches grade 2 after 17; a
    // type without an offset does so after 10.
    if (quotient < 2) return 1;
    return static_cast<int32_t>(std::min<int64_t>(quotient, std::numeric_limits<int32_t>::max()));
}
