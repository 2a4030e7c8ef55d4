// The object world without an engine: hook order, activation, destruction, scenes, tags,
// transforms and look-ups.
#include "engine/Scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Log.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Writes "<name>.<Hook>" for every hook it gets; the optional actions let a case act from
// inside a hook.
class Rec : public Component {
public:
    // The log is held by reference and must outlive the component, since OnDisable and OnDestroy
    // still write to it during teardown.
    Rec(Lines& log, std::string name) : log_(log), name_(std::move(name)) {}

    // Empty by default, and an empty action is skipped. Each receives the component itself, so a
    // test can reach its object from inside the hook.
    std::function<void(Rec&)> onAwake, onStart, onUpdate, onDestroy, onDisable;

protected:
    void Awake() override { Say("Awake", onAwake); }
    void OnEnable() override { Say("OnEnable", nullptr); }
    void Start() override { Say("Start", onStart); }
    void Update(float) override { Say("Update", onUpdate); }
    void FixedUpdate() override { Say("FixedUpdate", nullptr); }
    void LateUpdate(float) override { Say("LateUpdate", nullptr); }
    void OnDisable() override { Say("OnDisable", onDisable); }
    void OnDestroy() override { Say("OnDestroy", onDestroy); }

private:
    // Writes the line before running the action. Whatever the action sets off is therefore logged
    // after the hook that caused it, as in "A.Update" followed by "B.Awake".
    void Say(const char* hook, const std::function<void(Rec&)>& then) {
        log_.push_back(name_ + "." + hook);
        if (then) then(*this);
    }
    Lines& log_;
    std::string name_;
};

// Logs nothing; it stands beside a Rec to show that destroying one component leaves the others in
// place.
class Other : public Component {};

// Each test gets its own empty world and log. There is no main loop: tests call the world's phases
// themselves, singly or through Frame.
class WorldTest : public ::testing::Test {
protected:
    // The object owns the component, so the returned pointer is valid just until the component or
    // its object is flushed.
    Rec* Add(GameObject* o, const std::string& name) { return o->AddComponent<Rec>(log, name); }
    // Takes what was logged so far.
    Lines Take() { return std::exchange(log, {}); }
    // One whole frame in order. Deletions and scene changes come last, after every update hook of
    // the frame has run, so objects do not vanish while hooks are still using them.
    void Frame() {
        world.RunFixedUpdate();
        world.RunUpdate(0.02f);
        world.RunLateUpdate(0.02f);
        world.FlushDestroyed();
        world.ProcessSceneLoad();
    }

    // Must stay above world. Members are destroyed in reverse order, and the world's destructor
    // still runs hooks that write to this log.
    Lines log;
    World world;
};

// ---------------------------------------------------------------- adding components

struct AddCase {
    const char* what;
    // Builds the situation and adds the recorder "A"; returns the object to activate later.
    std::function<GameObject*(WorldTest&, World&, Lines&)> setup;
    // The hooks expected from the setup alone, before anything is switched on.
    Lines onAdd;
    Lines onActivate;  // after SetActive(true) on the returned object
};

// Awake and OnEnable wait for the object to be active in the hierarchy, and Awake does not need
// the component to be enabled.
TEST_F(WorldTest, AddComponentRunsAwakeAndOnEnableOnlyOnceTheObjectIsActive) {
    // Each case lists the hooks heard while adding and those heard on activation. Where the object
    // is active from the start, the second list is empty because SetActive(true) then changes
    // nothing.
    const std::vector<AddCase> cases = {
        {"active object",
         [](WorldTest&, World& w, Lines& l) {
             auto* o = w.CreateObject("O");
             o->AddComponent<Rec>(l, "A");
             return o;
         },
         {"A.Awake", "A.OnEnable"},
         {}},
        {"inactive object: deferred to activation",
         [](WorldTest&, World& w, Lines& l) {
             auto* o = w.CreateObject("O");
             // Switched off before the component is added; the other way round Awake and OnEnable
             // would already have run.
             o->SetActive(false);
             o->AddComponent<Rec>(l, "A");
             return o;
         },
         {},
         {"A.Awake", "A.OnEnable"}},
        {"active object under an inactive parent",
         [](WorldTest&, World& w, Lines& l) {
             auto* p = w.CreateObject("P");
             p->SetActive(false);
             auto* o = w.CreateObject("O", p);
             o->AddComponent<Rec>(l, "A");
             // Returns the parent, because that is the object whose activation brings O to life; O
             // itself is already active by itself.
             return p;
         },
         {},
         {"A.Awake", "A.OnEnable"}},
        {"disabled component: Awake still runs, OnEnable does not",
         [](WorldTest&, World& w, Lines& l) {
             auto* o = w.CreateObject("O");
             o->SetActive(false);
             // Made by hand instead of through AddComponent<Rec>, so that it is already disabled
             // when the object receives it.
             auto c = std::make_unique<Rec>(l, "A");
             c->SetEnabled(false);
             o->AddComponent(std::move(c));
             return o;
         },
         {},
         {"A.Awake"}},
        {"off-world object: nothing until adopted",
         [](WorldTest&, World& w, Lines& l) {
             // An object made without a world has no one to run its hooks, so its components stay
             // silent until Adopt takes over the tree and its ownership.
             auto tree = std::make_unique<GameObject>("Loose");
             tree->AddComponent<Rec>(l, "A");
             EXPECT_TRUE(l.empty());
             return w.Adopt(std::move(tree));
         },
         {"A.Awake", "A.OnEnable"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one world and their objects stay in it, so each one starts from an empty
        // log.
        log.clear();
        GameObject* o = c.setup(*this, world, log);
        EXPECT_EQ(Take(), c.onAdd);
        o->SetActive(true);
        EXPECT_EQ(Take(), c.onActivate);
        o->SetActive(true);  // already active: nothing more
        EXPECT_EQ(Take(), Lines{});
    }
}

// Both trees are put together outside the world, so the order seen is that of Adopt and not of the
// AddComponent calls.
TEST_F(WorldTest, HooksRunPerComponentInOrderParentsBeforeChildren) {
    auto tree = std::make_unique<GameObject>("P");
    tree->AddComponent<Rec>(log, "P1");
    tree->AddComponent<Rec>(log, "P2");
    auto child = std::make_unique<GameObject>("C");
    child->AddComponent<Rec>(log, "C1");
    // Ownership moves into the world; the raw pointer that comes back is what the child is
    // attached to next.
    GameObject* p = world.Adopt(std::move(tree));
    world.Adopt(std::move(child), p);
    // Each component gets Awake and OnEnable together before the next one starts. It is not a
    // round of Awake followed by a round of OnEnable, so P1 is already enabled when P2 wakes.
    EXPECT_EQ(Take(), (Lines{"P1.Awake", "P1.OnEnable", "P2.Awake", "P2.OnEnable", "C1.Awake", "C1.OnEnable"}));
}

// ---------------------------------------------------------------- activation

// P {A}
// ├─ C1 {B}
// │  └─ G {D}
// └─ C2 (inactive) {C}
struct Tree {
    GameObject *p, *c1, *c2, *g;
};

// The objects are live while being built, so A, B and D log their first hooks at once; tests that
// do not care discard them with Take. C2 is switched off before C is added, which leaves C
// unawoken.
Tree MakeTree(World& world, Lines& log) {
    Tree t;
    t.p = world.CreateObject("P");
    t.p->AddComponent<Rec>(log, "A");
    t.c1 = world.CreateObject("C1", t.p);
    t.c1->AddComponent<Rec>(log, "B");
    t.g = world.CreateObject("G", t.c1);
    t.g->AddComponent<Rec>(log, "D");
    t.c2 = world.CreateObject("C2", t.p);
    t.c2->SetActive(false);
    t.c2->AddComponent<Rec>(log, "C");
    return t;
}

// Follows one tree down and up again. Hooks go to the objects whose effective state changes, from
// the parent downwards.
TEST_F(WorldTest, DeactivatingAParentDisablesItsActiveSubtreeOnly) {
    Tree t = MakeTree(world, log);
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "D.Awake", "D.OnEnable"}));

    t.p->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"A.OnDisable", "B.OnDisable", "D.OnDisable"}));
    // The two flags differ here: G lies under an inactive ancestor, but its own flag is untouched.
    // That is why it comes back with P without a call of its own.
    EXPECT_FALSE(t.g->activeInHierarchy());
    EXPECT_TRUE(t.g->activeSelf());

    // The inactive child is still inactive by itself, so it stays untouched (and unawoken).
    t.p->SetActive(true);
    // Just OnEnable this time, as Awake runs once in a component's life.
    EXPECT_EQ(Take(), (Lines{"A.OnEnable", "B.OnEnable", "D.OnEnable"}));

    t.c2->SetActive(true);
    // This is C's first activation, so its delayed Awake comes now, ahead of OnEnable.
    EXPECT_EQ(Take(), (Lines{"C.Awake", "C.OnEnable"}));
}

// Switching off C1 reaches G below it but not P above it, so A is absent from every list here.
TEST_F(WorldTest, DeactivatingAMiddleObjectLeavesItsParentAlone) {
    Tree t = MakeTree(world, log);
    Take();
    t.c1->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"B.OnDisable", "D.OnDisable"}));
    // A child toggled while its parent is inactive hears nothing.
    t.g->SetActive(false);
    // G ends with its own flag on again, so it is included when C1 returns below.
    t.g->SetActive(true);
    EXPECT_EQ(Take(), Lines{});
    t.c1->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"B.OnEnable", "D.OnEnable"}));
}

// What counts is the state of the new parent: moving under an inactive object acts like a
// deactivation, moving back like an activation.
TEST_F(WorldTest, ReparentingAcrossActivityRunsTheHooks) {
    Tree t = MakeTree(world, log);
    Take();
    GameObject* off = world.CreateObject("Off");
    off->SetActive(false);
    // B and D were enabled and are now under an inactive ancestor, so both are disabled, parent
    // first.
    t.c1->SetParent(off);
    EXPECT_EQ(Take(), (Lines{"B.OnDisable", "D.OnDisable"}));
    t.c1->SetParent(t.p);
    EXPECT_EQ(Take(), (Lines{"B.OnEnable", "D.OnEnable"}));
    // The inactive child moves under an active parent: still inactive by itself.
    t.c2->SetParent(nullptr);
    // C2 has become a root, but its own flag is still off, so C remains unawoken.
    EXPECT_EQ(Take(), Lines{});
}

// A single action on the object or its component, with the hooks it must cause.
struct EnableStep {
    const char* what;
    std::function<void(GameObject*, Rec*)> act;
    Lines expected;
};

// OnEnable needs both flags, the component's own and the object's activity. A hook runs when the
// combination of the two changes, not on every setter call.
TEST_F(WorldTest, SetEnabledRunsOnEnableAndOnDisableOnlyWhileTheObjectIsActive) {
    GameObject* o = world.CreateObject("O");
    Rec* a = Add(o, "A");
    Take();
    // One script, step by step: each step's hooks.
    const std::vector<EnableStep> steps = {
        {"disable", [](GameObject*, Rec* c) { c->SetEnabled(false); }, {"A.OnDisable"}},
        {"disable again", [](GameObject*, Rec* c) { c->SetEnabled(false); }, {}},
        {"enable", [](GameObject*, Rec* c) { c->SetEnabled(true); }, {"A.OnEnable"}},
        {"deactivate the object", [](GameObject* g, Rec*) { g->SetActive(false); }, {"A.OnDisable"}},
        {"disable while inactive", [](GameObject*, Rec* c) { c->SetEnabled(false); }, {}},
        {"activate: disabled stays quiet", [](GameObject* g, Rec*) { g->SetActive(true); }, {}},
        {"enable while active", [](GameObject*, Rec* c) { c->SetEnabled(true); }, {"A.OnEnable"}},
    };
    // The steps build on each other, so their order is part of the test: "activate" is silent
    // because the step before it disabled the component.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(o, a);
        EXPECT_EQ(Take(), s.expected);
    }
    EXPECT_TRUE(a->isActiveAndEnabled());
}

// ---------------------------------------------------------------- Start and Update

TEST_F(WorldTest, StartRunsOnceBeforeTheFirstFixedUpdateOrUpdate) {
    GameObject* o = world.CreateObject("O");
    Add(o, "A");
    Take();
    // The first phase that reaches a component starts it. Here that is the fixed update, so
    // A.Start comes ahead of A.FixedUpdate and is not repeated in RunUpdate.
    world.RunFixedUpdate();
    world.RunUpdate(0.02f);
    world.RunLateUpdate(0.02f);
    world.RunUpdate(0.02f);
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.Update"}));

    GameObject* u = world.CreateObject("U");
    Add(u, "B");
    Take();
    // This time RunUpdate comes first, so it is the one that starts B.
    world.RunUpdate(0.02f);
    world.RunFixedUpdate();
    // B.Start stands directly before B's first update and after A.Update. Starting is done
    // component by component, not in a round of its own ahead of the updates.
    EXPECT_EQ(Take(), (Lines{"A.Update", "B.Start", "B.Update", "A.FixedUpdate", "B.FixedUpdate"}));
}

// Start is tied to the first phase a component really takes part in, so being switched off
// postpones it without losing it.
TEST_F(WorldTest, DisabledOrInactiveComponentsDoNotStartUntilTheyRun) {
    GameObject* o = world.CreateObject("O");
    Rec* a = Add(o, "A");
    a->SetEnabled(false);
    GameObject* i = world.CreateObject("I");
    i->SetActive(false);
    Add(i, "B");
    Take();
    Frame();
    // A whole frame passes without a line: A is disabled and B's object is inactive.
    EXPECT_EQ(Take(), Lines{});
    a->SetEnabled(true);
    i->SetActive(true);
    Take();
    Frame();
    // A starts and gets its fixed update before B starts, so a component cannot count on Start
    // having run on those after it.
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.FixedUpdate", "B.Start", "B.FixedUpdate", "A.Update", "B.Update",
                             "A.LateUpdate", "B.LateUpdate"}));
    // Off and on again: no second Start.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Take();
    world.RunUpdate(0.02f);
    // Switching off and on repeats OnDisable and OnEnable, which Take dropped above, but not
    // Start.
    EXPECT_EQ(Take(), (Lines{"A.Update", "B.Update"}));
}

// Growing the world from inside an update must not disturb the pass that is running; the newcomers
// wait for the next one.
TEST_F(WorldTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* o = world.CreateObject("O");
    Rec* a = Add(o, "A");
    bool added = false;
    a->onUpdate = [&](Rec& self) {
        // The action runs in every update, so without this guard each pass would add another B and
        // N.
        if (added) return;
        added = true;
        self.gameObject()->AddComponent<Rec>(log, "B");
        // Covers the second way of growing: a new object, and not just a new component on an
        // object already being visited.
        world.CreateObject("New")->AddComponent<Rec>(log, "N");
    };
    world.RunUpdate(0.02f);  // A starts here and adds B and N
    Take();
    world.RunUpdate(0.02f);
    // The second pass starts both newcomers. B comes before N because it sits on O, which was
    // created before New.
    EXPECT_EQ(Take(), (Lines{"A.Update", "B.Start", "B.Update", "N.Start", "N.Update"}));
}

// Shows the other side of the delay: waking is immediate, and just Start and the updates are put
// off.
TEST_F(WorldTest, ComponentAddedDuringUpdateIsAwokenAtOnceButUpdatedNextFrame) {
    GameObject* o = world.CreateObject("O");
    Rec* a = Add(o, "A");
    a->onUpdate = [&](Rec& self) {
        // Adds B while A is the only component, so repeated updates would not pile up more of
        // them.
        if (self.gameObject()->components().size() == 1) self.gameObject()->AddComponent<Rec>(log, "B");
    };
    Take();
    world.RunUpdate(0.02f);
    // B.Awake and B.OnEnable follow A.Update because they run inside the call to AddComponent.
    // There is no B.Start, although B sits behind A in the same pass.
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.Update", "B.Awake", "B.OnEnable"}));
}

// ---------------------------------------------------------------- destruction

TEST_F(WorldTest, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    GameObject* killer = world.CreateObject("Killer");
    GameObject* victim = world.CreateObject("Victim");
    GameObject* child = world.CreateObject("Child", victim);
    Add(victim, "V");
    Add(child, "C");
    Rec* k = Add(killer, "K");
    // A Ref turns false when its target is deleted, so it can be tested afterwards, when the raw
    // pointers may no longer be used.
    Ref<GameObject> victimRef(victim), childRef(child);
    bool stillThere = false;
    k->onUpdate = [&](Rec&) {
        // This marks the object; deletion and its hooks wait for FlushDestroyed. The lookup is
        // done right after it, still inside the hook, and the result is checked outside.
        world.Destroy(victim);
        // Until the end of the frame the object is still there to be found.
        stillThere = victimRef && world.Find("Victim") == victim && victim->IsDestroyPending();
    };
    world.RunUpdate(0.02f);
    EXPECT_TRUE(stillThere);
    EXPECT_TRUE(victimRef);
    Take();
    world.FlushDestroyed();
    // Victim comes before its child, and each component gets OnDisable directly followed by
    // OnDestroy. The child was never destroyed by name; it goes with its parent.
    EXPECT_EQ(Take(), (Lines{"V.OnDisable", "V.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.Find("Victim"), nullptr);
    // Only Killer remains as a root.
    EXPECT_EQ(world.ActiveScene().roots().size(), 1u);
}

// Between Destroy and the flush the object still exists but is already left out of the updates.
TEST_F(WorldTest, DestroyedObjectGetsNoMoreUpdates) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    Rec* ra = Add(a, "A");
    Add(b, "B");
    // Runs in both updates, so the second call meets an object that is already pending. As nothing
    // has been flushed, the pointer b is still good.
    ra->onUpdate = [&](Rec&) { world.Destroy(b); };
    world.RunUpdate(0.02f);
    world.RunLateUpdate(0.02f);
    Take();
    world.RunUpdate(0.02f);  // b is pending, not yet deleted
    EXPECT_EQ(Take(), (Lines{"A.Update"}));
}

// The hooks come in pairs: OnDestroy answers Awake, and OnDisable answers an OnEnable that is
// still in force. A component that was never awoken goes without a sound.
TEST_F(WorldTest, OnDestroyOnlyForComponentsThatWereAwoken) {
    struct Case {
        const char* what;
        std::function<GameObject*(World&, Lines&)> make;
        Lines onDestroy;
    };
    // The third and fourth cases had their OnDisable earlier, when object or component was
    // switched off. That line is dropped by Take, so OnDestroy alone is left.
    const std::vector<Case> cases = {
        {"active",
         [](World& w, Lines& l) {
             auto* o = w.CreateObject("O");
             o->AddComponent<Rec>(l, "A");
             return o;
         },
         {"A.OnDisable", "A.OnDestroy"}},
        {"never active",
         [](World& w, Lines& l) {
             auto* o = w.CreateObject("O");
             o->SetActive(false);
             o->AddComponent<Rec>(l, "A");
             return o;
         },
         {}},
        {"was active, now inactive",
         [](World& w, Lines& l) {
             auto* o = w.CreateObject("O");
             o->AddComponent<Rec>(l, "A");
             o->SetActive(false);
             return o;
         },
         {"A.OnDestroy"}},
        {"disabled but awoken",
         [](World& w, Lines& l) {
             auto* o = w.CreateObject("O");
             o->AddComponent<Rec>(l, "A")->SetEnabled(false);
             return o;
         },
         {"A.OnDestroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = c.make(world, log);
        Take();
        world.Destroy(o);
        // Destroy by itself runs no hook.
        EXPECT_EQ(Take(), Lines{});
        world.FlushDestroyed();
        EXPECT_EQ(Take(), c.onDestroy);
    }
}

// A chain: A's end destroys B, and B's end destroys C. Requests made while the flush is running
// have to be picked up by that same flush.
TEST_F(WorldTest, DestroyFromOnDestroyIsDoneInTheSameFlush) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    GameObject* c = world.CreateObject("C");
    Rec* ra = Add(a, "A");
    Rec* rb = Add(b, "B");
    Add(c, "C");
    ra->onDestroy = [&](Rec&) { world.Destroy(b); };
    // Does two things at once: passes the chain on to C and asks again for an object whose
    // destruction is under way.
    rb->onDestroy = [&](Rec& self) {
        world.Destroy(c);
        world.Destroy(self.gameObject());  // already going: ignored
    };
    Take();
    world.Destroy(a);
    // A single call clears all three. If late requests were left for the next frame, B and C would
    // be missing from the log and still be roots.
    world.FlushDestroyed();
    EXPECT_EQ(Take(),
              (Lines{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_TRUE(world.ActiveScene().roots().empty());
}

TEST_F(WorldTest, DestroyingAComponentRemovesItAtTheEndOfTheFrame) {
    GameObject* o = world.CreateObject("O");
    Rec* a = Add(o, "A");
    // A second component that must survive, so the count at the end is 1 and not 0.
    o->AddComponent<Other>();
    Ref<Component> ref(a);
    Take();
    world.Destroy(a);
    EXPECT_EQ(o->GetComponent<Rec>(), nullptr);  // no longer handed out
    EXPECT_TRUE(ref);
    world.RunUpdate(0.02f);
    // A pending component gets neither Start nor Update, although its object is alive and active.
    EXPECT_EQ(Take(), Lines{});
    world.FlushDestroyed();
    EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnDestroy"}));
    // The Ref to the component ends while its object lives on, so the two lifetimes are tracked
    // separately.
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->components().size(), 1u);
}

// Even without a flush or a scene change, components that were awoken get their closing hooks when
// the world itself is destroyed.
TEST_F(WorldTest, WorldGoingAwayRunsEveryDestroyHook) {
    // Declared outside the block so that it is still there when the world's destructor writes to
    // it and can be read afterwards.
    Lines l;
    {
        World w;
        w.CreateObject("A")->AddComponent<Rec>(l, "A");
        GameObject* k = w.CreateObject("K");
        k->AddComponent<Rec>(l, "K");
        // Moves K out of the active scene, so the test covers the persistent objects as well.
        w.DontDestroyOnLoad(k);
        // Drops the opening hooks. It is the last statement of the block, so what follows in the
        // log comes from the destructor.
        l.clear();
    }
    // The active scene is taken down first, the persistent objects after it.
    EXPECT_EQ(l, (Lines{"A.OnDisable", "A.OnDestroy", "K.OnDisable", "K.OnDestroy"}));
}

// ---------------------------------------------------------------- scenes

TEST_F(WorldTest, SceneLoadReplacesTheActiveSceneButKeepsPersistentObjects) {
    world.SetBuildList({"Menu", "Level"});
    std::vector<std::string> loaded;
    // Creates its object through the world without naming a scene. LevelRoot is later found in the
    // Level scene, so the new scene has to be active before the loader is called.
    world.SetSceneLoader([&](Scene& s) {
        loaded.push_back(s.name());
        world.CreateObject(s.name() + "Root")->AddComponent<Rec>(log, s.name());
        return true;
    });
    GameObject* old = world.CreateObject("Old");
    Add(old, "Old");
    GameObject* keep = world.CreateObject("Keep");
    GameObject* keepChild = world.CreateObject("KeepChild", keep);
    Add(keepChild, "Keep");
    world.DontDestroyOnLoad(keepChild);  // takes its root along
    Ref<GameObject> oldRef(old), keepRef(keep);
    Take();

    // Records the request and no more; Old lives on until the end of the frame.
    ASSERT_TRUE(world.LoadScene("Level"));
    EXPECT_EQ(world.PendingSceneLoad(), "Level");
    EXPECT_TRUE(oldRef);  // not before the end of the frame
    // Flushing alone does not change the scene. That is left to ProcessSceneLoad, which comes
    // after it in a frame.
    world.FlushDestroyed();
    EXPECT_TRUE(oldRef);
    world.ProcessSceneLoad();
    // The old scene is gone before the loader creates anything. The Keep component has no line at
    // all: it is neither disabled nor enabled again by the change.
    EXPECT_EQ(Take(), (Lines{"Old.OnDisable", "Old.OnDestroy", "Level.Awake", "Level.OnEnable"}));
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(keepRef);
    // The call was made on the child, but both it and its root moved, so it is found in the
    // persistent scene.
    EXPECT_EQ(keepChild->scene(), &world.PersistentScene());
    EXPECT_EQ(world.ActiveScene().name(), "Level");
    EXPECT_EQ(loaded, Lines{"Level"});
    ASSERT_EQ(world.ActiveScene().roots().size(), 1u);
    EXPECT_EQ(world.ActiveScene().roots()[0]->name(), "LevelRoot");
}

// A name not in the list is turned down at once, so the running scene is never put at risk by a
// load that cannot work.
TEST_F(WorldTest, LoadSceneOfANameOutsideTheBuildListIsRefused) {
    world.SetBuildList({"Menu"});
    GameObject* o = world.CreateObject("O");
    Ref<GameObject> ref(o);
    // The capture goes on recording while output to stderr is off, so the expected error can be
    // checked without cluttering the test output.
    LogCapture logs;
    Log::SetStderrEnabled(false);
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    // Switched back on straight after the call, because the setting is shared by the whole
    // process.
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Scene 'Nowhere' is not in the build list."));
    // An empty string means that no load is waiting.
    EXPECT_EQ(world.PendingSceneLoad(), "");
    Frame();
    EXPECT_TRUE(ref);
}

// ---------------------------------------------------------------- finding

TEST_F(WorldTest, FindWithTagSkipsInactiveObjectsAndLooksAtPersistentOnesFirst) {
    GameObject* hidden = world.CreateObject("Hidden");
    hidden->SetTag("Player");
    // Inactive through its own flag; UnderOff below is active by itself but inactive through its
    // parent. Both must be passed over.
    hidden->SetActive(false);
    GameObject* parentOff = world.CreateObject("ParentOff");
    parentOff->SetActive(false);
    GameObject* underOff = world.CreateObject("UnderOff", parentOff);
    underOff->SetTag("Player");
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);

    GameObject* live = world.CreateObject("Live");
    live->SetTag("Player");
    GameObject* kept = world.CreateObject("Kept");
    kept->SetTag("Player");
    world.DontDestroyOnLoad(kept);
    // Kept was created after Live, so creation order would give Live. Kept wins because persistent
    // objects are searched first.
    EXPECT_EQ(world.FindWithTag("Player"), kept);
    EXPECT_EQ(world.FindObjectsWithTag("Player"), (std::vector<GameObject*>{kept, live}));
    EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
    parentOff->SetActive(true);
    // With the parent on, UnderOff appears between the other two: the active scene is searched in
    // root order, and ParentOff was created before Live. Hidden stays out.
    EXPECT_EQ(world.FindObjectsWithTag("Player"), (std::vector<GameObject*>{kept, underOff, live}));
}

TEST_F(WorldTest, FindByPathWalksDown) {
    GameObject* root = world.CreateObject("Tank");
    GameObject* turret = world.CreateObject("Turret", root);
    GameObject* barrel = world.CreateObject("Barrel", turret);
    EXPECT_EQ(root->Find("Turret"), turret);
    EXPECT_EQ(root->Find("Turret/Barrel"), barrel);
    // Each part of a path matches a direct child. Barrel lies two levels down, so its name alone
    // finds nothing.
    EXPECT_EQ(root->Find("Barrel"), nullptr);
    // The slash leaves an empty last part, which matches no child; it is not ignored. An empty
    // path fails likewise and does not return the object itself.
    EXPECT_EQ(root->Find("Turret/"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
}

// Components looked up by type: this object first, then the children depth first.
class Marker : public Component {
public:
    // The id tells the markers apart, so an expected order can be written as a list of numbers.
    explicit Marker(int id) : id(id) {}
    int id;
};
// Derived from Marker, to show that a search for the base type finds it as well.
class SubMarker : public Marker {
public:
    using Marker::Marker;
};

TEST_F(WorldTest, GetComponentInChildrenIsDepthFirstInComponentOrder) {
    // R
    // ├─ A {1, 2}
    // │  └─ A1 {3}
    // ├─ B (inactive) {4}
    // └─ C {Sub 5}
    GameObject* r = world.CreateObject("R");
    GameObject* a = world.CreateObject("A", r);
    a->AddComponent<Marker>(1);
    a->AddComponent<Marker>(2);
    world.CreateObject("A1", a)->AddComponent<Marker>(3);
    GameObject* b = world.CreateObject("B", r);
    b->AddComponent<Marker>(4);
    b->SetActive(false);
    world.CreateObject("C", r)->AddComponent<SubMarker>(5);

    auto ids = [](const std::vector<Marker*>& ms) {
        std::vector<int> out;
        for (auto* m : ms) out.push_back(m->id);
        return out;
    };
    // GetComponent looks at the object alone, and R has no marker of its own.
    EXPECT_EQ(r->GetComponent<Marker>(), nullptr);
    ASSERT_NE(r->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(r->GetComponentInChildren<Marker>()->id, 1);
    // A's two markers come in component order, then its child's, before the search moves on to the
    // next child of R. Number 4 is missing because B is inactive, and 5 is found through its base
    // class.
    EXPECT_EQ(ids(r->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(ids(r->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r->GetComponentInChildren<SubMarker>()->id, 5);
    // The inactive rule covers the starting object too: B holds a marker itself, yet passing true
    // is needed to see it.
    EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Marker>(true)->id, 4);
    // The search upwards begins at the object itself, so A1 finds its own 3 and not the 1 on its
    // parent.
    EXPECT_EQ(a->children()[0]->GetComponentInParent<Marker>()->id, 3);
    // Neither B nor R above it has a SubMarker; the one on C is a sibling's and lies outside the
    // way up.
    EXPECT_EQ(b->GetComponentInParent<SubMarker>(), nullptr);
}

TEST_F(WorldTest, ChildrenKeepTheirOrderAndReparentedOnesGoLast) {
    GameObject* r = world.CreateObject("R");
    GameObject* a = world.CreateObject("A", r);
    GameObject* b = world.CreateObject("B", r);
    GameObject* c = world.CreateObject("C", r);
    EXPECT_EQ(r->children(), (std::vector<GameObject*>{a, b, c}));
    a->SetParent(nullptr);
    // Coming back counts as a new arrival: A does not regain its old first place.
    a->SetParent(r);
    EXPECT_EQ(r->children(), (std::vector<GameObject*>{b, c, a}));
    EXPECT_EQ(r->GetChild(2), a);
    // An index past the end gives null.
    EXPECT_EQ(r->GetChild(3), nullptr);
    // A cycle is refused.
    r->SetParent(c);
    // The call would have put R under its own child, so both links must be exactly as before.
    EXPECT_EQ(r->parent(), nullptr);
    EXPECT_EQ(c->parent(), r);
    std::vector<std::string> order;
    world.ForEachObject([&](GameObject* o) { order.push_back(o->name()); });
    // The visit goes depth first and follows the current child order, so A is last here as well.
    EXPECT_EQ(order, (Lines{"R", "B", "C", "A"}));
}

// ---------------------------------------------------------------- transforms

void ExpectNear(Vec2 actual, Vec2 expected) {
    // A tolerance is needed because the sine and cosine of a quarter turn are not exact in floats,
    // so a 0 may come out as a tiny number.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The local placement of one object, with the rotation in degrees, counterclockwise.
struct Frame2 {
    Vec2 position;
    float rotation;
    Vec2 scale;
};

struct TransformCase {
    const char* what;
    Frame2 parent, child, grandchild;
    // Expected positions in the world, while the three placements above are each relative to their
    // parent.
    Vec2 childWorld, grandchildWorld;
    float grandchildRotation;
};

TEST_F(WorldTest, WorldTransformsFollowRotatedAndScaledParents) {
    // For the last case, the child's (1, 1) is stretched by (2, 3) to (2, 3), turned by 90 degrees
    // to (-3, 2) and moved by (5, 0) to (2, 2). The grandchild is (1, 2) in the parent's space:
    // (2, 6), then (-6, 2), then (-1, 2). Scale, turn and move must apply in that order.
    const std::vector<TransformCase> cases = {
        {"identity", {{0, 0}, 0, {1, 1}}, {{1, 2}, 0, {1, 1}}, {{3, 4}, 0, {1, 1}}, {1, 2}, {4, 6}, 0},
        {"translated parent", {{10, -5}, 0, {1, 1}}, {{1, 0}, 0, {1, 1}}, {{0, 1}, 0, {1, 1}}, {11, -5}, {11, -4}, 0},
        {"parent turned a quarter", {{0, 0}, 90, {1, 1}}, {{1, 0}, 0, {1, 1}}, {{1, 0}, 0, {1, 1}}, {0, 1}, {0, 2}, 90},
        {"rotations add up", {{0, 0}, 90, {1, 1}}, {{1, 0}, 90, {1, 1}}, {{1, 0}, -45, {1, 1}}, {0, 1}, {-1, 1}, 135},
        {"uniform scale", {{1, 1}, 0, {2, 2}}, {{1, 1}, 0, {1, 1}}, {{1, 0}, 0, {1, 1}}, {3, 3}, {5, 3}, 0},
        {"non-uniform parent scale", {{0, 0}, 0, {2, 1}}, {{1, 1}, 0, {1, 1}}, {{1, 1}, 0, {1, 1}}, {2, 1}, {4, 2}, 0},
        // The child's own turn comes before the parent's stretch: the grandchild, one step
        // along the child's x axis (the parent's y axis), is not stretched.
        {"non-uniform scale above a turned child",
         {{0, 0}, 0, {2, 1}},
         {{0, 0}, 90, {1, 1}},
         {{1, 0}, 0, {1, 1}},
         {0, 0},
         {0, 1},
         90},
        {"turned and stretched parent",
         {{5, 0}, 90, {2, 3}},
         {{1, 1}, 0, {1, 1}},
         {{0, 1}, 0, {1, 1}},
         {2, 2},
         {-1, 2},
         90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* p = world.CreateObject("P");
        GameObject* ch = world.CreateObject("C", p);
        GameObject* g = world.CreateObject("G", ch);
        // Sets all nine values before anything is read, from the parent down to the grandchild.
        for (auto [o, f] : {std::pair{p, c.parent}, std::pair{ch, c.child}, std::pair{g, c.grandchild}}) {
            o->SetLocalPosition(f.position);
            o->SetLocalRotation(f.rotation);
            o->SetLocalScale(f.scale);
        }
        ExpectNear(ch->position(), c.childWorld);
        ExpectNear(g->position(), c.grandchildWorld);
        // Rotations simply add up along the chain: 90 + 90 - 45 gives the 135 of the fourth case.
        EXPECT_NEAR(g->rotation(), c.grandchildRotation, 1e-4f);
        // Setting the world position back gives the same local one.
        Vec2 local = g->localPosition();
        // The expected world position goes in and the old local one must come out, which checks
        // the inverse through both ancestors.
        g->SetPosition(c.grandchildWorld);
        ExpectNear(g->localPosition(), local);
        Vec2 somewhere{3.5f, -2.25f};
        // There and back has to return the same point. That works here because no scale in the
        // table is zero.
        ExpectNear(g->TransformPoint(g->InverseTransformPoint(somewhere)), somewhere);
        // The whole map at once (drawing) puts points where TransformPoint does.
        Vec2 origin, ex, ey;
        // Yields the world position of the local origin and the images of the two unit axes. In
        // the uniform scale case these are (5, 3), (2, 0) and (0, 2), so the local point (1, 0)
        // lands on (7, 3).
        g->LocalToWorld(origin, ex, ey);
        for (Vec2 q : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, somewhere})
            ExpectNear(origin + ex * q.x + ey * q.y, g->TransformPoint(q));
        // Destroying the root takes the child and grandchild with it, so each case starts without
        // leftovers.
        world.Destroy(p);
        world.FlushDestroyed();
    }
}

// Runs the same move twice, once keeping the object where it is in the world and once keeping its
// local numbers, and then takes it out of the parent again.
TEST_F(WorldTest, SetParentKeepsWorldValuesOrLocalOnes) {
    for (bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "world position stays" : "local values kept");
        GameObject* parent = world.CreateObject("Parent");
        parent->SetLocalPosition({10, 0});
        parent->SetLocalRotation(90);
        parent->SetLocalScale({2, 2});
        GameObject* o = world.CreateObject("O");
        o->SetLocalPosition({1, 2});
        o->SetLocalRotation(30);
        o->SetLocalScale({3, 1});
        // When the world values stay, new local ones are worked out. (1, 2) less (10, 0) is (-9,
        // 2), turned back (2, 9), halved (1, 4.5); the rotation becomes 30 - 90 = -60 and the
        // scale (1.5, 0.5).
        o->SetParent(parent, stays);
        if (stays) {
            ExpectNear(o->position(), {1, 2});
            EXPECT_NEAR(o->rotation(), 30, 1e-4f);
            // The parent's scale is the same on both axes, so the object's world scale can be kept
            // exactly despite the turn between them.
            ExpectNear(o->lossyScale(), {3, 1});
        } else {
            ExpectNear(o->localPosition(), {1, 2});
            EXPECT_NEAR(o->localRotation(), 30, 1e-4f);
            ExpectNear(o->localScale(), {3, 1});
            ExpectNear(o->position(), {6, 2});  // (1, 2) doubled and turned: (-4, 2), then moved by 10
        }
        // And back out to the root.
        Vec2 world0 = o->position();
        o->SetParent(nullptr, true);
        ExpectNear(o->position(), world0);
        world.Destroy(parent);
        // After the move out, the object is a root of its own and would not go with the parent, so
        // it is destroyed separately.
        world.Destroy(o);
        world.FlushDestroyed();
    }
}

}  // namespace
}  // namespace engine
