// The player's control settings in the shipped level: the HUD draws the controls where the
// settings put them and a finger on what is drawn does what it shows; the floating joystick
// starts under the thumb; remapped keys drive the tank.
#include <gtest/gtest.h>

#include <string>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Controller/PlayerController/FireUIController.h"
#include "GamePlay/Controller/PlayerController/FloatingJoystickZone.h"
#include "GamePlay/Controller/PlayerController/JoystickController.h"
#include "GamePlay/Controller/PlayerController/KeyMap.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Scene/GameScene/GameSceneElements/HudControlsLayout.h"
#include "UI/Scene/GameScene/SceneGame.h"
#include "engine/Engine.h"
#include "engine/Input/Input.h"
#include "engine/Scene/World.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiGraphic.h"
#include "support/GameFixture.h"

using engine::PointerPhase;
using engine::Vec2;

// Boots the real level on a temporary profile, waits until it is playing and the player's tank is
// ready, and keeps pointers to the HUD, the profile, the level and the tank. The tests write
// straight into the profile's settings, send the event that makes the HUD read them, and then
// measure what is drawn. Touches are injected at those measured pixels and keys through the same
// input object, and the outcome is read from the tank's data, so the path from finger to tank is
// covered. The pointers are borrowed and are valid only after SetUp has passed.
class HudControlsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(dir.path());
        // Stops as soon as the level plays; the limit of 600 frames turns a start that hangs into
        // a failed assertion.
        for (int i = 0; i < 600 && !Playing(); ++i) Frames(1);
        ASSERT_TRUE(Playing()) << "the level never started";
        SkipLevelTutorials();
        hud = engine_->world().Find("GameHud");
        ASSERT_NE(hud, nullptr);
        profile = ServiceLocator::GetService<ManagerUserData>();
        level = ServiceLocator::GetService<LevelViewController>();
        // The level can be playing before its tank exists or is ready, so the tank is asked for
        // again after each frame. Injecting input earlier would test nothing.
        for (int i = 0; i < 300 && !(tank && tank->data.ready); ++i) {
            Frames(1);
            tank = level->TankAlly();
        }
        ASSERT_TRUE(tank && tank->data.ready);
    }
    bool Playing() {
        // During the first frames of the boot the level's service may not be registered yet, so
        // its presence is checked before it is fetched.
        if (!ServiceLocator::ServiceAvailable<LevelViewController>()) return false;
        return ServiceLocator::GetService<LevelViewController>()->levelState() == LevelState::Playing;
    }
    engine::GameObject* Hud(const std::string& path) { return hud->Find(path); }
    // Changed as the controls screen changes them: stored, then the event.
    void Apply(EventId event = EventId::ChangeControls) {
        // Writing the profile alone does not tell the HUD anything. The event does, and the frame
        // after it lets the new layout settle before a test measures it.
        ServiceLocator::GetService<ManagerEvents>()->DispatcherListener(event);
        Frames(1);
    }
    // Where an object is drawn (and hit), in screen pixels.
    engine::Rect Drawn(const std::string& path) {
        // Screen pixels with y growing downwards, the same space InjectPointer takes, so a point
        // computed from this rectangle can be touched as it is.
        return Hud(path)->GetComponent<engine::RectTransform>()->GetScreenRect();
    }
    static Vec2 Centre(const engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
    // The fixed default id makes Down, Move and Up one and the same finger. The frame after each
    // phase keeps two phases from falling into one frame.
    void Touch(PointerPhase phase, Vec2 at, engine::PointerId id = 7) {
        engine_->input().InjectPointer(id, phase, at);
        Frames(1);
    }

    TempDir dir;
    engine::GameObject* hud = nullptr;
    ManagerUserData* profile = nullptr;
    LevelViewController* level = nullptr;
    TankController* tank = nullptr;
};

TEST_F(HudControlsTest, MirroredAndResizedControlsAreHitWhereTheyAreDrawn) {
    // Measured before the loop changes anything, since every case's size is a percentage of these.
    const engine::Rect shippedFire = Drawn("Safe/Controls/FireSlot/Fire");
    const engine::Rect shippedPad = Drawn("Safe/Controls/DpadSlot/Dpad");
    struct Case {
        const char* what;
        bool mirrored;
        int32_t steerSize, fireSize;
    };
    const Case cases[] = {
        {"mirrored, largest", true, 150, 150},
        {"mirrored, smallest", true, 70, 70},
        {"shipped sides, large fire, small pad", false, 80, 140},
    };
    const float screenWidth = static_cast<float>(engine_->device().screenWidth);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ControlSettings& s = profile->data.controls;
        // The reference points at the live profile, so this clears whatever the previous case left
        // before the new values go in.
        s = {};
        s.mirrored = c.mirrored, s.steerSize = c.steerSize, s.fireSize = c.fireSize;
        Apply();

        const engine::Rect fire = Drawn("Safe/Controls/FireSlot/Fire");
        const engine::Rect pad = Drawn("Safe/Controls/DpadSlot/Dpad");
        // Sizes are per cent: at 140 the button must be 1.4 times its shipped width, within a
        // pixel.
        EXPECT_NEAR(fire.width, shippedFire.width * c.fireSize / 100.f, 1.f) << "drawn at its size";
        EXPECT_NEAR(pad.width, shippedPad.width * c.steerSize / 100.f, 1.f);
        // Comparing two truth values checks both directions: with mirrored false the fire button
        // must not be on the left either.
        EXPECT_EQ(Centre(fire).x < screenWidth * 0.5f, c.mirrored) << "fire on the side the settings chose";
        EXPECT_EQ(Centre(pad).x > screenWidth * 0.5f, c.mirrored);

        // A finger near the edge of the drawn fire button fires; one just outside does not.
        const Vec2 inside{fire.x + fire.width * 0.5f, fire.y + fire.height * 0.12f};
        // The point lies 12% of the height below the button's top edge, so a hit area left at
        // another size or place would miss it.
        Touch(PointerPhase::Down, inside);
        Frames(2);
        EXPECT_TRUE(tank->data.fire) << "at the drawn button";
        Touch(PointerPhase::Up, inside);
        Frames(2);
        EXPECT_FALSE(tank->data.fire);
        const Vec2 outside{fire.x + fire.width * 0.5f, fire.y - 4.f};
        // Four pixels above the top edge. Without this a hit area larger than the drawn button
        // would go unnoticed.
        Touch(PointerPhase::Down, outside);
        Frames(2);
        EXPECT_FALSE(tank->data.fire) << "above the drawn button";
        Touch(PointerPhase::Up, outside);

        // The drawn pad's right arm steers right.
        const Vec2 right{pad.x + pad.width * 0.85f, pad.y + pad.height * 0.5f};
        Touch(PointerPhase::Down, right);
        Frames(3);
        EXPECT_EQ(tank->data.movementDirection, (Vec2{1, 0})) << "on the drawn pad";
        // Lifting the finger ends the pass with nothing held, so the next case starts from a
        // resting control.
        Touch(PointerPhase::Up, right);
        Frames(2);
    }
}

// The settings hold per cent, so 40 becomes an alpha of 0.4. Searching from the slots reaches all
// the graphics beneath them, and the two different values show that neither control takes the
// other's setting.
TEST_F(HudControlsTest, OpacityAppliesToEveryPartOfTheControl) {
    profile->data.controls.steerOpacity = 40;
    profile->data.controls.fireOpacity = 60;
    Apply();
    for (auto* g : Hud("Safe/Controls/DpadSlot")->GetComponentsInChildren<engine::UiGraphic>(true))
        EXPECT_FLOAT_EQ(g->color.a, 0.4f);
    for (auto* g : Hud("Safe/Controls/FireSlot")->GetComponentsInChildren<engine::UiGraphic>(true))
        EXPECT_FLOAT_EQ(g->color.a, 0.6f);
}

TEST_F(HudControlsTest, TheFloatingJoystickStartsWhereTheThumbLands) {
    // Both values matter: the catch area is on only while the pad is off and floating is chosen,
    // as the last lines of this test show.
    profile->data.useDPadController = false;
    profile->data.controls.floatingJoystick = true;
    Apply(EventId::ChangeController);
    auto* zone = Hud("Safe/Controls/FloatingZone")->GetComponent<FloatingJoystickZone>();
    ASSERT_TRUE(zone->gameObject()->activeInHierarchy()) << "the catch area is on";
    auto* stick = Hud("Safe/Controls/JoystickSlot/Joystick")->GetComponent<JoystickController>();
    // Remembered before the touch, to prove later that the stick comes home.
    const Vec2 rest = Centre(Drawn("Safe/Controls/JoystickSlot/Joystick"));

    // Well above and right of the resting stick, still in the steering half.
    const engine::Rect half = zone->gameObject()->GetComponent<engine::RectTransform>()->GetScreenRect();
    const Vec2 thumb{half.x + half.width * 0.6f, half.y + half.height * 0.35f};
    // Guards the test itself: if the thumb landed close to the resting stick, one that never moved
    // could pass for one that followed.
    ASSERT_GT(std::abs(thumb.x - rest.x) + std::abs(thumb.y - rest.y), 100.f);
    Touch(PointerPhase::Down, thumb);
    const Vec2 at = Centre(Drawn("Safe/Controls/JoystickSlot/Joystick"));
    EXPECT_NEAR(at.x, thumb.x, 1.f) << "the stick came to the thumb";
    EXPECT_NEAR(at.y, thumb.y, 1.f);
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0})) << "landing is not steering";

    // Moved 120 pixels from the landing point, not from the old resting place, because the landing
    // point is now the stick's centre.
    Touch(PointerPhase::Move, thumb + Vec2{120.f, 0.f});
    Frames(3);
    EXPECT_GT(stick->Direction().x, 0.5f);
    // The stick reports how far it leans, the tank a plain unit direction, hence the loose check
    // above and the exact one here.
    EXPECT_EQ(tank->data.movementDirection, (Vec2{1, 0})) << "the drag from there steers";

    Touch(PointerPhase::Up, thumb + Vec2{120.f, 0.f});
    Frames(2);
    const Vec2 back = Centre(Drawn("Safe/Controls/JoystickSlot/Joystick"));
    EXPECT_NEAR(back.x, rest.x, 1.f) << "back at rest when the thumb lifts";
    EXPECT_NEAR(back.y, rest.y, 1.f);
    EXPECT_EQ(tank->data.movementDirection, (Vec2{0, 0}));

    // The pad never floats.
    profile->data.useDPadController = true;
    Apply(EventId::ChangeController);
    EXPECT_FALSE(zone->gameObject()->activeInHierarchy());
}

TEST_F(HudControlsTest, RemappedKeysDriveTheTank) {
    KeyBindings& keys = profile->data.controls.keys;
    // Bind can refuse a key, and the cases below mean nothing unless all three bindings were
    // accepted.
    ASSERT_TRUE(KeyMap::Bind(keys, ControlAction::SteerLeft, engine::Key::J));
    ASSERT_TRUE(KeyMap::Bind(keys, ControlAction::Fire, engine::Key::K));
    ASSERT_TRUE(KeyMap::Bind(keys, ControlAction::Booster3, engine::Key::B));
    auto& input = engine_->input();
    struct Case {
        const char* what;
        engine::Key key;
        Vec2 moves;
        bool fires;
    };
    // Up expects {0, 1}: the tank's directions have y pointing up, unlike the screen pixels used
    // for touches.
    const Case cases[] = {
        {"the new left key", engine::Key::J, {-1, 0}, false},
        {"the old left key does nothing now", engine::Key::Left, {0, 0}, false},
        {"A, the shipped second left key, went with the old one", engine::Key::A, {0, 0}, false},
        {"the new fire key", engine::Key::K, {0, 0}, true},
        {"Space no longer fires", engine::Key::Space, {0, 0}, false},
        {"an untouched action keeps its key", engine::Key::Up, {0, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        input.InjectKey(c.key, true);
        Frames(4);
        EXPECT_EQ(tank->data.movementDirection, c.moves);
        EXPECT_EQ(tank->data.fire, c.fires);
        input.InjectKey(c.key, false);
        // These frames let the release take effect, so the next key is judged on its own.
        Frames(3);
    }

    // The third booster's new key presses its button: with none in stock it opens the shop.
    profile->SetBalance(Items::ItemIce, -profile->GetBalance(Items::ItemIce));
    input.InjectKey(engine::Key::B, true);
    Frames(1);
    input.InjectKey(engine::Key::B, false);
    Frames(60);
    EXPECT_TRUE(PopupShop::IsShowing());
}

TEST_F(HudControlsTest, BoosterKeysDoNothingUnderAPopupThatStoppedTheLevel) {
    // SetBalance adds its argument to the stock, so minus the current balance leaves zero. With
    // none in stock a working booster key would open the shop, which gives this test something
    // visible to rule out.
    profile->SetBalance(Items::ItemIce, -profile->GetBalance(Items::ItemIce));
    hud->GetComponent<SceneGame>()->OnBtnPausePressed();
    Frames(30);
    // The precondition of the whole test: the pause popup must really have stopped the level
    // before the key is pressed.
    ASSERT_EQ(engine_->time().timeScale(), 0.f);
    auto& input = engine_->input();
    input.InjectKey(engine::Key::Num3, true);
    Frames(1);
    input.InjectKey(engine::Key::Num3, false);
    Frames(60);
    EXPECT_FALSE(PopupShop::IsShowing()) << "the shop stays shut under the pause";
}
