/*
 * Pins down the rules of an event bus that tracks a registration in two places: the list of
 * actions to run for an identifier, and a record of what each owner added. Removing by owner uses
 * the records to find what to take out, while removing by action leaves the records as they are.
 * Action equality decides what a removal matches. A raise runs in registration order and respects
 * changes made by the listeners it calls. Owners that live in a World also lose their listeners
 * when they are destroyed, which takes effect at FlushDestroyed and not at Destroy.
 */
#include "Manager/ManagerEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/Errors.h"
#include "engine/Scene/World.h"

namespace {

// A bus with two owners that live off-world and a log of who was called. The bus is declared
// first so the owners go before it, as scene objects go before the process-wide bus.
struct Rig {
    ManagerEvents bus;
    engine::GameObject a{"a"};
    engine::GameObject b{"b"};
    std::string log;

    // The action holds a pointer to this Rig, so the Rig must not be copied or moved once actions
    // are registered. Each call also makes a distinct action: to remove one later, keep a copy of
    // it, as a second Say with the same letter won't match.
    EventAction Say(char c) {
        return EventAction::Make([this, c] { log += c; });
    }
};

// ---------------- registration and records

TEST(ManagerEvents, RaisingAnIdentifierNobodyListensToDoesNothing) {
    Rig r;
    r.bus.DispatcherListener(EventId::UpdateCurrency);
    // A raise must not create an entry for the identifier; only registering does.
    EXPECT_FALSE(r.bus.HasEvent(EventId::UpdateCurrency));
    EXPECT_EQ(r.bus.ListenerCount(EventId::UpdateCurrency), 0u);
}

TEST(ManagerEvents, RemovingAnOwnerThatRegisteredNothingDoesNothing) {
    Rig r;
    r.bus.AddListener(&r.a, EventId::UpdateUI, r.Say('x'));
    r.bus.RemoveListener(&r.b);
    // Removing for a null owner is accepted quietly, whereas adding for one throws.
    r.bus.RemoveListener(nullptr);
    r.bus.DispatcherListener(EventId::UpdateUI);
    EXPECT_EQ(r.log, "x");
    EXPECT_EQ(r.bus.Details(&r.b), nullptr);
}

TEST(ManagerEvents, ListenersRunInRegistrationOrderAcrossOwners) {
    Rig r;
    r.bus.AddListener(&r.a, EventId::UpdateUI, r.Say('1'))
        .AddListener(&r.b, EventId::UpdateUI, r.Say('2'))
        .AddListener(&r.a, EventId::UpdateUI, r.Say('3'))
        .AddListener(&r.a, EventId::UpdateScore, r.Say('s'));
    r.bus.DispatcherListener(EventId::UpdateUI).DispatcherListener(EventId::UpdateUI);
    // Order follows the calls and isn't grouped by owner: b's '2' comes between the two listeners
    // of a. The 's' is missing because UpdateScore was never raised.
    EXPECT_EQ(r.log, "123123");
}

TEST(ManagerEvents, SameActionTwiceForOneOwnerRunsTwiceAndOneOwnerRemovalTakesBoth) {
    Rig r;
    EventAction x = r.Say('x');
    // Equal actions are not merged, so each registration counts as a listener of its own.
    r.bus.AddListener(&r.a, EventId::UpdateCurrency, x).AddListener(&r.a, EventId::UpdateCurrency, x);
    r.bus.DispatcherListener(EventId::UpdateCurrency);
    EXPECT_EQ(r.log, "xx");

    r.bus.RemoveListener(&r.a);
    r.bus.DispatcherListener(EventId::UpdateCurrency);
    EXPECT_EQ(r.log, "xx");
    EXPECT_EQ(r.bus.ListenerCount(EventId::UpdateCurrency), 0u);
    EXPECT_EQ(r.bus.Details(&r.a), nullptr);
    // The identifier's entry stays once created.
    EXPECT_TRUE(r.bus.HasEvent(EventId::UpdateCurrency));
}

TEST(ManagerEvents, SharedActionRemovedByEitherOwnerGoesForBothButTheOtherRecordKeepsIt) {
    Rig r;
    EventAction x = r.Say('x');
    r.bus.AddListener(&r.a, EventId::UpdateUI, x).AddListener(&r.b, EventId::UpdateUI, x);
    // Removing an owner takes out the actions named in its records by equality, whoever registered
    // them. That is why b's equal copy of x stops running too.
    r.bus.RemoveListener(&r.a);
    r.bus.DispatcherListener(EventId::UpdateUI);
    EXPECT_EQ(r.log, "");

    // The record of b is left alone and still lists x, which no longer runs. Records tell what an
    // owner added, not what is active.
    const auto* records = r.bus.Details(&r.b);
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ((*records)[0].EventId, EventId::UpdateUI);
    ASSERT_EQ((*records)[0].Actions.size(), 1u);
    EXPECT_TRUE((*records)[0].Actions[0] == x);
}

TEST(ManagerEvents, OneRecordPerIdentifierInFirstRegistrationOrder) {
    Rig r;
    EventAction x = r.Say('x'), y = r.Say('y'), z = r.Say('z');
    // The second LanguageChanged action joins the record made by the first one, so the owner ends
    // up with two records and not three.
    r.bus.AddListener(&r.a, EventId::LanguageChanged, x)
        .AddListener(&r.a, EventId::ChangeTank, y)
        .AddListener(&r.a, EventId::LanguageChanged, z);

    const auto* records = r.bus.Details(&r.a);
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].EventId, EventId::LanguageChanged);
    ASSERT_EQ((*records)[0].Actions.size(), 2u);
    EXPECT_TRUE((*records)[0].Actions[0] == x);
    EXPECT_TRUE((*records)[0].Actions[1] == z);
    EXPECT_EQ((*records)[1].EventId, EventId::ChangeTank);
    ASSERT_EQ((*records)[1].Actions.size(), 1u);
    EXPECT_TRUE((*records)[1].Actions[0] == y);

    // The lookup finds the existing record and creates a missing one at the end.
    EXPECT_EQ(&r.bus.GetEventDetail(&r.a, EventId::ChangeTank), &(*r.bus.Details(&r.a))[1]);
    // Asking for an identifier the owner has no record of adds an empty one, so this lookup can
    // change the bus: two records become three.
    EXPECT_EQ(r.bus.GetEventDetail(&r.a, EventId::Revive).EventId, EventId::Revive);
    EXPECT_EQ(r.bus.Details(&r.a)->size(), 3u);
}

TEST(ManagerEvents, RemovingAnActionByIdentifierTakesEveryRegistrationButLeavesRecords) {
    Rig r;
    EventAction x = r.Say('x');
    r.bus.AddListener(&r.a, EventId::UpdateUI, x)
        .AddListener(&r.b, EventId::UpdateUI, x)
        .AddListener(&r.b, EventId::UpdateUI, r.Say('y'))
        .AddListener(&r.a, EventId::UpdateScore, x);
    // Takes x from UpdateUI for both owners, but its registration under UpdateScore stays. The log
    // is therefore 'y' from the first raise and 'x' from the second.
    r.bus.RemoveListener(EventId::UpdateUI, x);
    r.bus.DispatcherListener(EventId::UpdateUI).DispatcherListener(EventId::UpdateScore);
    EXPECT_EQ(r.log, "yx");
    // The first record of each owner is for UpdateUI and still holds x, although x was just
    // removed from that identifier.
    EXPECT_EQ(r.bus.Details(&r.a)->at(0).Actions.size(), 1u);
    EXPECT_EQ(r.bus.Details(&r.b)->at(0).Actions.size(), 2u);
}

TEST(ManagerEvents, AnOwnerIsRequired) {
    Rig r;
    EXPECT_THROW(r.bus.AddListener(nullptr, EventId::UpdateUI, r.Say('x')), engine::NullReferenceError);
    // The owner is checked before anything is stored, so the failed call leaves no entry behind.
    EXPECT_FALSE(r.bus.HasEvent(EventId::UpdateUI));
}

TEST(ManagerEvents, InitializeCompletesWithTrue) {
    ManagerEvents bus;
    engine::Task<bool> t = bus.Initialize();
    // The task is already complete when Initialize returns, so its result can be read without
    // running a frame.
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.Result());
    bus.Destroy();
}

// ---------------- action identity

struct Screen {
    int refreshed = 0;
    void Refresh() { ++refreshed; }
    void Close() {}
};
// Adds nothing of its own; it exists so that one object can be bound through a derived and a base
// pointer.
struct CurrencyBar : Screen {};

TEST(EventAction, IdentityTable) {
    Screen s1, s2;
    CurrencyBar bar;
    auto fn = [] {};
    // Kept in a variable because every Make of a non-empty function has a new identity; only
    // copies of the result are equal to it.
    EventAction made = EventAction::Make(fn);
    struct Case {
        const char* name;
        EventAction left, right;
        bool equal;
    };
    // Bound actions are equal when both object and member match, made actions only when one is a
    // copy of the other, and empty actions are all equal. Removal by action relies on these rules.
    const Case cases[] = {
        {"a copy of a made action", made, made, true},
        {"two makes of one lambda", EventAction::Make(fn), EventAction::Make(fn), false},
        {"same object, same member", EventAction::Bind(&s1, &Screen::Refresh), EventAction::Bind(&s1, &Screen::Refresh),
         true},
        {"same member, other object", EventAction::Bind(&s1, &Screen::Refresh),
         EventAction::Bind(&s2, &Screen::Refresh), false},
        {"same object, other member", EventAction::Bind(&s1, &Screen::Refresh), EventAction::Bind(&s1, &Screen::Close),
         false},
        {"derived and base pointer", EventAction::Bind(&bar, &Screen::Refresh),
         EventAction::Bind(static_cast<Screen*>(&bar), &Screen::Refresh), true},
        {"bound and made", EventAction::Bind(&s1, &Screen::Refresh), made, false},
        {"two empty actions", EventAction(), EventAction(), true},
        {"a make of an empty function is empty", EventAction::Make(nullptr), EventAction(), true},
        {"empty and made", EventAction(), made, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.name;
}

TEST(EventAction, ARebindingRemovesWhatAnEarlierBindingAdded) {
    Rig r;
    Screen screen;
    r.bus.AddListener(&r.a, EventId::ChangeEquipment, EventAction::Bind(&screen, &Screen::Refresh))
        .AddListener(&r.a, EventId::ChangeEquipment, EventAction::Bind(&screen, &Screen::Refresh));
    r.bus.DispatcherListener(EventId::ChangeEquipment);
    EXPECT_EQ(screen.refreshed, 2);
    // A freshly built binding equals the earlier two, so callers need not keep the original. Both
    // registrations go at once; if one were left, the next raise would bring the count to 3.
    r.bus.RemoveListener(EventId::ChangeEquipment, EventAction::Bind(&screen, &Screen::Refresh));
    r.bus.DispatcherListener(EventId::ChangeEquipment);
    EXPECT_EQ(screen.refreshed, 2);
}

TEST(EventAction, AnEmptyActionNeverRuns) {
    Rig r;
    r.bus.AddListener(&r.a, EventId::UpdateUI, EventAction()).AddListener(&r.a, EventId::UpdateUI, r.Say('x'));
    r.bus.DispatcherListener(EventId::UpdateUI);
    EXPECT_EQ(r.log, "x");
    // The empty action is not even counted, so it is dropped when added and not merely skipped
    // when raised.
    EXPECT_EQ(r.bus.ListenerCount(EventId::UpdateUI), 1u);
}

// ---------------- raising

TEST(ManagerEvents, NestedRaiseRunsToCompletionFirst) {
    Rig r;
    r.bus.AddListener(&r.a, EventId::UpdateCurrency, r.Say('1'))
        .AddListener(&r.a, EventId::UpdateCurrency, EventAction::Make([&] {
            r.log += '2';
            r.bus.DispatcherListener(EventId::UpdateUI);
        }))
        .AddListener(&r.b, EventId::UpdateCurrency, r.Say('3'))
        .AddListener(&r.b, EventId::UpdateUI, r.Say('a'))
        .AddListener(&r.a, EventId::UpdateUI, EventAction::Make([&] {
            r.log += 'b';
            r.bus.DispatcherListener(EventId::UpdateScore);
        }))
        .AddListener(&r.b, EventId::UpdateScore, r.Say('s'))
        .AddListener(&r.a, EventId::UpdateUI, r.Say('c'));
    // Traced: '1' and '2' run, then '2' raises UpdateUI, which logs 'a' and 'b'; 'b' raises
    // UpdateScore for 's'. UpdateUI then finishes with 'c', and only after that does the outer
    // raise reach '3'.
    r.bus.DispatcherListener(EventId::UpdateCurrency);
    EXPECT_EQ(r.log, "12absc3");
}

// Changes made by a listener while its event is raised: the raise under way runs only what was
// registered when it began and is still registered when its turn comes. Each case raises
// UpdateUI twice.
TEST(ManagerEvents, ChangesDuringARaiseTable) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> arrange;
        const char* firstRaise;
        const char* secondRaise;
    };
    const std::vector<Case> cases = {
        {"an action added during a raise runs from the next raise",
         [](Rig& r) {
             // The flag is shared because it must outlive this function and be the same one for
             // every copy of the action.
             auto once = std::make_shared<bool>(false);
             r.bus.AddListener(&r.a, EventId::UpdateUI, EventAction::Make([&r, once] {
                 r.log += 'X';
                 // std::exchange returns the old value, so Y is added in the first raise only.
                 if (!std::exchange(*once, true)) r.bus.AddListener(&r.b, EventId::UpdateUI, r.Say('Y'));
             }));
         },
         "X", "XY"},
        {"an owner removed before its turn does not run",
         [](Rig& r) {
             r.bus.AddListener(&r.a, EventId::UpdateUI, EventAction::Make([&r] {
                 r.log += 'X';
                 // Y was registered when the raise began but is gone when its turn comes, so being
                 // there at the start is not enough to run.
                 r.bus.RemoveListener(&r.b);
             }));
             r.bus.AddListener(&r.b, EventId::UpdateUI, r.Say('Y'));
         },
         "X", "X"},
        {"an owner removed after its turn has already run",
         [](Rig& r) {
             // Here b is registered first, so Y has been logged before the removal; only the
             // second raise shows its effect.
             r.bus.AddListener(&r.b, EventId::UpdateUI, r.Say('Y'));
             r.bus.AddListener(&r.a, EventId::UpdateUI, EventAction::Make([&r] {
                 r.log += 'X';
                 r.bus.RemoveListener(&r.b);
             }));
         },
         "YX", "X"},
        {"a listener that removes its own owner finishes and the rest still run",
         [](Rig& r) {
             r.bus.AddListener(&r.a, EventId::UpdateUI, EventAction::Make([&r] {
                 // The owner is removed before the log is written, so the running action and what
                 // it captured must stay alive until it returns. Z has the same owner and is
                 // skipped, while Y belongs to b and still runs.
                 r.bus.RemoveListener(&r.a);
                 r.log += 'X';
             }));
             r.bus.AddListener(&r.a, EventId::UpdateUI, r.Say('Z'));
             r.bus.AddListener(&r.b, EventId::UpdateUI, r.Say('Y'));
         },
         "XY", "Y"},
        {"an action removed and added again waits for the next raise",
         [](Rig& r) {
             auto once = std::make_shared<bool>(false);
             EventAction y = r.Say('Y');
             r.bus.AddListener(&r.a, EventId::UpdateUI, EventAction::Make([&r, once, y] {
                 r.log += 'X';
                 if (std::exchange(*once, true)) return;
                 // The y added back equals the one taken out, yet it must not run in this raise.
                 // What counts is the registration that existed at the start, not whether an equal
                 // action is present now.
                 r.bus.RemoveListener(EventId::UpdateUI, y);
                 r.bus.AddListener(&r.b, EventId::UpdateUI, y);
             }));
             r.bus.AddListener(&r.b, EventId::UpdateUI, y);
         },
         "X", "XY"},
        {"a removal inside a nested raise of the same event holds for the outer raise",
         [](Rig& r) {
             auto depth = std::make_shared<int>(0);
             r.bus.AddListener(&r.a, EventId::UpdateUI, EventAction::Make([&r, depth] {
                 r.log += 'X';
                 // Limits the nesting to one level; without it each X would raise the event again
                 // without end.
                 if (*depth > 0) return;
                 ++*depth;
                 r.bus.DispatcherListener(EventId::UpdateUI);
                 --*depth;
             }));
             r.bus.AddListener(&r.b, EventId::UpdateUI, r.Say('Y'));
             r.bus.AddListener(&r.a, EventId::UpdateUI, EventAction::Make([&r] {
                 r.log += 'Z';
                 // First raise: the outer X starts the nested raise, which logs X, Y and Z, and
                 // this Z removes b. The outer raise then skips Y and logs Z, giving XXYZZ. In the
                 // second raise Y is gone from both levels, giving XXZZ.
                 r.bus.RemoveListener(&r.b);
             }));
         },
         "XXYZZ", "XXZZ"},
    };
    for (const Case& c : cases) {
        // A new Rig for each case keeps listeners and log from leaking into the next one.
        Rig r;
        c.arrange(r);
        r.bus.DispatcherListener(EventId::UpdateUI);
        EXPECT_EQ(r.log, c.firstRaise) << c.name;
        r.log.clear();
        r.bus.DispatcherListener(EventId::UpdateUI);
        EXPECT_EQ(r.log, c.secondRaise) << c.name;
    }
}

TEST(ManagerEvents, AThrowingListenerStopsThatRaiseOnlyAndTheBusKeepsWorking) {
    Rig r;
    bool fail = true;
    r.bus.AddListener(&r.a, EventId::UpdateUI, r.Say('1'))
        .AddListener(&r.a, EventId::UpdateUI, EventAction::Make([&] {
            if (fail) throw std::runtime_error("boom");
            r.log += '2';
        }))
        .AddListener(&r.b, EventId::UpdateUI, r.Say('3'));
    // The exception passes through the bus to whoever raised the event, and the listeners after
    // the failing one are not called.
    EXPECT_THROW(r.bus.DispatcherListener(EventId::UpdateUI), std::runtime_error);
    EXPECT_EQ(r.log, "1");

    fail = false;
    r.log.clear();
    r.bus.RemoveListener(&r.b);
    // An action added after the failed raise must run in the next one. If the bus still believed a
    // raise was under way, changes made here could be lost or held back.
    r.bus.AddListener(&r.b, EventId::UpdateUI, r.Say('4'));
    r.bus.DispatcherListener(EventId::UpdateUI);
    EXPECT_EQ(r.log, "124");
    EXPECT_EQ(r.bus.ListenerCount(EventId::UpdateUI), 3u);
}

// ---------------- owners that are destroyed without cleaning up

class ManagerEventsOwnerLifetime : public ::testing::Test {
protected:
    // Declared before the world, so it is destroyed after it: objects that go down with the world
    // can still reach a live bus.
    ManagerEvents bus;
    engine::World world;
    std::string log;

    EventAction Say(char c) {
        return EventAction::Make([this, c] { log += c; });
    }
};

TEST_F(ManagerEventsOwnerLifetime, ADestroyedOwnersListenersGoWithIt) {
    auto* screen = world.CreateObject("screen");
    auto* hud = world.CreateObject("hud");
    bus.AddListener(screen, EventId::UpdateCurrency, Say('s'))
        .AddListener(screen, EventId::LanguageChanged, Say('l'))
        .AddListener(hud, EventId::UpdateCurrency, Say('h'));

    world.Destroy(screen);
    // Destruction is deferred to the end of the frame: until then the screen still listens.
    bus.DispatcherListener(EventId::UpdateCurrency);
    EXPECT_EQ(log, "sh");

    world.FlushDestroyed();
    log.clear();
    bus.DispatcherListener(EventId::UpdateCurrency).DispatcherListener(EventId::LanguageChanged);
    EXPECT_EQ(log, "h");
    // The screen has been destroyed by now, so the pointer serves only as a key for the lookup and
    // must not be dereferenced.
    EXPECT_EQ(bus.Details(screen), nullptr);
    EXPECT_NE(bus.Details(hud), nullptr);

    // Repeating the owner-wide removal for a gone owner is harmless.
    bus.OnOwnerDestroyed(screen);
    bus.DispatcherListener(EventId::UpdateCurrency);
    EXPECT_EQ(log, "hh");
}

TEST_F(ManagerEventsOwnerLifetime, OwnersGoneByOtherRoutesAreCoveredToo) {
    struct Case {
        const char* name;
        std::function<engine::GameObject*(engine::World&)> make;
    };
    // Cleaning up must not depend on the owner being active or on being destroyed directly, so
    // each case builds an owner that differs in one of these ways.
    const Case cases[] = {
        {"inactive when it first listened",
         [](engine::World& w) {
             auto* o = w.CreateObject("inactive");
             o->SetActive(false);
             return o;
         }},
        {"a child destroyed with its parent",
         [](engine::World& w) { return w.CreateObject("child", w.CreateObject("parent")); }},
        {"under an inactive parent",
         [](engine::World& w) {
             auto* parent = w.CreateObject("parent");
             parent->SetActive(false);
             return w.CreateObject("child", parent);
         }},
    };
    for (const Case& c : cases) {
        engine::GameObject* o = c.make(world);
        // For a child the parent is destroyed instead, so the child goes only as part of its
        // parent. An object without a parent is its own root.
        engine::GameObject* root = o->parent() ? o->parent() : o;
        bus.AddListener(o, EventId::Revive, Say('r'));
        world.Destroy(root);
        world.FlushDestroyed();
        log.clear();
        // The bus is shared by all the cases, so a listener left over from an earlier one would
        // also show up here as an 'r'.
        bus.DispatcherListener(EventId::Revive);
        EXPECT_EQ(log, "") << c.name;
        EXPECT_EQ(bus.Details(o), nullptr) << c.name;
    }
}

TEST_F(ManagerEventsOwnerLifetime, ListeningAgainAfterRemovalKeepsOneWatchAndStillCleansUp) {
    auto* screen = world.CreateObject("screen");
    bus.AddListener(screen, EventId::UpdateUI, Say('1'));
    bus.RemoveListener(screen);
    bus.AddListener(screen, EventId::UpdateUI, Say('2')).AddListener(screen, EventId::UpdateScore, Say('3'));
    // The bus watches an owner through a component placed on it. Three registrations with a
    // removal between them must leave one such component, not one per call.
    EXPECT_EQ(screen->components().size(), 1u);

    world.Destroy(screen);
    world.FlushDestroyed();
    bus.DispatcherListener(EventId::UpdateUI).DispatcherListener(EventId::UpdateScore);
    EXPECT_EQ(log, "");
    EXPECT_EQ(bus.ListenerCount(EventId::UpdateUI), 0u);
}

TEST_F(ManagerEventsOwnerLifetime, OneOwnerOnTwoBusesLeavesBoth) {
    ManagerEvents other;
    auto* screen = world.CreateObject("screen");
    bus.AddListener(screen, EventId::EndGame, Say('a'));
    // Each bus has to be told about the destroyed owner; a watch that served only the first bus
    // would leave 'b' in the log.
    other.AddListener(screen, EventId::EndGame, Say('b'));
    world.Destroy(screen);
    world.FlushDestroyed();
    bus.DispatcherListener(EventId::EndGame);
    other.DispatcherListener(EventId::EndGame);
    EXPECT_EQ(log, "");
    EXPECT_EQ(other.Details(screen), nullptr);
}

TEST_F(ManagerEventsOwnerLifetime, ABusGoneBeforeItsOwnersIsNotCalledBack) {
    auto* screen = world.CreateObject("screen");
    auto early = std::make_unique<ManagerEvents>();
    early->AddListener(screen, EventId::BossComing, Say('x'));
    // The screen outlives this bus, so the bus must cut its link to the owner's watch as it is
    // destroyed.
    early.reset();
    // Would reach into the deleted bus if the watch still pointed at it.
    world.Destroy(screen);
    world.FlushDestroyed();
    // Getting here without touching the deleted bus is the main point; the lookup confirms that
    // the screen itself was still removed.
    EXPECT_EQ(world.Find("screen"), nullptr);
}

TEST_F(ManagerEventsOwnerLifetime, AListenerThatDestroysItsOwnerMidRaiseIsHeardToTheEnd) {
    auto* screen = world.CreateObject("screen");
    auto* hud = world.CreateObject("hud");
    bus.AddListener(screen, EventId::Losing, EventAction::Make([&] {
                        log += 'x';
                        // Destroy only marks the screen until the flush, so its later listener 'y'
                        // is still called in this raise. Calling RemoveListener here instead would
                        // have silenced it at once.
                        world.Destroy(screen);
                    }))
        .AddListener(hud, EventId::Losing, Say('h'))
        .AddListener(screen, EventId::Losing, Say('y'));
    bus.DispatcherListener(EventId::Losing);
    EXPECT_EQ(log, "xhy");
    world.FlushDestroyed();
    log.clear();
    bus.DispatcherListener(EventId::Losing);
    // After the flush both listeners of the screen are gone and only the one of hud remains.
    EXPECT_EQ(log, "h");
}

}  // namespace
