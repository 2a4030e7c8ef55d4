// The keyboard's bindings: one key per action, shipped keys until changed, a key taken from
// another action swapped over, the back key never taken, and the shipped second keys (WASD,
// Enter) only where nothing else has claimed them.
#include <gtest/gtest.h>

#include <string>

#include "GamePlay/Controller/PlayerController/KeyMap.h"

using engine::Key;

// Each case binds one key on fresh bindings, then checks the result, the action's key and one
// other action's key. A refused key must leave the shipped bindings as they were.
TEST(KeyMapTest, BindingMovesAKeyAndSwapsWhatItTookFrom) {
    struct Case {
        const char* what;
        ControlAction action;
        Key key;
        bool bound;
        Key actionKey;        // the action's key afterwards
        ControlAction other;  // an action whose key is checked too
        Key otherKey;
    };
    // In the swap case Fire ships on Space and Pause on P: giving P to Fire hands Space to Pause,
    // so neither action is left without a key.
    const Case cases[] = {
        {"a free key", ControlAction::Fire, Key::F, true, Key::F, ControlAction::SteerUp, Key::Up},
        {"another action's key swaps", ControlAction::Fire, Key::P, true, Key::P, ControlAction::Pause, Key::Space},
        {"the action's own default", ControlAction::SteerLeft, Key::Left, true, Key::Left, ControlAction::SteerRight,
         Key::Right},
        {"the back key", ControlAction::Pause, Key::Escape, false, Key::P, ControlAction::Fire, Key::Space},
        {"the phone's back", ControlAction::Booster1, Key::AppBack, false, Key::Num1, ControlAction::Fire, Key::Space},
        {"no key", ControlAction::Booster2, Key::Unknown, false, Key::Num2, ControlAction::Fire, Key::Space},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for every case, so a swap in one cannot alter the shipped keys the next one
        // expects.
        KeyBindings keys;
        EXPECT_EQ(KeyMap::Bind(keys, c.action, c.key), c.bound);
        EXPECT_EQ(KeyMap::KeyOf(keys, c.action), c.actionKey);
        EXPECT_EQ(KeyMap::KeyOf(keys, c.other), c.otherKey);
        // No key does two things.
        for (ControlAction a : AllControlActions())
            for (ControlAction b : AllControlActions())
                if (a != b) {
                    // Compares every pair of actions, so a clash with an action the case does not
                    // name is caught too.
                    EXPECT_NE(KeyMap::KeyOf(keys, a), KeyMap::KeyOf(keys, b));
                }
    }
}

TEST(KeyMapTest, SecondKeysWorkOnlyWhereNothingClaimedThem) {
    engine::Input input;
    // Presses the key, reads the action after BeginFrame, then releases it and begins another
    // frame, so that the next call starts with the key up.
    const auto held = [&](const KeyBindings& keys, Key key, ControlAction action) {
        input.InjectKey(key, true);
        input.BeginFrame();
        const bool result = KeyMap::Held(keys, action, input);
        input.InjectKey(key, false);
        input.BeginFrame();
        return result;
    };
    KeyBindings shipped;
    EXPECT_TRUE(held(shipped, Key::W, ControlAction::SteerUp));
    EXPECT_TRUE(held(shipped, Key::Return, ControlAction::Fire));
    EXPECT_TRUE(held(shipped, Key::Up, ControlAction::SteerUp));

    // Moving Fire to W changes two actions. SteerUp loses W as its second key because Fire now
    // claims it, and Fire loses both Space and Return because its binding is no longer the shipped
    // one.
    KeyBindings fireOnW;
    ASSERT_TRUE(KeyMap::Bind(fireOnW, ControlAction::Fire, Key::W));
    EXPECT_TRUE(held(fireOnW, Key::W, ControlAction::Fire));
    EXPECT_FALSE(held(fireOnW, Key::W, ControlAction::SteerUp)) << "W now fires only";
    EXPECT_FALSE(held(fireOnW, Key::Return, ControlAction::Fire)) << "a changed action keeps only its key";
    EXPECT_FALSE(held(fireOnW, Key::Space, ControlAction::Fire));
}

// Names are the text on the key, not the enumerator: Num1 reads "1".
TEST(KeyMapTest, KeysHaveTheirPrintedNames) {
    EXPECT_EQ(KeyMap::Name(Key::Space), "Space");
    EXPECT_EQ(KeyMap::Name(Key::Left), "Left");
    EXPECT_EQ(KeyMap::Name(Key::W), "W");
    EXPECT_EQ(KeyMap::Name(Key::Num1), "1");
}
