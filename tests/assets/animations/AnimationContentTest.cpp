// The game's own animation content: it reads cleanly, names only sprites that exist, and
// the tank, door and popup behave as their users expect. A picture of the tank in every
// view and motion, with a trail and a burst, is kept in the test folder for a person to look
// at (ironbrick_tank_animations.png).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "engine/Animation/AnimationTestSupport.h"
#include "engine/Animation/AnimationComponents.h"
#include "engine/Core/Log.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/Sprite.h"
#include "engine/Scene/Template.h"

using namespace engine;
using animtest::Assets;
using animtest::kStep;
using animtest::Listener;
using animtest::Steps;

namespace {

// The sizes stay 0 for tests that look at no picture; the drawing test asks for 640 by 512.
EngineConfig GameConfig(int w = 0, int h = 0) {
    EngineConfig c;
    c.headless = true;
    c.assetsDir = Assets();
    c.offscreenWidth = w;
    c.offscreenHeight = h;
    return c;
}

TEST(AnimationContent, EveryRigAndControllerReadsCleanly) {
    AnimationLibrary lib;
    lib.SetFolder(Assets() / "animations");
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the problems themselves.
    EXPECT_EQ(lib.CheckAll(), std::vector<std::string>{});
    auto rigs = lib.RigNames();
    auto controllers = lib.ControllerNames();
    // Known names are looked up as well, so a clean result cannot come from a folder in which
    // nothing was found.
    EXPECT_NE(std::find(rigs.begin(), rigs.end(), "tank_player"), rigs.end());
    for (const char* c : {"door", "popup"})
        EXPECT_NE(std::find(controllers.begin(), controllers.end(), c), controllers.end()) << c;
}

TEST(AnimationContent, EverySpriteARigShowsExists) {
    AnimationLibrary lib;
    lib.SetFolder(Assets() / "animations");
    SpriteLibrary sprites;
    sprites.SetFolder(Assets() / "sprites");
    for (const auto& name : lib.RigNames()) {
        auto rig = lib.FindRig(name);
        ASSERT_TRUE(rig) << name;
        // The null entry stands for the rig without a skin, so the plain sprite names are checked
        // too. The other entries point into rig->skins and are good only while this rig is held.
        std::vector<const RigSkin*> skins{nullptr};
        for (const auto& s : rig->skins) skins.push_back(&s);
        for (const RigSkin* skin : skins)
            for (const auto& sprite : rig->spriteNames) {
                // A skin may turn a sprite name into an empty one. There is then nothing to look
                // up, so the name is passed over.
                std::string shown = skin ? skin->Apply(sprite) : sprite;
                if (!shown.empty()) {
                    EXPECT_GE(sprites.Find(shown), 0) << name << ": " << shown;
                }
            }
    }
}

TEST(AnimationContent, ThePlayerTankHasEveryViewAndMotion) {
    AnimationLibrary lib;
    lib.SetFolder(Assets() / "animations");
    auto rig = lib.FindRig("tank_player");
    ASSERT_TRUE(rig);
    // A negative index means the part is missing. Both are asserted before use because spriteOf
    // turns the index into an unsigned one.
    int tracks = rig->FindPart("Tracks"), flash = rig->FindPart("Flash");
    ASSERT_GE(tracks, 0);
    ASSERT_GE(flash, 0);
    // Gives the sprite a frame sets for a part, or "<rest>" when the frame sets none. The flag is
    // tested first, since the sprite index counts only when it is set.
    auto spriteOf = [&](const RigFrame& f, int part) -> std::string {
        const PartPose& p = f.parts[static_cast<size_t>(part)];
        return p.has & PartPose::kSprite ? rig->spriteNames[static_cast<size_t>(p.sprite)] : std::string("<rest>");
    };
    for (std::string v : {"a", "b", "c"}) {
        SCOPED_TRACE(v);
        for (const char* motion : {"idle_", "run_", "shoot_"}) {
            const RigAnimation* a = rig->FindAnimation(motion + v);
            ASSERT_NE(a, nullptr) << motion << v;
            // Every frame of a view draws that view's pictures.
            for (const auto& f : a->frames)
                for (size_t p = 0; p < rig->parts.size(); ++p) {
                    std::string s = spriteOf(f, static_cast<int>(p));
                    // The flash uses one picture for all views, so its name carries no view
                    // letter. For the other parts "<rest>" fails as well, as it holds no "_a",
                    // "_b" or "_c": each frame has to name their sprite outright.
                    if (static_cast<int>(p) != flash) {
                        EXPECT_NE(s.find("_" + v), std::string::npos) << s;
                    }
                }
        }
        // A set keeps each tread picture once, so its size is the number of different pictures the
        // run shows.
        std::set<std::string> treads;
        for (const auto& f : rig->FindAnimation("run_" + v)->frames) treads.insert(spriteOf(f, tracks));
        EXPECT_GE(treads.size(), 2u) << "the tracks move";
        // The loop above has already asserted that this animation exists. As for its length, 0.25
        // s at time scale 2 uses up 0.5 s of the clip, so a longer clip cannot come round to its
        // first frame, the one with the flash.
        const RigAnimation* shoot = rig->FindAnimation("shoot_" + v);
        EXPECT_EQ(spriteOf(shoot->frames.front(), flash), "muzzle_flash");
        EXPECT_EQ(spriteOf(shoot->frames.back(), flash), "<rest>");
        // The tank plays it at time scale 2 for 0.25 s, looping or not: one flash only.
        EXPECT_GT(shoot->duration, 0.5);
    }
}

TEST(AnimationContent, TheDoorsCloseAndOpenAndSayWhenTheyAreDone) {
    Engine eng(GameConfig());
    RegisterAnimationComponents(eng.components());
    eng.components().Register<Listener>("Listener");
    // The template supplies children named Left and Right and an Animator on unscaled time, which
    // is what lets the doors move during the hold below.
    eng.templates().AddFromText("Doors", R"({
      "version": 1, "name": "Doors",
      "components": [ { "type": "Listener" },
                      { "type": "Animator", "fields": { "controller": "door", "entryState": "Open", "unscaledTime": true } } ],
      "children": [ { "name": "Left", "position": [-4, 0] }, { "name": "Right", "position": [4, 0] } ] })");
    GameObject* doors = eng.templates().Instantiate("Doors");
    ASSERT_NE(doors, nullptr);
    auto* a = doors->GetComponent<Animator>();
    auto* heard = doors->GetComponent<Listener>();
    GameObject* left = doors->Find("Left");
    EXPECT_EQ(a->CurrentState(), "Open");
    // An open half is squeezed to zero width. Opening and closing change the scale, while the
    // position stays where the template put it.
    EXPECT_EQ(left->localScale(), (Vec2{0, 1}));
    // Held in a local until the test ends, so every step below runs with the game's time stopped.
    auto stopHold = eng.time().Hold("test");  // scene changes happen whatever the game's pace
    a->SetTrigger("CloseDoor");
    // The trigger takes effect at once; no step is needed to enter the new state.
    EXPECT_EQ(a->CurrentState(), "Closing");
    // Eight steps make 0.5 s, so one step is 1/16 s. After seven, at 0.4375 s, the event must not
    // have come yet.
    Steps(eng, 7);
    EXPECT_TRUE(heard->heard.empty());
    eng.Step(kStep);  // 0.5 s
    EXPECT_EQ(heard->heard, std::vector<std::string>{"ShowComplete"});
    EXPECT_EQ(a->CurrentState(), "Closed");
    EXPECT_EQ(left->localScale(), (Vec2{1, 1}));
    EXPECT_EQ(left->localPosition(), (Vec2{-4, 0}));
    a->SetTrigger("OpenDoor");
    Steps(eng, 8);
    EXPECT_EQ(heard->heard, (std::vector<std::string>{"ShowComplete", "HideComplete"}));
    EXPECT_EQ(a->CurrentState(), "Open");
    EXPECT_EQ(doors->Find("Right")->localScale(), (Vec2{0, 1}));
    // Another second at rest in the open state must not send either event again.
    Steps(eng, 16);
    EXPECT_EQ(heard->heard.size(), 2u);
}

TEST(AnimationContent, APopupPopsInAndFadesOut) {
    Engine eng(GameConfig());
    GameObject* popup = eng.world().CreateObject("PopupStart");
    auto* panel = popup->AddComponent<SpriteRenderer>();
    auto* heard = popup->AddComponent<Listener>();
    // Switches the popup off from inside the animation's own event, so the Animator has to cope
    // with its object going inactive in the middle of a step.
    heard->then = [&](const std::string& e) {
        if (e == "HideComplete") popup->SetActive(false);
    };
    auto* a = popup->AddComponent<Animator>();
    ASSERT_TRUE(a->SetController("popup"));
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_EQ(popup->localScale(), (Vec2{1, 1})) << "shown without a trigger it is simply there";

    // The second round starts from a popup that was switched off while fully faded, which shows
    // that nothing left over from hiding spoils the next showing.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        popup->SetActive(true);
        a->SetTrigger("Show");
        // Checked before any step: the trigger itself puts the first pose on, so the popup is
        // never seen at full size for a frame before it pops in.
        EXPECT_FLOAT_EQ(panel->color.a, 0.f);
        EXPECT_FLOAT_EQ(popup->localScale().x, 0.85f);
        // Three steps are 0.1875 s, still inside the show clip. The fourth reaches 0.25 s and ends
        // it.
        Steps(eng, 3);
        EXPECT_GT(popup->localScale().x, 1.f) << "it overshoots a little";
        eng.Step(kStep);
        // The listener keeps its events across rounds, so the expected count grows by one each
        // time.
        EXPECT_EQ(heard->Count("ShowComplete"), round + 1);
        EXPECT_EQ(a->CurrentState(), "Shown");
        EXPECT_EQ(popup->localScale(), (Vec2{1, 1}));
        EXPECT_FLOAT_EQ(panel->color.a, 1.f);
        a->SetTrigger("Hide");
        // Three steps, 0.1875 s, are just enough to pass the end of the 0.18 s hide clip.
        Steps(eng, 3);
        EXPECT_EQ(heard->Count("HideComplete"), round + 1);
        EXPECT_FALSE(popup->activeSelf());
        // The faded alpha stays on the switched-off popup, which is why the last checks of this
        // test matter.
        EXPECT_FLOAT_EQ(panel->color.a, 0.f);
    }
    // Shown again with no trigger, it is as authored.
    popup->SetActive(true);
    // No step and no trigger comes in between, so switching the object on must by itself undo the
    // alpha of 0 left by the last hide.
    EXPECT_EQ(popup->localScale(), (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(panel->color.a, 1.f);
}

// Reads one pixel's colour as red, green and blue; alpha stays 0. The position is cut down to
// whole pixels and not checked against the picture's size, so callers must pass a point inside it.
SDL_Color PixelAt(SDL_Surface* s, Vec2 screen) {
    int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    // Starts at zero because a pixel may have fewer than four bytes, and the copy below then fills
    // only part of it.
    Uint32 p = 0;
    SDL_LockSurface(s);
    // Rows are pitch bytes apart, which can be more than width times pixel size. The pointer is
    // moved in bytes for that reason.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    SDL_Color c{};
    SDL_GetRGB(p, s->format, &c.r, &c.g, &c.b);
    return c;
}

TEST(AnimationContent, TheTankDrawsInEveryViewWithATrailAndABurst) {
    Engine eng(GameConfig(640, 512));
    // Turned on before the first step, because the draws are counted per renderer further down.
    eng.renderer().SetRecordDraws(true);
    auto* camObject = eng.world().CreateObject("Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 2.5f;

    // Rows: views a, b, c. Columns: idle, run (second frame), shoot (first frame), and the
    // side view mirrored for facing left.
    const float xs[] = {-1.8f, -0.6f, 0.6f, 1.8f};
    const float ys[] = {1.8f, 0.6f, -0.6f};
    const char* views[] = {"a", "b", "c"};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            GameObject* tank = eng.world().CreateObject("Tank");
            tank->SetPosition({xs[col], ys[row]});
            GameObject* rigObject = eng.world().CreateObject("Rig", tank);
            if (col == 3) {
                // Only view b, the side view, has a mirrored copy. In the other two rows the tank
                // and rig objects just made stay without a player and so show nothing.
                if (row != 1) continue;
                rigObject->SetLocalScale({-1, 1});
            }
            auto* p = rigObject->AddComponent<AnimationPlayer>();
            p->sortingLayer = "Tanks";
            ASSERT_TRUE(p->SetRig("tank_player"));
            std::string v = views[row];
            const char* motion = col == 0 ? "idle_" : col == 2 ? "shoot_" : "run_";
            ASSERT_TRUE(p->SetAnimation(motion + v, true));
            // Moves on to the running frame first and freezes afterwards, so the engine steps
            // below leave every tank in the pose chosen here.
            if (col == 1 || col == 3) p->Advance(0.1f);
            p->timeScale = 0.f;  // hold the frame for the picture
        }
    auto* bullet = eng.world().CreateObject("Bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->sprite = "fx_trail";
    trail->sortingLayer = "Bullets";
    trail->startColor = {1.f, 0.886f, 0.478f, 1.f};  // the player's bullet yellow
    trail->endColor = {1.f, 0.886f, 0.478f, 0.f};
    trail->startWidth = 0.18f;
    auto* shot = bullet->AddComponent<SpriteRenderer>();
    shot->sprite = "bullet_player";
    shot->sortingLayer = "Bullets";
    bullet->SetRotation(-90.f);
    GameObject* boom = eng.world().CreateObject("Boom");
    boom->SetPosition({1.2f, -1.8f});
    auto* burst = boom->AddComponent<ParticleBurst>();
    burst->sprite = "fx_dot";
    burst->sortingLayer = "Effects";
    burst->count = 16;
    burst->startColor = {1.f, 1.f, 0.9f, 1.f};  // explosions: white, yellow, orange
    burst->endColor = {1.f, 0.45f, 0.1f, 0.f};
    // Equal limits give each particle the same 1.5 s. The six steps below take 0.375 s, so all 16
    // are still alive when they are counted.
    burst->lifetimeMin = burst->lifetimeMax = 1.5f;
    burst->speedMin = 0.5f;
    // At this speed a particle gets at most 1.5 * 0.375 = 0.56 units from the centre before the
    // picture is taken.
    burst->speedMax = 1.5f;  // all of it stays in the picture

    LogCapture log;
    // The bullet is moved before each step so that the trail has a path to follow: from x = -2.4
    // in strides of 0.25 to -1.15 at the sixth step.
    for (int i = 0; i < 6; ++i) {
        bullet->SetPosition({-2.4f + 0.25f * static_cast<float>(i), -1.8f});
        eng.Step(kStep);
    }
    // Only errors fail the test; lines of other levels are let through.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

    std::vector<TrailRenderer::Piece> pieces;
    // Builds the trail's pieces again from its present state, to be compared with what the
    // renderer drew for it.
    trail->BuildPieces(pieces);
    int trailDraws = 0, burstDraws = 0;
    for (const auto& d : eng.renderer().Draws()) {
        // Each comparison adds 0 or 1. That the burst comes to exactly 16 also means the list
        // holds one frame's draws, not those of all six steps.
        trailDraws += d.renderer == trail;
        burstDraws += d.renderer == burst;
    }
    EXPECT_EQ(trailDraws, static_cast<int>(pieces.size()));
    EXPECT_GT(trailDraws, 0);
    EXPECT_EQ(burstDraws, 16);

    auto file = std::filesystem::path(::testing::TempDir()) / "ironbrick_tank_animations.png";
    ASSERT_TRUE(eng.renderer().SaveScreenshot(file));
    std::printf("tank animation picture: %s\n", file.c_str());
    // The picture is read back from the file, so the pixel checks cover the saving as well as the
    // drawing.
    SDL_Surface* pic = IMG_Load(file.string().c_str());
    ASSERT_NE(pic, nullptr);
    // Turns a world position into a pixel with the camera that took the picture, so the checks
    // below can be written in the same units as the layout.
    auto at = [&](Vec2 world) { return PixelAt(pic, cam->WorldToScreenPoint(world)); };
    // The muzzle flash's white core just beyond the barrel of the shooting tank, nothing there
    // beside the idle one.
    SDL_Color flash = at({0.6f, 1.8f + 0.58f});
    EXPECT_GT(flash.r, 200);
    EXPECT_GT(flash.g, 150);
    SDL_Color calm = at({-1.8f, 1.8f + 0.58f});
    EXPECT_LT(calm.r, 60) << "the background";
    // A tread line of the still tank lies where the moving one shows the track between lines.
    SDL_Color still = at({-1.8f - 0.3125f, 1.8f + 0.328f});
    SDL_Color moving = at({-0.6f - 0.3125f, 1.8f + 0.328f});
    // The subtraction is done in int, so a darker moving pixel gives a negative number and fails
    // instead of wrapping round. The casts make the message print numbers, as an 8-bit value would
    // be written as a character.
    EXPECT_GT(moving.r - still.r, 10) << int(still.r) << " vs " << int(moving.r);
    SDL_FreeSurface(pic);
}

}  // namespace
