// The shipped unit templates tell friend from foe by shape: the player's tanks wear the corner
// brackets, the other friendly units the chevron, every shell a friendly gun fires the ring,
// and no enemy and no enemy shell wears any of them. Every palette the profile can choose is
// dressed: each list of a marking has an entry per palette, naming skins the rig has and
// sprites that exist. A unit's mark sits on the unit's centre, and the screen's pictures of the
// player's tank (the top bar's lives, the shield pickup) change with the palette as the tank does.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Configs/PrefabConfigs.h"
#include "Game/GameComponents.h"
#include "GamePlay/Elements/Side/SideMarking.h"
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"
#include "SubModule/Identities.h"
#include "engine/Animation/AnimationLibrary.h"
#include "engine/Engine.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Template.h"

namespace {

constexpr size_t kPalettes = std::size(EnumTable<ESidePalette>::entries);

struct Unit {
    GameEntityId id;
    std::string prefab;
};

// Every unit the battlefield creates: the tank table and the special units.
std::vector<Unit> ShippedUnits() {
    std::vector<std::string> errors;
    const PrefabConfigs table = PrefabConfigs::LoadFile(DefaultAssetsDir() / PrefabConfigs::kDefaultFile, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    std::vector<Unit> units;
    for (const TankPrefab& row : table.tankPrefabs) units.push_back({row.tankId, row.prefab});
    for (const PrefabData& row : table.otherPrefabs)
        if (row.gameEntityId == GameEntityId::Headquarters || row.gameEntityId == GameEntityId::Ambulance)
            units.push_back({row.gameEntityId, row.prefab});
    return units;
}

bool IsPlayerTank(GameEntityId id) {
    return id == GameEntityId::TankAlly1 || id == GameEntityId::TankAlly2 || id == GameEntityId::TankAlly3;
}

// The mark's sprite, "" when the object wears no marking.
std::string MarkOf(engine::GameObject* root) {
    auto* marking = root->GetComponent<SideMarking>();
    if (!marking) return "";
    engine::SpriteRenderer* mark = marking->mark.Get();
    return mark ? mark->sprite : "(a marking without a mark)";
}

class SideMarkingContent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        eng = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(eng->components());
        eng->templates().SetFolder(DefaultAssetsDir() / "templates");
        sprites.SetFolder(DefaultAssetsDir() / "sprites");
        rigs.SetFolder(DefaultAssetsDir() / "animations");
    }

    // Each list is there for every palette, or not at all, and names what exists.
    void ExpectDressedForEveryPalette(engine::GameObject* root, const std::string& what) {
        SCOPED_TRACE(what);
        auto* marking = root->GetComponent<SideMarking>();
        ASSERT_NE(marking, nullptr);
        ASSERT_NE(marking->mark.Get(), nullptr);
        EXPECT_GE(sprites.Find(marking->mark->sprite), 0) << marking->mark->sprite;
        EXPECT_EQ(marking->markColors.size(), kPalettes);
        for (const auto* list : {&marking->healthColors, &marking->trailColors})
            EXPECT_TRUE(list->empty() || list->size() == kPalettes);
        if (marking->healthFill.Get()) {
            EXPECT_EQ(marking->healthColors.size(), kPalettes);
        }
        if (marking->trail.Get()) {
            EXPECT_EQ(marking->trailColors.size(), kPalettes);
        }
        if (engine::AnimationPlayer* player = marking->rig.Get()) {
            ASSERT_EQ(marking->rigSkins.size(), kPalettes);
            auto rig = rigs.FindRig(player->rig);
            ASSERT_TRUE(rig) << player->rig;
            for (const std::string& skin : marking->rigSkins) {
                bool known = false;
                rig->FindSkin(skin, &known);
                EXPECT_TRUE(skin.empty() || known) << player->rig << " has no skin " << skin;
            }
        }
        if (marking->body.Get()) {
            ASSERT_EQ(marking->bodySprites.size(), kPalettes);
            EXPECT_EQ(marking->bodySprites.front(), marking->body->sprite)
                << "the standard palette is the picture as authored";
            for (const std::string& sprite : marking->bodySprites) EXPECT_GE(sprites.Find(sprite), 0) << sprite;
        }
        // The palettes differ: a colour-blind player sees the side in other colours.
        EXPECT_NE(marking->markColors.front(), marking->markColors.back());
    }

    std::unique_ptr<engine::Engine> eng;
    engine::SpriteLibrary sprites;
    engine::AnimationLibrary rigs;
};

TEST_F(SideMarkingContent, FriendsWearTheirMarkAndFriendlyShellsTheRingWhileFoesWearNone) {
    std::set<std::string> friendShells, foeShells;
    int players = 0, friends = 0, foes = 0;
    for (const Unit& unit : ShippedUnits()) {
        SCOPED_TRACE(unit.prefab);
        std::unique_ptr<engine::GameObject> tree = eng->templates().Build(eng->templates().Load(unit.prefab));
        ASSERT_NE(tree, nullptr);
        const bool friendly = identities::GetTeam(unit.id) == Team::Allies;
        if (IsPlayerTank(unit.id)) {
            ++players;
            EXPECT_EQ(MarkOf(tree.get()), "mark_player");
        } else if (friendly) {
            ++friends;
            EXPECT_EQ(MarkOf(tree.get()), "mark_ally");
        } else {
            ++foes;
            EXPECT_EQ(MarkOf(tree.get()), "") << "an enemy wears no friendly mark";
        }
        if (friendly) {
            ExpectDressedForEveryPalette(tree.get(), unit.prefab);
            // Off-centre, a mark slides over a wheel or a corner and reads as part of the vehicle.
            if (auto* marking = tree->GetComponent<SideMarking>(); marking && marking->mark.Get()) {
                const engine::Vec2 at = marking->mark->gameObject()->localPosition();
                EXPECT_EQ(at.x, 0.f);
                EXPECT_EQ(at.y, 0.f);
            }
        }
        if (auto* gun = tree->GetComponent<TankFireBase>())
            for (const engine::TemplateRef& shell : gun->bulletPrefabs)
                (friendly ? friendShells : foeShells).insert(shell.name);
    }
    // The table holds what the game fields: three player tanks, the two special units, the
    // enemy kinds and bosses.
    EXPECT_EQ(players, 3);
    EXPECT_EQ(friends, 2);
    EXPECT_GE(foes, 11);
    ASSERT_EQ(friendShells, (std::set<std::string>{"BulletPlayer1", "BulletPlayer2", "BulletPlayer3"}));
    EXPECT_FALSE(foeShells.empty());
    for (const std::string& shell : friendShells) {
        SCOPED_TRACE(shell);
        EXPECT_EQ(foeShells.count(shell), 0u) << "friend and foe fire shells of their own";
        std::unique_ptr<engine::GameObject> tree = eng->templates().Build(eng->templates().Load(shell));
        EXPECT_EQ(MarkOf(tree.get()), "mark_shot_friend");
        ExpectDressedForEveryPalette(tree.get(), shell);
    }
    for (const std::string& shell : foeShells) {
        SCOPED_TRACE(shell);
        std::unique_ptr<engine::GameObject> tree = eng->templates().Build(eng->templates().Load(shell));
        EXPECT_EQ(MarkOf(tree.get()), "") << "an enemy shell wears no ring";
    }
}

TEST_F(SideMarkingContent, PicturesOfThePlayersTankOnScreenFollowThePalette) {
    struct Case {
        const char* prefab;
        size_t pictures;  // the markings that dress a picture of the player's tank
    };
    const Case cases[] = {
        {"GameHud", 5},         // the top bar's lives
        {"ItemShieldTank", 1},  // the shield pickup on the field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        std::unique_ptr<engine::GameObject> tree = eng->templates().Build(eng->templates().Load(c.prefab));
        ASSERT_NE(tree, nullptr);
        std::vector<SideMarking*> markings = tree->GetComponentsInChildren<SideMarking>(true);
        std::set<SideMarking*> unique(markings.begin(), markings.end());
        ASSERT_EQ(unique.size(), c.pictures);
        for (SideMarking* marking : unique) {
            const std::vector<std::string>& names = marking->image.Get() ? marking->imageSprites : marking->bodySprites;
            ASSERT_EQ(names.size(), kPalettes);
            for (const std::string& sprite : names) EXPECT_GE(sprites.Find(sprite), 0) << sprite;
            EXPECT_NE(names.front(), names.back()) << "the colour-blind palette draws the tank in its own colours";
            for (ESidePalette palette : {ESidePalette::ColourBlind, ESidePalette::Standard}) {
                marking->Apply(palette);
                const std::string shown = marking->image.Get() ? marking->image->sprite : marking->body->sprite;
                EXPECT_EQ(shown, names[static_cast<size_t>(ToInt(palette))]);
            }
        }
    }
}

}  // namespace
