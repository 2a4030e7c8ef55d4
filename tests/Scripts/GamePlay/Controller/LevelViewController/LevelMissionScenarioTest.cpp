// One headless level per mission on a small walled map, with the shipped tanks, special units
// and drops and a fixed seed: a scripted player hunts the enemies (and picks up the mission
// items) to a win, or sits still on its last life to a defeat.
#include <cmath>
#include <limits>

#include "GamePlay/Elements/Item/ItemBase.h"
#include "UI/Popup/PopupLose/UITargetRemaining.h"
#include "engine/UI/UiText.h"
#include "Scripts/GamePlay/Controller/LevelViewController/LevelTestSupport.h"

namespace leveltest {
namespace {

using E = GameEntityId;

const std::vector<std::string> kArena = {
    "MMMMMMMMMMM", "ME...B...EM", "M.........M", "M.........M", "M.........M",
    "M.........M", "M.........M", "M.........M", "M.........M", "M.........M",
    "M.........M", "M.........M", "M.........M", "M..H.A....M", "MMMMMMMMMMM",
};

// The arena with the attackers coming in straight above the unit, as on a convoy road.
std::vector<std::string> Road() {
    std::vector<std::string> map = kArena;
    map[1] = "M....E....M";
    return map;
}

struct Scenario {
    const char* name;
    std::vector<EntityBalance> roster;
    EGameMode mode;
};

const Scenario kScenarios[] = {
    {"DestroyEnemy", {{E::TankEnemy1, 3}}, EGameMode::DestroyEnemy},
    {"DestroyBoss", {{E::TankEnemy1, 2}, {E::TankEnemy1Big, 1}}, EGameMode::DestroyBoss},
    {"ProtectHeadQuarter", {{E::Headquarters, 1}, {E::TankEnemy1, 3}}, EGameMode::ProtectHeadQuarter},
    {"CoverAlly", {{E::Ambulance, 1}, {E::TankEnemy1, 3}}, EGameMode::CoverAlly},
    {"HuntEnemySupportUnit", {{E::TankEnemySupportUnit, 1}, {E::TankEnemy1, 2}}, EGameMode::HuntEnemySupportUnit},
    {"CollectItems", {{E::CollectItem, 1}, {E::TankEnemy1, 2}}, EGameMode::CollectItems},
};

class MissionScenario : public LevelFixture, public ::testing::WithParamInterface<Scenario> {
protected:
    void Play(bool hunt, bool shippedScience = false, const std::vector<std::string>& map = kArena) {
        UseShippedEnemies();
        if (shippedScience) UseShippedScience();
        SetMaps({map});
        const Scenario& s = GetParam();
        Prepare(s.roster);
        ASSERT_EQ(levels->gameMode, s.mode);
        StartLevel();
        if (hunt) player.script = [this](ScriptedPlayer& p) { Hunt(p); };
    }

    // Steers to the nearest enemy's column, then faces it and fires; with no enemy, drives to
    // the nearest item lying on the field. A mission item lying anywhere comes first: in a
    // collecting level the field never runs out of enemies until enough items are picked up.
    void Hunt(ScriptedPlayer& p) {
        p.direction = {};
        p.fire = false;
        TankController* me = level->TankAlly();
        if (!me) return;
        const engine::Vec2 at = me->gameObject()->position();
        engine::GameObject* target = nullptr;
        float best = std::numeric_limits<float>::max();
        for (engine::GameObject* item : level->RewardContainer()->children()) {
            auto* pickup = item->GetComponent<ItemBase>();
            if (!item->activeSelf() || !pickup || pickup->item != Items::CollectItem) continue;
            const float d = engine::Vec2::Distance(at, item->position());
            if (d < best) best = d, target = item;
        }
        if (target) {
            Steer(p, target->position() - at, false);
            return;
        }
        for (TankController* enemy : LiveEnemies()) {
            const float d = engine::Vec2::Distance(at, enemy->gameObject()->position());
            if (d < best) best = d, target = enemy->gameObject();
        }
        const bool enemy = target != nullptr;
        if (!target)
            for (engine::GameObject* item : level->RewardContainer()->children()) {
                if (!item->activeSelf()) continue;
                const float d = engine::Vec2::Distance(at, item->position());
                if (d < best) best = d, target = item;
            }
        if (!target) return;
        Steer(p, target->position() - at, enemy);
    }

    static void Steer(ScriptedPlayer& p, engine::Vec2 to, bool fire) {
        if (std::fabs(to.x) > 0.2f) {
            p.direction = {to.x > 0.f ? 1.f : -1.f, 0.f};
        } else {
            p.direction = {0.f, to.y > 0.f ? 1.f : -1.f};
            p.fire = fire;
        }
    }
};

TEST_P(MissionScenario, ScriptedPlayerWins) {
    const int32_t gold = profile->GetBalance(Items::Gold);
    const int32_t region = profile->level();
    Play(true);
    ASSERT_TRUE(RunUntil([&] { return level->levelResult() != LevelResult::NotSet; }, 150.f))
        << "undecided; enemies alive " << LiveEnemies().size() << ", remaining " << level->GetEnemyRemaining();
    EXPECT_EQ(level->levelResult(), LevelResult::Win);
    ASSERT_TRUE(RunUntil([&] { return screens.wins == 1; }, 13.f));
    EXPECT_EQ(profile->level(), region + 1);
    EXPECT_GE(profile->GetBalance(Items::Gold), gold + 30);
    EXPECT_EQ(level->Data().EarnedItems[Items::Gold], profile->GetBalance(Items::Gold) - gold);
}

TEST_P(MissionScenario, PlayerOnItsLastLifeLoses) {
    SetCompletedLevels(1);
    screens.autoAnswer = false;
    const int32_t region = profile->level();
    Play(false);
    const int32_t gold = profile->GetBalance(Items::Gold);
    level->Data().Life = 1;
    ASSERT_TRUE(RunUntil([&] { return level->levelResult() == LevelResult::Lose; }, 150.f))
        << "the player survived; result " << ToName(level->levelResult());
    ASSERT_TRUE(RunUntil([&] { return screens.loses == 1; }, 3.f));
    EXPECT_EQ(level->levelState(), LevelState::Ended);
    EXPECT_EQ(profile->level(), region);
    EXPECT_GE(profile->GetBalance(Items::Gold), gold + 15);
}

// The missions with a unit to protect, with the shipped science: the unit stands a handful of
// hits, so the player who keeps the attackers off wins and the one who stands aside loses
// through the unit, with lives to spare.
class HomeMission : public MissionScenario {
protected:
    TankController* HomeUnit() const {
        for (engine::GameObject* child : level->OtherObjContainer()->children()) {
            auto* tank = child->GetComponent<TankController>();
            if (tank && child->activeSelf() && (tank->tankId == E::Headquarters || tank->tankId == E::Ambulance))
                return tank;
        }
        return nullptr;
    }
};

TEST_P(HomeMission, WonByKeepingTheAttackersOff) {
    Play(true, true);
    TankController* unit = HomeUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->data.originHP, 4) << "the shipped hit count at science level 1";
    ASSERT_TRUE(RunUntil([&] { return level->levelResult() != LevelResult::NotSet; }, 200.f));
    EXPECT_EQ(level->levelResult(), LevelResult::Win);
}

class HomeLoss : public HomeMission {};

TEST_P(HomeLoss, LostThroughTheUnitWhenNobodyDefendsIt) {
    screens.autoAnswer = false;
    // The attackers come down the unit's own column, as they do on a convoy road.
    Play(false, true, Road());
    TankController* unit = HomeUnit();
    ASSERT_NE(unit, nullptr);
    engine::Ref<TankController> watched(unit);
    // The HUD's target row of the unit, as the game screen builds it.
    engine::GameObject* rowObject = eng->world().CreateObject("TargetRow");
    auto* label = rowObject->AddComponent<engine::UiText>();
    auto* row = rowObject->AddComponent<UITargetRemaining>();
    row->text = label;
    EntityBalance target{unit->tankId, 1};
    row->Initialize(target);
    std::vector<std::string> shownHits;
    int32_t hitsSeen = 0;
    const bool lost = RunUntil(
        [&] {
            if (shownHits.empty() || shownHits.back() != label->text()) shownHits.push_back(label->text());
            if (TankController* u = watched.Get()) hitsSeen = std::max(hitsSeen, u->data.hpLost);
            return level->levelResult() == LevelResult::Lose;
        },
        400.f);
    ASSERT_TRUE(lost) << "the unit stood " << hitsSeen << " hit(s) without falling; result "
                      << ToName(level->levelResult());
    // The HUD's row of the unit counted its hits down to the last.
    EXPECT_EQ(row->text->text(), "x0");
    EXPECT_EQ(shownHits.front(), "x4");
    EXPECT_GE(shownHits.size(), 4u) << "every hit showed";
    EXPECT_GT(level->Data().Life, 0) << "lost through the unit, not the lives";
    EXPECT_GE(hitsSeen, 3);
}

const Scenario kHomeScenarios[] = {kScenarios[2], kScenarios[3]};

INSTANTIATE_TEST_SUITE_P(ShippedScience, HomeMission, ::testing::ValuesIn(kHomeScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ShippedScience, HomeLoss, ::testing::ValuesIn(kHomeScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Missions, MissionScenario, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace leveltest
