/*
 * Checks when an updater starts, advances and ends its elements. Begin starts an element and lists
 * it, Add lists it without starting it, and End only queues it; the next advance first ends the
 * queue and then walks the list. Most tests use probes that write each call into a shared log,
 * which is compared as one line of text. The later tests nest one updater inside another and let
 * an element list itself. The updater holds plain pointers, so an element has to outlive the
 * advance that ends it.
 */
#include "GamePlay/Controller/Updater.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Scene/World.h"

namespace {

// Writes "+name" when begun, "-name" when ended and "name" when advanced (either kind).
struct Probe : IElement {
    // Keeps a reference to the caller's log, so the log must outlive the probe.
    Probe(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}

    void Begin() override { log.push_back("+" + name); }
    void End() override {
        log.push_back("-" + name);
        // Runs after the entry is logged, so whatever the hook ends shows up behind this element.
        if (onEnd) onEnd();
    }
    void Progress(float deltaTime) override {
        lastDelta = deltaTime;
        ++frames;
        Advanced();
    }
    void ProgressFixed() override {
        ++steps;
        Advanced();
    }

    // Shared by frames and steps, so both leave the same trace and one expected text serves for
    // both. The hook runs while the updater is still walking its list.
    void Advanced() {
        log.push_back(name);
        if (onAdvance) onAdvance();
    }

    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onAdvance;
    std::function<void()> onEnd;
    // Negative until the first frame advance, which no real frame time would be.
    float lastDelta = -1.f;
    int frames = 0;
    int steps = 0;
};

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

enum class AdvanceKind { Frame, PhysicsStep };

// Every behaviour of the updater is the same for frames and physics steps.
class UpdaterTest : public ::testing::TestWithParam<AdvanceKind> {
protected:
    void Advance() {
        // Marks where an advance starts, which shows whether an element was ended by the End call
        // itself or by the advance after it.
        log.push_back("|");
        if (GetParam() == AdvanceKind::Frame)
            updater->Progress(0.02f);
        else
            updater->ProgressFixed();
    }

    // Tokens: "Bx" Begin(x), "Ax" Add(x), "Ex" End(x), "E*" End(), "|" one advance.
    void Run(const std::string& script) {
        std::istringstream in(script);
        for (std::string t; in >> t;) {
            // The two fixed tokens are matched before the first letters. Otherwise "E*" would be
            // read as the end of a probe named '*', and `at` would throw.
            if (t == "|")
                Advance();
            else if (t == "E*")
                updater->End();
            else if (t[0] == 'B')
                updater->Begin(&probes.at(t[1]));
            else if (t[0] == 'A')
                updater->Add(&probes.at(t[1]));
            else if (t[0] == 'E')
                updater->End(&probes.at(t[1]));
            else
                FAIL() << "bad token " << t;
        }
    }

    // Declared before the probes, which take a reference to it, and destroyed after them.
    std::vector<std::string> log;
    // A map keeps its entries in place, so the addresses given to the updater stay valid.
    std::map<char, Probe> probes{{'a', Probe("a", log)}, {'b', Probe("b", log)}, {'c', Probe("c", log)}};
    std::unique_ptr<Updater> updater = std::make_unique<Updater>();
};

INSTANTIATE_TEST_SUITE_P(BothAdvances, UpdaterTest, ::testing::Values(AdvanceKind::Frame, AdvanceKind::PhysicsStep),
                         [](const auto& info) { return info.param == AdvanceKind::Frame ? "Frame" : "PhysicsStep"; });

// The rows follow from two rules: a queued element stays listed until the advance, and a listed
// one isn't started again. In "Ba Ea Ba |" the second begin finds a still listed and does nothing,
// then the advance ends it, which leaves "+a | -a".
TEST_P(UpdaterTest, MembershipTable) {
    struct Case {
        const char* name;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"elements advance in the order they joined", "Ba Bb Ac |", "+a +b | a b c"},
        {"begin of a live element does not start it again", "Ba Ba Aa |", "+a | a"},
        {"add does not start; a later begin finds it live", "Aa Ba |", "| a"},
        {"ending twice before the advance ends once", "Ba Bb Ea Ea | |", "+a +b | -a b | b"},
        {"ending an element that is not live still ends it", "Ea | |", "| -a |"},
        {"leavers are ended in the order asked", "Ba Bb Eb Ea |", "+a +b | -b -a"},
        {"begun and ended before any advance", "Ba Ea |", "+a | -a"},
        {"a begin while queued to leave does not keep it", "Ba Ea Ba |", "+a | -a"},
        {"an element that left can join again", "Ba Ea | Ba |", "+a | -a +a | a"},
        {"ending the whole updater waits for the next advance", "Ba Bb E*", "+a +b"},
        {"the whole updater's leavers end in list order", "Ba Bb E* |", "+a +b | -a -b"},
        {"an element queued before the whole updater ends once", "Ba Bb Eb E* |", "+a +b | -b -a"},
        {"joining after the whole updater ended", "Ba E* Bb |", "+a +b | -a b"},
    };
    for (const Case& c : cases) {
        log.clear();
        // A row may finish with elements still listed or queued, as "Ba Bb E*" does, so each row
        // gets an updater of its own. The probes can be shared because they have no hooks set
        // here.
        updater = std::make_unique<Updater>();
        Run(c.script);
        EXPECT_EQ(Join(log), c.expected) << c.name;
    }
}

TEST_P(UpdaterTest, AnElementQueuedMidWalkIsAdvancedOnceMoreIfLaterAndNeverAfter) {
    Probe &a = probes.at('a'), &b = probes.at('b'), &c = probes.at('c');
    a.onAdvance = [&] { updater->End(&b); };  // b comes later in this walk
    c.onAdvance = [&] { updater->End(&a); };  // a has already been advanced
    Run("Ba Bb Bc");
    log.clear();
    Advance();
    EXPECT_EQ(Join(log), "| a b c");
    // Without this c would queue a again in the next advance, and since ending an element that
    // isn't listed still ends it, a second "-a" would appear. The queue now holds b and then a, in
    // the order they were asked for.
    a.onAdvance = c.onAdvance = nullptr;
    Advance();
    Advance();
    EXPECT_EQ(Join(log), "| a b c | -b -a c | c");
}

TEST_P(UpdaterTest, EndingTheWholeUpdaterMidWalkStopsTheWalk) {
    // Empties the list while a is being advanced, so the walk must stop before b. Both are queued,
    // and the next advance ends them without advancing either.
    probes.at('a').onAdvance = [&] { updater->End(); };
    Run("Ba Bb");
    log.clear();
    Run("| |");
    EXPECT_EQ(Join(log), "| a | -a -b");
    EXPECT_TRUE(updater->Data().Elements.empty());
}

TEST_P(UpdaterTest, LeaversQueuedByALeaversEndAreEndedInTheSamePass) {
    Probe &a = probes.at('a'), &b = probes.at('b');
    // a's End sends b away, asks for itself again and ends the whole updater: each still ends once.
    a.onEnd = [&] {
        updater->End(&b);
        // a is being ended at this moment. Queuing it afresh would call this hook again, so the
        // request must have no effect.
        updater->End(&a);
        updater->End();
    };
    Run("Ba Bb Bc Ea");
    log.clear();
    // The pass has to reach entries added while it runs: a brings in b, and ending the whole
    // updater adds only c. The second advance finds nothing left to do.
    Run("| |");
    EXPECT_EQ(Join(log), "| -a -b -c |");
    EXPECT_TRUE(updater->Data().Elements.empty());
    EXPECT_TRUE(updater->Data().ElementsRemove.empty());
}

TEST_P(UpdaterTest, AnUpdaterNeverAdvancedAgainKeepsItsLeaversUnended) {
    Run("Ba Bb Ea");
    updater->End();
    EXPECT_EQ(Join(log), "+a +b");
    EXPECT_TRUE(updater->Data().Elements.empty());
    // a was queued by its own End and b by the End of the whole updater. Ends run only from an
    // advance, so without one both stay queued.
    EXPECT_EQ(updater->Data().ElementsRemove, (std::vector<IElement*>{&probes.at('a'), &probes.at('b')}));
}

TEST(Updater, EachAdvanceCallsItsOwnHookAndPassesTheFrameTime) {
    std::vector<std::string> log;
    Probe p("p", log);
    Updater updater;
    updater.Begin(&p);
    updater.Progress(0.25f);
    updater.ProgressFixed();
    updater.ProgressFixed();
    EXPECT_EQ(p.frames, 1);
    EXPECT_EQ(p.steps, 2);
    // The two physics steps carry no time and leave the frame's 0.25 as it was.
    EXPECT_FLOAT_EQ(p.lastDelta, 0.25f);
}

TEST(Updater, AnElementWithOnlyTheRequiredHooksCanBeAdvanced) {
    // Overrides just Begin and End, so both advances fall back on what IElement itself provides.
    struct Minimal : IElement {
        int begun = 0, ended = 0;
        void Begin() override { ++begun; }
        void End() override { ++ended; }
    } m;
    Updater updater;
    updater.Begin(&m);
    updater.Progress(0.1f);
    updater.ProgressFixed();
    updater.End(&m);
    // Needed for the count below: End has only queued the element, and this advance ends it.
    updater.Progress(0.1f);
    EXPECT_EQ(m.begun, 1);
    EXPECT_EQ(m.ended, 1);
}

// A tank drives its modules through its own updater and ends them all when it ends; once the
// tank has left the level, nobody advances its module updater again.
struct TankLike : Probe {
    TankLike(std::vector<std::string>& l, Updater& modules) : Probe("tank", l), modules(modules) {}
    void Begin() override {
        // Logs the tank before its modules start, hence "+tank" ahead of "+move +fire".
        Probe::Begin();
        for (Probe* m : parts) modules.Begin(m);
    }
    void End() override {
        Probe::End();
        // Only queues the modules; they would be ended by a further advance of their updater.
        modules.End();
    }
    void Progress(float deltaTime) override {
        Probe::Progress(deltaTime);
        modules.Progress(deltaTime);
    }
    Updater& modules;
    std::vector<Probe*> parts;
};

TEST(Updater, NestedUpdatersOfALevelAndATank) {
    engine::World world;
    auto* level = world.CreateObject("level");
    auto* tankObject = world.CreateObject("tank", level);
    auto* sides = level->AddComponent<Updater>();
    auto* modules = tankObject->AddComponent<Updater>();

    std::vector<std::string> log;
    Probe move("move", log), fire("fire", log);
    TankLike tank(log, *modules);
    tank.parts = {&move, &fire};

    sides->Begin(&tank);
    sides->Progress(0.016f);
    modules->End(&fire);  // a module removed during play
    sides->Progress(0.016f);
    sides->End(&tank);  // destroyed
    sides->Progress(0.016f);
    sides->Progress(0.016f);
    // In the second frame the tank is logged first, then its module updater ends fire and advances
    // move: "tank -fire move". The third ends the tank, which no longer passes the frame on, so
    // move is queued but never ended. The fourth adds nothing.
    EXPECT_EQ(Join(log), "+tank +move +fire tank move fire tank -fire move -tank");
    EXPECT_TRUE(sides->Data().Elements.empty());
    EXPECT_EQ(modules->Data().ElementsRemove, (std::vector<IElement*>{&move}));
    EXPECT_FLOAT_EQ(move.lastDelta, 0.016f);
}

}  // namespace

// The headquarters lists itself on the ally updater while it starts; being started by that
// same updater must not list it twice (it would be advanced twice a frame).
TEST(Updater, AnElementThatAddsItselfWhileStartingIsListedOnce) {
    struct SelfListing : IElement {
        Updater* updater = nullptr;
        int frames = 0;
        void Begin() override { updater->Add(this); }
        void Progress(float) override { ++frames; }
        void End() override {}
    } e;
    Updater updater;
    e.updater = &updater;
    // Add runs inside this call. Whichever of the two lists the element first, the other must find
    // it there and leave the list at one entry.
    updater.Begin(&e);
    EXPECT_EQ(updater.Data().Elements.size(), 1u);
    updater.Progress(0.1f);
    EXPECT_EQ(e.frames, 1);
}
