// The art and rigs of everything that fights: every tank kind, the aliens, the headquarters,
// the ambulance, the bullets and the effects. The rigs read cleanly through the animation
// library, name only pictures that exist, carry the animation and skin names the sprite
// modules ask for, and the tank kinds come out with friend and foe apart. Two pictures are
// kept in the test folder for a person to look at: ironbrick_unit_sheet.png (every tank kind
// in its views, at phone size and in detail) and ironbrick_creature_sheet.png (aliens,
// structures, items, bullets and effects).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Animation/AnimationTestSupport.h"
#include "engine/Animation/AnimationComponents.h"
#include "engine/Core/Log.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/Tilemap.h"

using namespace engine;
using animtest::Assets;
using animtest::kStep;
using animtest::Listener;
using animtest::Steps;

namespace {

// The side picks which colour checks a tank has to pass on the tank sheet. Boss also gives a row
// of that sheet the larger cells.
enum class Side { Ally, Enemy, Support, Boss };

// The rig name is the key for the library and for kBarrels. The kind only labels failures and the
// printed colour report.
struct TankCase {
    const char* kind;  // the entity the rig draws
    const char* rig;
    Side side;
};

// The order matters: TankSheet picks its rows by index, with 10 as the support unit and 11 to 14
// as the bosses. A row inserted in the middle would shift the kinds into the wrong rows, so append
// new ones or update that table as well.
const TankCase kTanks[] = {
    {"TankAlly1", "tank_ally1", Side::Ally},
    {"TankAlly2", "tank_ally2", Side::Ally},
    {"TankAlly3", "tank_ally3", Side::Ally},
    {"TankBooster", "tank_booster", Side::Ally},
    {"TankEnemy1", "tank_enemy1", Side::Enemy},
    {"TankEnemy2", "tank_enemy2", Side::Enemy},
    {"TankEnemy3", "tank_enemy3", Side::Enemy},
    {"TankEnemy4", "tank_enemy4", Side::Enemy},
    {"TankEnemy5", "tank_enemy5", Side::Enemy},
    {"TankEnemy6", "tank_enemy6", Side::Enemy},
    {"TankEnemySupportUnit", "tank_enemy_support", Side::Support},
    {"TankEnemy1Big", "tank_enemy1_big", Side::Boss},
    {"TankEnemy2Big", "tank_enemy2_big", Side::Boss},
    {"TankEnemy3Big", "tank_enemy3_big", Side::Boss},
    {"TankEnemy4Big", "tank_enemy4_big", Side::Boss},
};

// How many guns flash at once when the tank fires.
const std::map<std::string, int> kBarrels = {
    {"tank_ally1", 1},      {"tank_ally2", 1},      {"tank_ally3", 1},         {"tank_booster", 1},
    {"tank_enemy1", 1},     {"tank_enemy2", 1},     {"tank_enemy3", 2},        {"tank_enemy4", 1},
    {"tank_enemy5", 1},     {"tank_enemy6", 2},     {"tank_enemy_support", 1}, {"tank_enemy1_big", 2},
    {"tank_enemy2_big", 3}, {"tank_enemy3_big", 4}, {"tank_enemy4_big", 3},
};

// View a faces up, b faces right and c faces down, as the facing vectors in the tests below have
// it. There is no view for left; the sheet mirrors b instead.
const char* const kViews[] = {"a", "b", "c"};
// The alien sprite module's view names: Up, Left/Right, Down.
const char* const kAlienViews[] = {"Back", "Side", "Front"};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives "Alien1" to "Alien10". Skin names use this spelling ("Alien3_Side"), while rig and picture
// names use it in lower case ("alien3_side_body"), so callers pass it through Lower for those.
std::vector<std::string> AlienKinds() {
    std::vector<std::string> out;
    for (int i = 1; i <= 10; ++i) out.push_back("Alien" + std::to_string(i));
    return out;
}

// Every rig this art adds, with the animations its users play.
std::map<std::string, std::vector<std::string>> ExpectedRigs() {
    std::map<std::string, std::vector<std::string>> out;
    // Builds nine names, "idle_a" to "shoot_c". The ambulance uses the same set as the tanks.
    auto tankNames = [] {
        std::vector<std::string> n;
        for (const char* motion : {"idle_", "run_", "shoot_"})
            for (const char* v : kViews) n.push_back(std::string(motion) + v);
        return n;
    };
    for (const auto& t : kTanks) out[t.rig] = tankNames();
    out["ambulance"] = tankNames();
    for (const auto& kind : AlienKinds()) {
        // The reference stays good while names are added, since a std::map does not move its
        // entries.
        auto& n = out[Lower(kind)];
        for (const char* v : kAlienViews)
            for (const char* motion : {"_Idle", "_Walk", "_Attack"}) n.push_back(std::string(v) + motion);
    }
    out["headquarters"] = {"idle", "damaged", "destroyed", "hit"};
    out["fx_explosion"] = {"explode"};
    out["fx_impact"] = {"hit"};
    out["fx_regen_health"] = {"play"};
    out["fx_star_up"] = {"play"};
    out["fx_bullet_alien"] = {"spin"};
    return out;
}

// The size is left at 0 by the tests that only look at data or components. The two sheet tests
// pass the pixel size of the picture they save.
EngineConfig GameConfig(int w = 0, int h = 0) {
    EngineConfig c;
    c.headless = true;
    c.assetsDir = Assets();
    c.offscreenWidth = w;
    c.offscreenHeight = h;
    return c;
}

// A frame may leave a part's picture alone, and then its sprite index must not be used, so
// "<rest>" is returned. That differs from an empty string, which means the frame itself names the
// empty picture. The tests rely on telling the two apart.
std::string SpriteOf(const Rig& rig, const RigFrame& f, int part) {
    const PartPose& p = f.parts[static_cast<size_t>(part)];
    return p.has & PartPose::kSprite ? rig.spriteNames[static_cast<size_t>(p.sprite)] : std::string("<rest>");
}

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A picture of view `v`: "tank_enemy2_hull_b", "tank_enemy2_tracks_b_1" ("_big" is no view).
bool OfView(const std::string& sprite, const std::string& v) {
    // The letter has to be followed by an underscore or end the name. For view b,
    // "tank_enemy2_big_hull_a" fails both ways, while "tank_enemy2_hull_b" passes by its ending.
    // The size check comes first because the unsigned subtraction would wrap round for a name
    // shorter than the tail. "<rest>" belongs to no view.
    std::string tail = "_" + v;
    return Contains(sprite, tail + "_") ||
           (sprite.size() >= tail.size() && sprite.compare(sprite.size() - tail.size(), tail.size(), tail) == 0);
}

// ---------------------------------------------------------------- the data

TEST(UnitArt, EveryRigReadsThroughTheLibraryAndNamesOnlyPicturesThatExist) {
    Engine eng(GameConfig());
    LogCapture log;
    AnimationLibrary& lib = AnimationLibrary::Current();
    SpriteLibrary sprites;
    sprites.SetFolder(Assets() / "sprites");
    for (const auto& [name, animations] : ExpectedRigs()) {
        SCOPED_TRACE(name);
        auto rig = lib.FindRig(name);
        // The assertion ends the whole test at the first rig that is missing, since the lines
        // after it use the pointer.
        ASSERT_TRUE(rig);
        for (const auto& a : animations) EXPECT_NE(rig->FindAnimation(a), nullptr) << a;
        // The null entry stands for wearing no skin, so the names as written in the rig are
        // checked as well as what each skin turns them into.
        std::vector<const RigSkin*> skins{nullptr};
        for (const auto& s : rig->skins) skins.push_back(&s);
        for (const RigSkin* skin : skins)
            for (const auto& sprite : rig->spriteNames) {
                std::string shown = skin ? skin->Apply(sprite) : sprite;
                if (!shown.empty()) {
                    // An empty name draws nothing and is skipped above. Anything else must
                    // resolve, because a skin can swap a good name for one that has no picture.
                    EXPECT_GE(sprites.Find(shown), 0) << (skin ? skin->name : "no skin") << ": " << shown;
                }
            }
    }
    ASSERT_TRUE(lib.FindController("shield"));
    // A rig that loads but complains on the way still fails here, even when all the lookups above
    // succeeded.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(UnitArt, EveryTankHasEveryViewAndMotion) {
    AnimationLibrary lib;
    lib.SetFolder(Assets() / "animations");
    std::vector<std::string> rigs;
    for (const auto& t : kTanks) rigs.push_back(t.rig);
    rigs.push_back("ambulance");
    for (const auto& name : rigs) {
        SCOPED_TRACE(name);
        auto rig = lib.FindRig(name);
        ASSERT_TRUE(rig);
        bool ambulance = name == "ambulance";
        // The ambulance names its moving part differently and need not have a turret. The turret
        // index may then be -1, which does no harm because the ambulance leaves the loop before
        // the index is used.
        int moving = rig->FindPart(ambulance ? "Wheels" : "Tracks");
        int turret = rig->FindPart("Turret");
        ASSERT_GE(moving, 0);
        // Collects the parts whose names begin with "Flash"; rfind with position 0 can only match
        // at the start. These parts are judged apart from the rest, as they show the shared muzzle
        // flash and not a picture of a view.
        std::vector<int> flashes;
        for (size_t p = 0; p < rig->parts.size(); ++p)
            if (rig->parts[p].name.rfind("Flash", 0) == 0) flashes.push_back(static_cast<int>(p));
        if (!ambulance) {
            ASSERT_GE(turret, 0);
            // at() throws for a rig that has no entry, so a new row in kTanks needs one in
            // kBarrels too.
            EXPECT_EQ(static_cast<int>(flashes.size()), kBarrels.at(name));
        }
        for (std::string v : kViews) {
            SCOPED_TRACE(v);
            for (const char* motion : {"idle_", "run_", "shoot_"}) {
                const RigAnimation* a = rig->FindAnimation(motion + v);
                ASSERT_NE(a, nullptr) << motion << v;
                // Every frame draws this view's pictures, never the rest pose of view a.
                for (const auto& f : a->frames)
                    for (size_t p = 0; p < rig->parts.size(); ++p) {
                        if (std::find(flashes.begin(), flashes.end(), static_cast<int>(p)) != flashes.end()) continue;
                        std::string s = SpriteOf(*rig, f, static_cast<int>(p));
                        // A part that a frame leaves at rest fails as well, because "<rest>"
                        // matches no view. Each frame therefore has to name a picture for every
                        // part except the flashes.
                        EXPECT_TRUE(OfView(s, v)) << rig->parts[p].name << ": " << s;
                    }
            }
            EXPECT_EQ(rig->FindAnimation("idle_" + v)->frames.size(), ambulance ? 2u : 1u) << "a tank stands still";
            // A set counts different pictures, so a run animation of several frames that all show
            // the same tread gives 1 and fails.
            std::set<std::string> treads;
            for (const auto& f : rig->FindAnimation("run_" + v)->frames) treads.insert(SpriteOf(*rig, f, moving));
            EXPECT_GE(treads.size(), 2u) << "the tracks move";
            // Playing for 0.25 s at time scale 2 uses up 0.5 s of the animation. With a longer
            // duration the end is not reached, so even a looping player does not come round to the
            // first frame and flash again.
            const RigAnimation* shoot = rig->FindAnimation("shoot_" + v);
            // The tank plays it at time scale 2 for 0.25 s, looping or not: one flash only.
            EXPECT_GT(shoot->duration, 0.5);
            if (ambulance) continue;
            for (int fl : flashes) {
                // The flash must be on in the very first frame and released by the last, where the
                // part falls back to its rest picture.
                EXPECT_EQ(SpriteOf(*rig, shoot->frames.front(), fl), "muzzle_flash") << rig->parts[fl].name;
                EXPECT_EQ(SpriteOf(*rig, shoot->frames.back(), fl), "<rest>") << rig->parts[fl].name;
            }
            // The turret kicks back, away from where the guns point.
            Vec2 kick = shoot->frames.front().parts[static_cast<size_t>(turret)].position;
            // Unit vectors with y pointing up. The dot products below measure movement along the
            // barrel and ignore any sideways part.
            Vec2 facing = v == "a" ? Vec2{0, 1} : v == "b" ? Vec2{1, 0} : Vec2{0, -1};
            // A negative result means backwards. In view b a kick of (-0.05, 0) gives -0.05 and
            // passes, while (0.05, 0) would push the turret forwards and fail.
            EXPECT_LT(kick.x * facing.x + kick.y * facing.y, -0.03f);
            // The flashes sit ahead of the tank's centre, where the guns point.
            for (int fl : flashes) {
                Vec2 at = shoot->frames.front().parts[static_cast<size_t>(fl)].position;
                // Twin barrels may sit to either side: in view a, flashes at (-0.1, 0.4) and (0.1,
                // 0.4) both measure 0.4.
                EXPECT_GT(at.x * facing.x + at.y * facing.y, 0.2f) << rig->parts[fl].name;
            }
        }
    }
}

TEST(UnitArt, EachTankKindHasPicturesOfItsOwn) {
    AnimationLibrary lib;
    lib.SetFolder(Assets() / "animations");
    // Maps each picture to the first rig that named it. emplace leaves an existing entry alone, so
    // on a clash the iterator still points at the earlier owner and the message can name both
    // rigs.
    std::map<std::string, std::string> owner;
    for (const auto& t : kTanks) {
        auto rig = lib.FindRig(t.rig);
        ASSERT_TRUE(rig) << t.rig;
        for (const auto& s : rig->spriteNames) {
            // The muzzle flash is the one picture that tanks may share.
            if (s.empty() || s == "muzzle_flash") continue;
            auto [it, fresh] = owner.emplace(s, t.rig);
            EXPECT_TRUE(fresh || it->second == t.rig) << s << " is drawn by " << it->second << " and " << t.rig;
        }
    }
}

TEST(UnitArt, EveryAlienHasItsViewsMotionsAndASkinPerView) {
    AnimationLibrary lib;
    lib.SetFolder(Assets() / "animations");
    for (const auto& kind : AlienKinds()) {
        SCOPED_TRACE(kind);
        auto rig = lib.FindRig(Lower(kind));
        ASSERT_TRUE(rig);
        int legs = rig->FindPart("Legs"), body = rig->FindPart("Body");
        ASSERT_GE(legs, 0);
        ASSERT_GE(body, 0);
        for (const char* view : kAlienViews) {
            SCOPED_TRACE(view);
            // The underscores on both sides make the view a whole word in the name, as in
            // "alien1_front_body".
            std::string token = "_" + Lower(view) + "_";
            const RigSkin* skin = rig->FindSkin(kind + "_" + view);
            ASSERT_NE(skin, nullptr) << "skin " << kind << "_" << view;
            // The view's skin shows the view's pictures whatever the animation names.
            for (const auto& s : rig->spriteNames)
                if (Contains(s, Lower(kind) + "_")) {
                    // Only the alien's own pictures have to follow the skin; others are passed
                    // over. The underscore after the kind keeps "alien1_" from matching the names
                    // of alien10.
                    EXPECT_TRUE(Contains(skin->Apply(s), token)) << s << " -> " << skin->Apply(s);
                }
            for (const char* motion : {"_Idle", "_Walk", "_Attack"}) {
                const RigAnimation* a = rig->FindAnimation(std::string(view) + motion);
                ASSERT_NE(a, nullptr) << motion;
                for (const auto& f : a->frames) {
                    std::string s = SpriteOf(*rig, f, body);
                    // Checked without a skin, so the animations must name the right view by
                    // themselves. The body may not be left at rest in any frame.
                    EXPECT_TRUE(Contains(s, token)) << motion << ": " << s;
                }
            }
            std::set<std::string> steps;
            for (const auto& f : rig->FindAnimation(std::string(view) + "_Walk")->frames)
                steps.insert(SpriteOf(*rig, f, legs));
            EXPECT_GE(steps.size(), 2u) << "the legs move";
            // The attack lunges towards the facing and says when it strikes.
            const RigAnimation* attack = rig->FindAnimation(std::string(view) + "_Attack");
            // The view says which side of the alien is seen: its back when it heads up, its front
            // when it heads down.
            Vec2 facing = std::string(view) == "Back"   ? Vec2{0, 1}
                          : std::string(view) == "Side" ? Vec2{1, 0}
                                                        : Vec2{0, -1};
            // Starting at zero means an alien that only moves backwards, or not at all, keeps a
            // reach of 0 and fails. The largest value over the frames is taken because the lunge
            // may peak in any of them.
            float reach = 0.f;
            bool strikes = false;
            for (const auto& f : attack->frames) {
                Vec2 p = f.parts[static_cast<size_t>(body)].position;
                reach = std::max(reach, p.x * facing.x + p.y * facing.y);
                // One frame carrying the "attack" event is enough, wherever it falls in the
                // animation.
                strikes = strikes || std::find(f.events.begin(), f.events.end(), "attack") != f.events.end();
            }
            EXPECT_GT(reach, 0.02f);
            EXPECT_TRUE(strikes);
        }
    }
}

// The alien sprite module starts with no skin and "Front_Idle", then sets a view's skin and
// its animation on every change of facing.
TEST(UnitArt, AnAlienShowsTheViewItsSkinNames) {
    Engine eng(GameConfig());
    LogCapture log;
    for (const auto& kind : AlienKinds()) {
        SCOPED_TRACE(kind);
        std::string low = Lower(kind);
        GameObject* alien = eng.world().CreateObject(kind);
        auto* p = alien->AddComponent<AnimationPlayer>();
        ASSERT_TRUE(p->SetRig(low));
        // An empty name takes the skin off and has to be accepted as a success.
        ASSERT_TRUE(p->SetSkin(""));
        ASSERT_TRUE(p->SetAnimation("Front_Idle", true));
        ASSERT_NE(p->Part("Body"), nullptr);
        // No engine step has run yet, so this also checks that SetAnimation poses the parts at
        // once. An alien would otherwise show a wrong picture until the next step.
        EXPECT_EQ(p->Part("Body")->sprite, low + "_front_body");
        ASSERT_TRUE(p->SetSkin(kind + "_Side"));
        ASSERT_TRUE(p->SetAnimation("Side_Walk", true));
        EXPECT_EQ(p->Part("Body")->sprite, low + "_side_body");
        ASSERT_TRUE(p->SetSkin(kind + "_Back"));
        // The attack does not loop. Skin and animation are changed as a pair, as a mismatch would
        // mix the pictures of one view with the movement of another.
        ASSERT_TRUE(p->SetAnimation("Back_Attack", false));
        p->Advance(0.15f);  // the strike
        // The strike swaps the body picture and lights the eyes, so the moment reached by Advance
        // has to lie inside the strike frames. The creature sheet uses the same 0.15 s.
        EXPECT_EQ(p->Part("Body")->sprite, low + "_back_body_attack");
        EXPECT_EQ(p->Part("Fx")->sprite, low + "_back_fx");
        EXPECT_EQ(p->Part("Eyes")->sprite, low + "_back_eyes_glow");
    }
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(UnitArt, TheEffectsPlayOnceInAboutTheirTime) {
    AnimationLibrary lib;
    lib.SetFolder(Assets() / "animations");
    // Both bounds are in seconds and inclusive.
    struct Case {
        const char* rig;
        const char* animation;
        double minSeconds, maxSeconds;
    };
    for (const Case& c : {Case{"fx_explosion", "explode", 0.9, 1.2}, Case{"fx_impact", "hit", 0.1, 0.3},
                          Case{"fx_regen_health", "play", 0.8, 1.2}, Case{"fx_star_up", "play", 0.8, 1.2}}) {
        SCOPED_TRACE(c.rig);
        auto rig = lib.FindRig(c.rig);
        ASSERT_TRUE(rig);
        const RigAnimation* a = rig->FindAnimation(c.animation);
        ASSERT_NE(a, nullptr);
        EXPECT_GE(a->duration, c.minSeconds);
        EXPECT_LE(a->duration, c.maxSeconds);
        // Left on its last frame (a non-looping animation stops there) it shows nothing.
        for (size_t p = 0; p < rig->parts.size(); ++p) {
            std::string s = SpriteOf(*rig, a->frames.back(), static_cast<int>(p));
            // A part can be blank in two ways: the last frame names the empty picture, or it
            // leaves the part at rest and the rest picture is the empty one. The index is tested
            // first because a negative one cannot be looked up.
            EXPECT_TRUE(s.empty() || (s == "<rest>" && rig->parts[p].rest.sprite >= 0 &&
                                      rig->spriteNames[static_cast<size_t>(rig->parts[p].rest.sprite)].empty()))
                << rig->parts[p].name << ": " << s;
        }
    }
    // The explosion runs through its sheet in order.
    auto boom = lib.FindRig("fx_explosion");
    const RigAnimation* explode = boom->FindAnimation("explode");
    // Looks at the first part only and needs at least eight frames: frame 0 must show explosion_0
    // and frame 7 explosion_7. Later frames are not compared here.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(SpriteOf(*boom, explode->frames[static_cast<size_t>(i)], 0), "explosion_" + std::to_string(i));
}

TEST(UnitArt, AShieldPopsInShimmersBlinksAndFadesOut) {
    Engine eng(GameConfig());
    RegisterAnimationComponents(eng.components());
    GameObject* shield = eng.world().CreateObject("TankArmor");
    auto* bubble = shield->AddComponent<SpriteRenderer>();
    bubble->sprite = "fx_shield_tank";
    // The listener sits on the same object as the animator and keeps a running count of the events
    // it hears, which is why the last check of this test expects 2.
    auto* heard = shield->AddComponent<Listener>();
    auto* a = shield->AddComponent<Animator>();
    ASSERT_TRUE(a->SetController("shield"));
    EXPECT_EQ(a->CurrentState(), "Showing") << "enabling the shield pops it in";
    // Still before the first step: the bubble has to start out transparent, or it would show at
    // full strength for a moment before popping in.
    EXPECT_FLOAT_EQ(bubble->color.a, 0.f);
    Steps(eng, 5);  // 0.3125 s
    EXPECT_EQ(heard->Count("ShowComplete"), 1);
    EXPECT_EQ(a->CurrentState(), "Shown");
    EXPECT_NEAR(shield->localScale().x, 1.f, 0.05f);
    a->SetBool("Expiring", true);
    // The state changes as soon as the flag is set, without a step in between.
    EXPECT_EQ(a->CurrentState(), "Expiring");
    Steps(eng, 3);
    EXPECT_LT(bubble->color.a, 0.7f) << "it blinks before it runs out";
    // Expiring is still true here, so hiding has to work from the blinking state too.
    a->SetTrigger("Hide");
    Steps(eng, 5);
    EXPECT_EQ(heard->Count("HideComplete"), 1);
    EXPECT_EQ(a->CurrentState(), "Hidden");
    EXPECT_FLOAT_EQ(bubble->color.a, 0.f);
    // A Hide while hidden is used up, so it does not hide the next shield at once.
    a->SetTrigger("Hide");
    // This step gives the hidden state the chance to use up the trigger. Without it the Hide would
    // still be waiting when Show is set.
    eng.Step(kStep);
    // The flag has to be cleared before Show, since it moves a shown shield on to Expiring and the
    // check for "Shown" would then fail.
    a->SetBool("Expiring", false);
    a->SetTrigger("Show");
    Steps(eng, 6);
    EXPECT_EQ(a->CurrentState(), "Shown");
    EXPECT_EQ(heard->Count("ShowComplete"), 2);
}

// ---------------------------------------------------------------- the pictures

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The caller holds the surface lock and keeps x and y inside the picture; neither is checked here.
// Rows are found by pitch and not by width, because a row may end in padding bytes.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 p = 0;
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    // Copies just the bytes of one pixel into a zeroed value, which also avoids reading a
    // misaligned word when pixels are three bytes wide.
    std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}

// What a region looks like apart from the ground around it.
struct Look {
    // These hold sums while LookAt scans and become means at its end. With no pixels counted they
    // stay 0.
    double r = 0, g = 0, b = 0;  // mean colour of the pixels that are not ground
    int count = 0;
    int red = 0;     // pixels of a warning-light red
    int yellow = 0;  // pixels of the player's yellow accent
};

// The corners are in picture pixels with y running down, and the bottom right one is exclusive.
// The region is clipped to the surface, so a cell that hangs over the edge is cut short and not
// read out of bounds.
Look LookAt(SDL_Surface* s, Vec2 topLeft, Vec2 bottomRight, Rgb ground) {
    Look l;
    SDL_LockSurface(s);
    for (int y = std::max(0, static_cast<int>(topLeft.y)); y < std::min(s->h, static_cast<int>(bottomRight.y)); ++y)
        for (int x = std::max(0, static_cast<int>(topLeft.x)); x < std::min(s->w, static_cast<int>(bottomRight.x));
             ++x) {
            Rgb c = PixelAt(s, x, y);
            // Adds up the differences of the three channels. Against ground (201, 183, 138), a
            // pixel of (190, 170, 120) differs by 11 + 13 + 18 = 42 and is skipped as ground,
            // while an olive (100, 110, 60) differs by 252 and is counted.
            if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) < 60) continue;
            l.r += c.r;
            l.g += c.g;
            l.b += c.b;
            ++l.count;
            l.red += c.r > 180 && c.g < 100 && c.b < 100;
            l.yellow += c.r > 200 && c.g > 160 && c.b < 90;
        }
    SDL_UnlockSurface(s);
    if (l.count) {
        l.r /= l.count;
        l.g /= l.count;
        l.b /= l.count;
    }
    return l;
}

// The battlefield's ground under a sheet that runs from (0, 0) right and down.
void GroundUnder(Engine& eng, float w, float h) {
    auto* o = eng.world().CreateObject("Ground");
    auto* t = o->AddComponent<Tilemap>();
    o->AddComponent<TilemapRenderer>()->sortingLayer = "Ground";
    // Fills a little more than the sheet so that no bare edge gets into the picture. For w = 4.5
    // and h = 3.2, x runs from -1 to 5 and y from -5 to 0.
    for (int y = -static_cast<int>(std::ceil(h)) - 1; y <= 0; ++y)
        for (int x = -1; x <= static_cast<int>(std::ceil(w)); ++x) t->SetTile({x, y}, "ground");
}

// Puts one posed rig into the world and returns its player, or null when the rig or the animation
// is not found. Callers expect a result other than null, so a misspelt name fails the test and
// does not just leave a gap in the picture.
AnimationPlayer* Figure(Engine& eng, const std::string& rig, const std::string& animation, Vec2 at, bool mirrored,
                        float advance = 0.f, const std::string& skin = "") {
    GameObject* root = eng.world().CreateObject(rig);
    root->SetPosition(at);
    GameObject* rigObject = eng.world().CreateObject("Rig", root);
    // The flip is on the child, so the root keeps its plain position and scale.
    if (mirrored) rigObject->SetLocalScale({-1, 1});
    auto* p = rigObject->AddComponent<AnimationPlayer>();
    p->sortingLayer = "Tanks";
    if (!p->SetRig(rig)) return nullptr;
    if (!skin.empty()) p->SetSkin(skin);
    if (!p->SetAnimation(animation, true)) return nullptr;
    // Moves to the wanted moment before the time scale drops to 0. The engine step taken ahead of
    // the screenshot then leaves the pose as it is.
    if (advance > 0.f) p->Advance(advance);
    p->timeScale = 0.f;  // hold the frame for the picture
    return p;
}

// The tank sheet: three kinds per row, each in its views a, b, b mirrored (facing left), c and
// firing up; the bosses two per row in cells twice as large.
struct SheetCell {
    // Points into kTanks, which outlives every sheet. The centres are in world units, in the same
    // order as the motions in RenderTankSheet, and the cell is the length of a square's side.
    const TankCase* tank;
    Vec2 centre[5];
    float cell;
};

// Lays out the cells and reports the sheet's size in world units through the two references. The
// first tank, with cells of 1.15, has its first centre at x = 0.5 + 0.575 = 1.075 and y = -1.075.
// The next tank starts at x = 0.5 + 5.75 + 0.5 = 6.75.
std::vector<SheetCell> TankSheet(float& width, float& height) {
    std::vector<SheetCell> out;
    const float gap = 0.5f;
    float y = 0.f;
    width = 0.f;
    // Only the kinds listed here are drawn and have their colours checked, so a new tank must be
    // added by hand.
    std::vector<std::vector<const TankCase*>> rows = {
        {&kTanks[0], &kTanks[1], &kTanks[2]}, {&kTanks[3], &kTanks[10]},  {&kTanks[4], &kTanks[5], &kTanks[6]},
        {&kTanks[7], &kTanks[8], &kTanks[9]}, {&kTanks[11], &kTanks[12]}, {&kTanks[13], &kTanks[14]}};
    for (const auto& row : rows) {
        // The first tank sets the cell size for its whole row, so bosses cannot share a row with
        // smaller tanks.
        float cell = row.front()->side == Side::Boss ? 2.25f : 1.15f;
        float x = gap;
        for (const TankCase* t : row) {
            SheetCell c{t, {}, cell};
            for (int i = 0; i < 5; ++i)
                c.centre[i] = {x + cell * (static_cast<float>(i) + 0.5f), -(y + gap + cell * 0.5f)};
            out.push_back(c);
            x += cell * 5 + gap;
        }
        // x already includes the gap after the last tank, which becomes the right margin. The boss
        // rows are the widest: 0.5 + 2 * (11.25 + 0.5) = 24.
        width = std::max(width, x);
        y += cell + gap * 0.6f;
    }
    height = y + gap;
    return out;
}

// Draws the whole sheet in an engine of its own, saves it, loads the file back and hands it to the
// check. The cells are filled in before the check runs, so a callback may read them by reference.
// The surface and the camera are gone after the return and must not be kept.
std::filesystem::path RenderTankSheet(float pixelsPerUnit, const std::string& file, std::vector<SheetCell>& cells,
                                      std::function<void(SDL_Surface*, Camera*)> check) {
    float w = 0, h = 0;
    cells = TankSheet(w, h);
    // The picture has to be sized before the engine exists, as the size is part of its config. A
    // width of 24 units at 42 pixels each gives 1008 pixels.
    int pw = static_cast<int>(std::ceil(w * pixelsPerUnit)), ph = static_cast<int>(std::ceil(h * pixelsPerUnit));
    Engine eng(GameConfig(pw, ph));
    LogCapture log;
    auto* camObject = eng.world().CreateObject("Camera");
    camObject->SetPosition({w / 2, -h / 2});
    auto* cam = camObject->AddComponent<Camera>();
    // Half the sheet's height, with the camera at its middle, makes the view cover the sheet from
    // top to bottom. The picture's proportions take care of the width.
    cam->orthographicSize = h / 2;
    GroundUnder(eng, w, h);
    for (const auto& c : cells) {
        const char* motions[] = {"idle_a", "idle_b", "idle_b", "idle_c", "shoot_a"};
        for (int i = 0; i < 5; ++i) {
            EXPECT_NE(Figure(eng, c.tank->rig, motions[i], c.centre[i], i == 2), nullptr) << c.tank->rig;
        }
    }
    eng.Step(kStep);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    auto path = std::filesystem::path(::testing::TempDir()) / file;
    EXPECT_TRUE(eng.renderer().SaveScreenshot(path));
    SDL_Surface* pic = IMG_Load(path.string().c_str());
    // The ASSERT macros need a function that returns void, so this one uses EXPECT and guards the
    // pointer itself.
    EXPECT_NE(pic, nullptr);
    if (pic) {
        check(pic, cam);
        SDL_FreeSurface(pic);
    }
    return path;
}

TEST(UnitArt, TheTankSheetShowsEveryKindWithFriendAndFoeApart) {
    std::vector<std::filesystem::path> files;
    for (auto [ppu, name] : {std::pair<float, const char*>{42.f, "ironbrick_unit_sheet_phone.png"},
                             std::pair<float, const char*>{96.f, "ironbrick_unit_sheet.png"}}) {
        SCOPED_TRACE(name);
        std::vector<SheetCell> cells;
        // Only keeps the colour report from being printed twice. The checks are the same at both
        // sizes, so friend and foe must also differ on a small screen.
        bool phone = ppu < 50.f;
        files.push_back(RenderTankSheet(ppu, name, cells, [&](SDL_Surface* pic, Camera* cam) {
            Rgb ground{0xc9, 0xb7, 0x8a};
            for (const auto& c : cells) {
                SCOPED_TRACE(c.tank->kind);
                float half = c.cell * 0.5f;
                // Only the first cell, idle and facing up, is measured. The other four are there
                // for the person looking at the sheet.
                Vec2 at = c.centre[0];
                // Up and to the left in the world is the top left of the picture, since world y
                // points up and picture y points down.
                Look l = LookAt(pic, cam->WorldToScreenPoint(at + Vec2{-half, half}),
                                cam->WorldToScreenPoint(at + Vec2{half, -half}), ground);
                // With nothing but ground in the cell the means would all be 0, and a dark boss
                // would seem to pass part of its check. The assertion leaves only this callback,
                // not the whole test.
                ASSERT_GT(l.count, 0);
                std::string seen = fmt::format("mean ({:.0f}, {:.0f}, {:.0f}), {} red, {} yellow of {}", l.r, l.g, l.b,
                                               l.red, l.yellow, l.count);
                if (!phone) std::printf("%-22s %s\n", c.tank->kind, seen.c_str());
                switch (c.tank->side) {
                    case Side::Ally:  // olive, with the yellow accent
                        // More green than red here and at least 30 more red than green for the
                        // enemies: no tank can meet both, which is what keeps the sides apart.
                        EXPECT_GT(l.g, l.r + 5) << seen;
                        EXPECT_GT(l.g, l.b + 25) << seen;
                        // Whole-number division: with 850 pixels counted the limit is 8, so at
                        // least 9 must be yellow.
                        EXPECT_GT(l.yellow, l.count / 100) << seen;
                        break;
                    case Side::Enemy:  // maroon, no yellow
                        EXPECT_GT(l.r, l.g + 30) << seen;
                        EXPECT_EQ(l.yellow, 0) << seen;
                        break;
                    case Side::Support:  // orange: red and green well above blue, unlike maroon
                        EXPECT_GT(l.r, l.g + 30) << seen;
                        EXPECT_GT(l.g, l.b + 30) << seen;
                        break;
                    case Side::Boss:  // dark steel with red lights
                        // The brightest of the three mean channels has to stay below 100, so a
                        // tank strongly tinted in one colour does not pass as dark steel.
                        EXPECT_LT(std::max({l.r, l.g, l.b}), 100) << seen;
                        EXPECT_GT(l.red, l.count / 200) << seen;
                        break;
                }
            }
        }));
    }
    for (const auto& f : files) std::printf("tank sheet: %s\n", f.c_str());
}

// Works in two passes. The rows are first recorded as positions with functions that draw there,
// because the picture's height is known only after the last row. Then the engine is made in the
// right size and the functions are run.
TEST(UnitArt, TheCreatureSheetDrawsAliensStructuresItemsAndEffects) {
    // Rows: every alien idle in its three views and striking in its three views (two aliens
    // per row), then the headquarters, the ambulance, the items, the bullets and effects.
    const float cell = 1.2f, gap = 0.3f;
    // Two aliens of six cells each with an empty column between them make 13, and the item and
    // bullet rows fill the same width.
    const int columns = 13;
    float w = gap + columns * cell, h = 0;
    std::vector<std::pair<Vec2, std::function<void(Engine&, Vec2)>>> figures;
    auto kinds = AlienKinds();
    float y = -(gap + cell / 2);
    // Takes the kinds in pairs, so their number has to be even.
    for (size_t i = 0; i < kinds.size(); i += 2) {
        for (size_t k = 0; k < 2; ++k) {
            std::string kind = kinds[i + k];
            for (int v = 0; v < 3; ++v)
                for (int attack = 0; attack < 2; ++attack) {
                    // The second alien starts at column 7. Its side view striking is column 7 + 2
                    // + 1 = 10, which puts the centre at x = 0.3 + 1.2 * 10.5 = 12.9.
                    float x = gap + cell * (static_cast<float>(k * 7 + static_cast<size_t>(v * 2 + attack)) + 0.5f);
                    std::string view = kAlienViews[v];
                    // Captures by value because kind, view and attack are gone by the time the
                    // function is run.
                    figures.push_back({{x, y}, [=](Engine& eng, Vec2 at) {
                                           EXPECT_NE(Figure(eng, Lower(kind), view + (attack ? "_Attack" : "_Idle"), at,
                                                            false, attack ? 0.15f : 0.f, kind + "_" + view),
                                                     nullptr)
                                               << kind;
                                       }});
                }
        }
        y -= cell;
    }
    // Records a single plain picture. The outer function reaches the list by reference, but the
    // stored one copies the name and the scale, as it runs long after this call.
    auto sprite = [&](const std::string& name, Vec2 at, float scale = 1.f) {
        figures.push_back({at, [=](Engine& eng, Vec2 p) {
                               auto* o = eng.world().CreateObject(name);
                               o->SetPosition(p);
                               o->SetLocalScale({scale, scale});
                               auto* r = o->AddComponent<SpriteRenderer>();
                               r->sprite = name;
                               r->sortingLayer = "Effects";
                           }});
    };
    float x = gap + cell / 2;
    for (const char* anim : {"idle", "damaged", "destroyed"}) {
        std::string a = anim;
        figures.push_back(
            {{x, y}, [=](Engine& eng, Vec2 at) { EXPECT_NE(Figure(eng, "headquarters", a, at, false), nullptr); }});
        x += cell;
    }
    for (const char* anim : {"run_a", "run_b", "run_c"}) {
        std::string a = anim;
        figures.push_back(
            {{x, y}, [=](Engine& eng, Vec2 at) { EXPECT_NE(Figure(eng, "ambulance", a, at, false), nullptr); }});
        x += cell;
    }
    for (const char* s : {"fx_shield_tank", "fx_shield_home"}) {
        sprite(s, {x, y}, 0.8f);
        x += cell;
    }
    for (const char* s : {"explosion_1", "explosion_2", "explosion_3", "explosion_5"}) {
        sprite(s, {x, y}, 0.8f);
        x += cell;
    }
    y -= cell;
    x = gap + cell / 2;
    for (const char* s : {"item_gold", "item_red_gem", "item_blue_gem", "item_shield_tank", "item_shield_home",
                          "item_health_tank", "item_health_home", "item_star", "item_ice", "item_attack_enemies",
                          "item_life", "item_collect_item", "item_spin_equipment"}) {
        sprite(s, {x, y});
        x += cell;
    }
    y -= cell;
    x = gap + cell / 2;
    for (const char* s : {"item_spin", "item_spin_piece_of_equipment", "bullet_player_1", "bullet_player_2",
                          "bullet_player_3", "bullet_enemy_1", "bullet_enemy_2", "bullet_enemy_3", "bullet_boss",
                          "bullet_alien", "impact_spark_1", "fx_regen_plus", "fx_starup_star"}) {
        // Bullets, sparks and the small effect pictures are drawn at twice their size so that they
        // can be made out.
        sprite(s, {x, y}, Contains(s, "bullet") || Contains(s, "fx_") || Contains(s, "impact") ? 2.f : 1.f);
        x += cell;
    }
    // y is the centre of the last row, so half a cell and the margin are added. Eight rows end at
    // y = -9.3, which gives a height of 9.3 + 0.6 + 0.3 = 10.2.
    h = -y + cell / 2 + gap;

    const float ppu = 64.f;
    Engine eng(GameConfig(static_cast<int>(w * ppu), static_cast<int>(h * ppu)));
    LogCapture log;
    auto* camObject = eng.world().CreateObject("Camera");
    camObject->SetPosition({w / 2, -h / 2});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = h / 2;
    GroundUnder(eng, w, h);
    for (auto& [at, make] : figures) make(eng, at);
    eng.Step(kStep);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    auto file = std::filesystem::path(::testing::TempDir()) / "ironbrick_creature_sheet.png";
    ASSERT_TRUE(eng.renderer().SaveScreenshot(file));
    std::printf("creature sheet: %s\n", file.c_str());
    SDL_Surface* pic = IMG_Load(file.string().c_str());
    ASSERT_NE(pic, nullptr);
    // Every alien is violet and teal with glowing eyes.
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        // Each alien recorded six figures, idle and attack for each view, so the front view's idle
        // is the fifth. For the fourth alien the index is 3 * 6 + 4 = 22. This holds only while
        // the aliens are recorded before everything else.
        Vec2 at = figures[i * 6 + 4].first;  // the front view, idle
        SDL_LockSurface(pic);
        int violet = 0, teal = 0, glow = 0;
        // One unit square inside a cell of 1.2, which leaves out the neighbouring figures. Nothing
        // is clipped here, so the square has to lie within the picture.
        Vec2 a = cam->WorldToScreenPoint(at + Vec2{-0.5f, 0.5f}), b = cam->WorldToScreenPoint(at + Vec2{0.5f, -0.5f});
        for (int py = static_cast<int>(a.y); py < static_cast<int>(b.y); ++py)
            for (int px = static_cast<int>(a.x); px < static_cast<int>(b.x); ++px) {
                Rgb c = PixelAt(pic, px, py);
                // The ground needs no filter of its own: (201, 183, 138) is neither violet nor
                // teal, and its green is too low to count as glow.
                violet += c.b > c.g + 40 && c.r > c.g + 20;
                teal += c.g > c.r + 60 && c.b > c.r + 40;
                glow += c.r > 200 && c.g > 230 && c.b < 140;
            }
        SDL_UnlockSurface(pic);
        EXPECT_GT(violet, 20);
        EXPECT_GT(teal, 20);
        EXPECT_GT(glow, 4);
    }
    SDL_FreeSurface(pic);
}

}  // namespace
