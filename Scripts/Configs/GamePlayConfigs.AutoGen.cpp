// The authoring generator of the classic cycle. The game never calls it: the level tool runs it
// once with a seed and stores the result in the level table, so what players meet is reviewed
// content, not a roll of the dice at run time.
#include <array>

#include "Configs/GamePlayConfigs.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Random.h"
#include "engine/Engine.h"

// Two passes over one 33-level pattern of missions, so every mission recurs at a steady rhythm.
const int32_t GamePlayConfigs::kAutoGenModes[kAutoGenCount] = {
    2, 0, 3, 0, 4, 5, 0, 1, 3, 0, 4, 5, 3, 2, 1, 0, 4, 3, 0, 2, 5, 4, 1, 2, 0, 4, 3, 5, 2, 0, 1, 3, 4,
    2, 0, 3, 0, 4, 5, 0, 1, 3, 0, 4, 5, 3, 2, 1, 0, 4, 3, 0, 2, 5, 4, 1, 2, 0, 4, 3, 5, 2, 0, 1, 3, 4,
};

// Hard levels are followed by easier ones, so the cycle breathes instead of climbing.
const int32_t GamePlayConfigs::kAutoGenDifficulties[kAutoGenCount] = {
    1, 2, 2, 3, 1, 3, 2, 5, 1, 2, 4, 1, 2, 3, 5, 2, 1, 2, 3, 4, 1, 3, 5, 2, 1, 3, 4, 1, 4, 2, 5, 3, 2,
    4, 2, 5, 3, 5, 1, 2, 3, 4, 5, 3, 5, 2, 5, 2, 4, 3, 4, 5, 1, 4, 1, 3, 5, 2, 4, 5, 1, 2, 3, 4, 5, 3,
};

namespace {

constexpr int32_t kMinDifficulty = 1;
constexpr int32_t kMaxDifficulty = 5;

constexpr std::array<GameEntityId, 4> kGeneratedTypes = {GameEntityId::TankEnemy1, GameEntityId::TankEnemy2,
                                                         GameEntityId::TankEnemy3, GameEntityId::TankEnemy4};

// Per difficulty (1-5), per type in kGeneratedTypes order, the counts one is drawn from. The
// repeated values weight the draw (difficulty 3 gives five TankEnemy2 twice as often as ten).
const std::vector<int32_t> kCounts[kMaxDifficulty][4] = {
    {{10, 15, 20}, {2, 3, 4, 5}, {0, 0, 0}, {0, 0, 0}}, {{8, 12, 15}, {5, 8, 10}, {2, 4, 6}, {0, 0, 0}},
    {{10, 15, 20}, {5, 5, 10}, {5, 8, 10}, {2, 3, 4}},  {{10, 15, 20}, {0, 0, 0}, {3, 5, 7}, {3, 4, 5}},
    {{15, 20, 25}, {5, 6, 7}, {5, 4, 2}, {3, 4, 5}},
};

// How many support units or mission items a level of that difficulty asks for.
constexpr std::array<int32_t, kMaxDifficulty> kSpecialCounts = {2, 2, 3, 3, 3};

}  // namespace

void GamePlayConfigs::AutoGenMode1(engine::Random& random) {
    mode1Loop.clear();
    for (int32_t i = 0; i < kAutoGenCount; ++i) {
        ListEntityBalance roster;
        roster.data = AutoGen(kAutoGenDifficulties[i], random);
        for (const auto& entry : AutoGen(static_cast<EGameMode>(kAutoGenModes[i]), kAutoGenDifficulties[i]))
            roster.data.push_back(entry);
        mode1Loop.push_back(std::move(roster));
    }
}

void GamePlayConfigs::AutoGenMode1() { AutoGenMode1(engine::Engine::Get().random()); }

std::vector<EntityBalance> GamePlayConfigs::AutoGen(int32_t difficult, engine::Random& random) {
    if (difficult < kMinDifficulty || difficult > kMaxDifficulty)
        throw engine::ArgumentOutOfRangeError("difficult", difficult);
    std::vector<EntityBalance> result;
    const auto& lists = kCounts[difficult - 1];
    for (size_t t = 0; t < kGeneratedTypes.size(); ++t) {
        const auto& counts = lists[t];
        const int32_t count = counts[static_cast<size_t>(random.Range(0, static_cast<int32_t>(counts.size())))];
        if (count > 0) result.push_back(EntityBalance{kGeneratedTypes[t], count});
    }
    return result;
}

std::vector<EntityBalance> GamePlayConfigs::AutoGen(EGameMode gameMode, int32_t diff) {
    if (diff < kMinDifficulty || diff > kMaxDifficulty) throw engine::ArgumentOutOfRangeError("diff", diff);
    const int32_t a = kSpecialCounts[static_cast<size_t>(diff - 1)];
    switch (gameMode) {
        case EGameMode::DestroyEnemy:
            return {};
        case EGameMode::DestroyBoss:
            return {{GameEntityId::TankEnemy1Big, 1}};
        case EGameMode::ProtectHeadQuarter:
            return {{GameEntityId::Headquarters, 1}};
        case EGameMode::CoverAlly:
            return {{GameEntityId::Ambulance, 1}};
        case EGameMode::HuntEnemySupportUnit:
            return {{GameEntityId::TankEnemySupportUnit, a}};
        case EGameMode::CollectItems:
            return {{GameEntityId::CollectItem, a}};
    }
    throw engine::ArgumentOutOfRangeError("gameMode", ToInt(gameMode));
}
