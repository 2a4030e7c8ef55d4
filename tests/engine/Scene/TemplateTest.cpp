// Templates with a local world, registry and library: binding, nesting, placement, scene
// files, and every kind of authoring mistake turning into a clear error instead of a crash.
#include "engine/Scene/Template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Scene/World.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Registry factories take no arguments, so the components log into this.
Lines g_log;

// The explicit numbers matter because template files give an enumeration by number: "team": 2 in
// kTank binds to Green, while the text "Blue" is rejected.
enum class Team { Red = 0, Blue = 1, Green = 2 };

// Besides logging its hooks, this component is the target of Hull's component reference, so a path
// to an object without a Gun can be told apart from a path to no object at all.
class Gun : public Component {
public:
    float rate = 1.f;
    // Written in a file as a path that starts at the root of the template holding the component,
    // not at the gun's own object. In kTank the Gun sits on Turret, yet its muzzle is
    // "Turret/Barrel".
    Ref<GameObject> muzzle;
    // Ties the key used under "fields" in a file to the member it fills. A key with no entry here
    // makes the whole template fail with "no field '...'".
    static void Describe(TypeBuilder<Gun>& t) {
        t.Field("rate", &Gun::rate);
        t.Field("muzzle", &Gun::muzzle);
    }

protected:
    void Awake() override { g_log.push_back(gameObject()->name() + ".Gun.Awake"); }
    void OnEnable() override { g_log.push_back(gameObject()->name() + ".Gun.OnEnable"); }
};

// Carries one member of each kind the tests bind: whole number, fraction, flag, text, enumeration,
// vector, colour, list, object reference, component reference and template reference. The defaults
// matter too: a template that omits armor logs "armor=0" in Awake.
class Hull : public Component {
public:
    int armor = 0;
    float speed = 0.f;
    bool boss = false;
    std::string label;
    Team team = Team::Red;
    Vec2 offset;
    Color tint;
    std::vector<int> waves;
    Ref<GameObject> turret;
    Ref<Gun> gun;
    TemplateRef bullet;
    // The key strings must match the ones in the templates below exactly; the "armour" case relies
    // on a near miss being an error.
    static void Describe(TypeBuilder<Hull>& t) {
        t.Field("armor", &Hull::armor)
            .Field("speed", &Hull::speed)
            .Field("boss", &Hull::boss)
            .Field("label", &Hull::label)
            .Field("team", &Hull::team)
            .Field("offset", &Hull::offset)
            .Field("tint", &Hull::tint)
            .Field("waves", &Hull::waves)
            .Field("turret", &Hull::turret)
            .Field("gun", &Hull::gun)
            .Field("bullet", &Hull::bullet);
    }

protected:
    // Fields are bound before the first hook.
    void Awake() override { g_log.push_back(gameObject()->name() + ".Hull.Awake armor=" + std::to_string(armor)); }
    // Logged separately from Awake, so that a component that was awoken but not enabled would show
    // up as a single line.
    void OnEnable() override { g_log.push_back(gameObject()->name() + ".Hull.OnEnable"); }
};

// Registers without a Describe, so it is usable in a template but has no bindable fields. It also
// writes nothing to the log, which keeps it out of the expected hook lists.
class Plain : public Component {};

// GoogleTest builds a new fixture for each test, so world, registry and library start out empty
// every time. g_log is the exception: it is global and has to be cleared by hand.
class TemplateTest : public ::testing::Test {
protected:
    // The library is built before the types are registered, so it has to look them up in this same
    // registry later, when a template is loaded.
    TemplateTest() : lib(registry, world) {
        registry.Register<Hull>("Hull");
        registry.Register<Gun>("Gun");
        registry.Register<Plain>("Plain");
        g_log.clear();
        // Most cases here log errors on purpose; LogCapture still reads them.
        Log::SetStderrEnabled(false);
    }
    // The switch is global to the process, so leaving it off would silence the tests that run
    // afterwards.
    ~TemplateTest() override { Log::SetStderrEnabled(true); }
    // No file is written. The third argument is just the source name that error messages carry,
    // for example "Bad.json" for the template "Bad".
    void Add(const std::string& name, const std::string& text) { lib.AddFromText(name, text, name + ".json"); }
    // Counts by visiting, since the tests want the number of objects at every depth and not just
    // the number of roots.
    size_t ObjectCount() {
        size_t n = 0;
        world.ForEachObject([&](GameObject*) { ++n; });
        return n;
    }

    // Keep world and registry above lib: members are constructed in this order and destroyed in
    // reverse, so the library is made after, and goes before, the two objects it was given.
    World world;
    ComponentRegistry registry;
    TemplateLibrary lib;
};

// The root has no "name" on purpose, so the template's own name is used. The file also mixes both
// states: Plain is disabled as a component, Spare is inactive as an object. The tint has eight hex
// digits, two per channel in the order red, green, blue, alpha.
const char* kTank = R"({
  "version": 1,
  "tag": "Enemy",
  "layer": 4,
  "position": [1, 2],
  "rotation": 30,
  "scale": [2, 2],
  "components": [{
    "type": "Hull",
    "fields": {
      "armor": 5, "speed": 2.5, "boss": true, "label": "Heavy", "team": 2,
      "offset": [0.5, -1], "tint": "#ff800080", "waves": [3, 1, 2],
      "turret": "Turret", "gun": "Turret", "bullet": "Bullet"
    }
  }, { "type": "Plain", "enabled": false }],
  "children": [
    { "name": "Turret", "position": [0, 1],
      "components": [{ "type": "Gun", "fields": { "rate": 4, "muzzle": "Turret/Barrel" } }],
      "children": [{ "name": "Barrel", "position": [0, 2] }] },
    { "name": "Spare", "active": false, "components": [{ "type": "Gun" }] }
  ]
})";

// Any test that loads kTank must add this as well: the tank's "bullet" field names it, and a
// reference to an unknown template makes the referring template fail.
const char* kBullet = R"({ "name": "Bullet", "tag": "Bullet", "components": [{ "type": "Plain" }] })";

// Follows one template from text to live objects, in two stages: first the check, which must leave
// the world alone, then the instance with its values, references and hooks.
TEST_F(TemplateTest, GoodTemplateInstantiatesWithFieldsBoundAndHooksRun) {
    Add("Tank", kTank);
    Add("Bullet", kBullet);
    // Tank was added before Bullet although it refers to it. That works because the names are
    // resolved when a template is loaded and not when its text is added.
    const Template* t = lib.TryLoad("Tank");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Tank");
    EXPECT_TRUE(g_log.empty());  // checking a template runs no hooks
    // The check must not leave trial objects behind in the world either.
    EXPECT_EQ(ObjectCount(), 0u);

    GameObject* tank = lib.Instantiate("Tank");
    ASSERT_NE(tank, nullptr);
    // Hull logs armor=5, so its fields were filled before Awake. The root comes before its child,
    // and each component gets both hooks before the next one has its turn. Spare's Gun is missing
    // because its object is inactive.
    EXPECT_EQ(g_log,
              (Lines{"Tank.Hull.Awake armor=5", "Tank.Hull.OnEnable", "Turret.Gun.Awake", "Turret.Gun.OnEnable"}));
    EXPECT_EQ(tank->name(), "Tank");  // named after the template when the file gives no name
    EXPECT_EQ(tank->tag(), "Enemy");
    EXPECT_EQ(tank->layer(), 4);
    EXPECT_EQ(tank->localPosition(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(tank->localRotation(), 30.f);
    EXPECT_EQ(tank->localScale(), (Vec2{2, 2}));
    // Without a parent argument the new tree becomes part of the active scene.
    EXPECT_EQ(tank->scene(), &world.ActiveScene());

    auto* hull = tank->GetComponent<Hull>();
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->TypeName(), "Hull");
    EXPECT_EQ(hull->armor, 5);
    EXPECT_FLOAT_EQ(hull->speed, 2.5f);
    EXPECT_TRUE(hull->boss);
    EXPECT_EQ(hull->label, "Heavy");
    // The file says 2, which is the value of Green.
    EXPECT_EQ(hull->team, Team::Green);
    EXPECT_EQ(hull->offset, (Vec2{0.5f, -1.f}));
    EXPECT_FLOAT_EQ(hull->tint.r, 1.f);
    // The second pair of digits in ff800080 is 80, which is 128 of 255 or about 0.502. The
    // comparison is a near one because the division is not exact in a float.
    EXPECT_NEAR(hull->tint.g, 128.f / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(hull->tint.b, 0.f);
    EXPECT_NEAR(hull->tint.a, 128.f / 255.f, 1e-6f);
    // The list keeps the order of the file; nothing is sorted or dropped.
    EXPECT_EQ(hull->waves, (std::vector<int>{3, 1, 2}));
    GameObject* turret = tank->Find("Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(hull->turret.Get(), turret);
    // The file gives the path of an object; for a component reference the binder then takes the
    // matching component on that object.
    EXPECT_EQ(hull->gun.Get(), turret->GetComponent<Gun>());
    ASSERT_TRUE(hull->bullet);
    EXPECT_EQ(hull->bullet.name, "Bullet");
    // The reference holds the very template the library hands out for that name, not a second copy
    // of it, so the pointers can be compared.
    EXPECT_EQ(hull->bullet.target, lib.TryLoad("Bullet"));
    EXPECT_FLOAT_EQ(turret->GetComponent<Gun>()->rate, 4.f);
    // Both paths start at the tank's root, which is why the Gun on Turret reaches its own child
    // through "Turret/Barrel".
    EXPECT_EQ(turret->GetComponent<Gun>()->muzzle.Get(), tank->Find("Turret/Barrel"));

    // The disabled component and the inactive child were not enabled / awoken.
    auto* plain = tank->GetComponent<Plain>();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->enabled());
    // Find also returns inactive objects, otherwise Spare could not be reached to switch it on.
    GameObject* spare = tank->Find("Spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->activeSelf());
    g_log.clear();
    // The hooks held back at creation run now, Awake first. The log was cleared just before, so
    // these two lines come from this call alone.
    spare->SetActive(true);
    EXPECT_EQ(g_log, (Lines{"Spare.Gun.Awake", "Spare.Gun.OnEnable"}));

    // Every instance is its own tree.
    GameObject* second = lib.Instantiate("Tank");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, tank);
    // The paths are resolved anew for each instance. A reference copied from the first tank would
    // point at the first tank's Turret and fail here.
    EXPECT_EQ(second->GetComponent<Hull>()->turret.Get(), second->Find("Turret"));
}

// The parent is moved, turned and scaled at once, so mixing up world and local values would change
// every number checked below.
TEST_F(TemplateTest, InstantiateUnderAParentSetsTheWorldPlacement) {
    Add("Tank", kTank);
    Add("Bullet", kBullet);
    GameObject* parent = world.CreateObject("Parent");
    parent->SetLocalPosition({10, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2});

    // Position and rotation are world values, so they are converted for the parent. (3, 4) less
    // (10, 0) is (-7, 4), turned back by 90 degrees (4, 7), halved (2, 3.5). The local rotation
    // becomes 45 - 90 = -45.
    GameObject* tank = lib.Instantiate("Tank", parent, Vec2{3, 4}, 45.f);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->parent(), parent);
    EXPECT_NEAR(tank->position().x, 3.f, 1e-4f);
    EXPECT_NEAR(tank->position().y, 4.f, 1e-4f);
    EXPECT_NEAR(tank->rotation(), 45.f, 1e-4f);

    // Without a placement the template's own local values stand.
    GameObject* plain = lib.Instantiate("Tank", parent);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->localPosition(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(plain->localRotation(), 30.f);

    // Under an inactive parent nothing runs until it turns active.
    GameObject* off = world.CreateObject("Off");
    off->SetActive(false);
    g_log.clear();
    // The call still succeeds and returns the object; it is the hooks that wait, not the building.
    ASSERT_NE(lib.Instantiate("Tank", off), nullptr);
    EXPECT_TRUE(g_log.empty());
    off->SetActive(true);
    // Two hooks for Hull and two for the Gun on Turret. Spare is inactive by itself, so its Gun
    // stays quiet even now.
    EXPECT_EQ(g_log.size(), 4u);
}

// Three instances of one template under one root: the first two override different keys, the third
// overrides nothing and shows the template's own values.
TEST_F(TemplateTest, NestedTemplateInstancesTakeTheirOverrides) {
    // "Tip" is looked up from Shell's own root, so the same text works wherever an instance of
    // Shell is placed.
    Add("Shell", R"({
      "tag": "Bullet", "position": [5, 5],
      "components": [{ "type": "Gun", "fields": { "muzzle": "Tip" } }],
      "children": [{ "name": "Tip" }]
    })");
    // The paths "Left/Tip" and "Right" use the names given to the instances here, not the name
    // Shell, so they can be resolved only after the children exist and carry their overridden
    // names.
    Add("Launcher", R"({
      "components": [{ "type": "Hull", "fields": { "turret": "Left/Tip", "gun": "Right" } }],
      "children": [
        { "template": "Shell", "name": "Left", "position": [-1, 0], "rotation": 90, "tag": "Left", "layer": 2 },
        { "template": "Shell", "name": "Right", "active": false, "scale": [3, 3] },
        { "template": "Shell" }
      ]
    })");
    GameObject* l = lib.Instantiate("Launcher");
    ASSERT_NE(l, nullptr);
    // An assertion rather than an expectation, because GetChild returns null for an index past the
    // end and the lines below use the results directly.
    ASSERT_EQ(l->childCount(), 3u);
    GameObject* left = l->GetChild(0);
    GameObject* right = l->GetChild(1);
    GameObject* third = l->GetChild(2);
    EXPECT_EQ(left->name(), "Left");
    EXPECT_EQ(left->tag(), "Left");
    EXPECT_EQ(left->layer(), 2);
    EXPECT_EQ(left->localPosition(), (Vec2{-1, 0}));
    EXPECT_FLOAT_EQ(left->localRotation(), 90.f);
    EXPECT_EQ(right->name(), "Right");
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(right->localScale(), (Vec2{3, 3}));
    // An override replaces just the keys it lists. Right gives a scale but no position, so Shell's
    // (5, 5) stays.
    EXPECT_EQ(right->localPosition(), (Vec2{5, 5}));  // not overridden
    EXPECT_EQ(third->name(), "Shell");
    EXPECT_EQ(third->tag(), "Bullet");

    // References inside an instance point into that instance; the outer template can reach
    // into it by path.
    EXPECT_EQ(left->GetComponent<Gun>()->muzzle.Get(), left->Find("Tip"));
    // Each of the three instances has an object named Tip, so a reference resolved in the wrong
    // instance would be caught by this comparison.
    EXPECT_EQ(third->GetComponent<Gun>()->muzzle.Get(), third->Find("Tip"));
    auto* hull = l->GetComponent<Hull>();
    EXPECT_EQ(hull->turret.Get(), left->Find("Tip"));
    EXPECT_EQ(hull->gun.Get(), right->GetComponent<Gun>());
    // Right's Gun is absent although Shell is active by itself: the "active" override has to apply
    // before any hook runs. No armor was given, so Hull logs its default of 0.
    EXPECT_EQ(g_log, (Lines{"Launcher.Hull.Awake armor=0", "Launcher.Hull.OnEnable", "Left.Gun.Awake",
                            "Left.Gun.OnEnable", "Shell.Gun.Awake", "Shell.Gun.OnEnable"}));
}

// Loading has to end even though following the names leads back to the start, and each reference
// must still arrive with its target filled in.
TEST_F(TemplateTest, TemplatesMayReferToEachOtherAndToThemselves) {
    // A reference is not containment: a splitting enemy spawns copies of itself, a pickup
    // names the tank that drops it and the tank names the pickup.
    Add("Splitter", R"({ "components": [{ "type": "Hull", "fields": { "bullet": "Splitter" } }] })");
    // Carrier does not exist yet at this point; adding the text does not look the name up.
    Add("Drop", R"({ "components": [{ "type": "Hull", "fields": { "bullet": "Carrier" } }] })");
    Add("Carrier", R"({ "components": [{ "type": "Hull", "fields": { "bullet": "Drop" } }] })");
    for (const char* name : {"Splitter", "Carrier", "Drop"}) {
        SCOPED_TRACE(name);
        // Made anew in each pass, so a failure prints the last message for this template and not
        // one left from the template before.
        LogCapture logs;
        GameObject* o = lib.Instantiate(name);
        // The check for an empty list is needed because back() on an empty vector is undefined.
        ASSERT_NE(o, nullptr) << (logs.Lines().empty() ? "" : logs.Lines().back().text);
        const TemplateRef& ref = o->GetComponent<Hull>()->bullet;
        ASSERT_TRUE(ref);
        // For Splitter the target is the template the object was itself made from.
        EXPECT_EQ(ref.target, lib.TryLoad(ref.name));
    }
}

// One authoring mistake, with the texts needed to produce it and the pieces its error message has
// to contain.
struct BadCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> templates;  // the first one is instantiated
    // Each piece is searched for on its own, so the rest of the wording may change without
    // touching the table.
    std::vector<std::string> expected;                           // parts of the message
};

// Puts every mistake through the three ways in: Load throws, Instantiate logs and returns null,
// TryLoad returns null. None of them may leave an object or run a hook.
TEST_F(TemplateTest, AuthoringMistakesAreContentErrorsNamingFileAndPlace) {
    // Places are paths with indices from zero: in the fraction case Hull is the second component,
    // hence components[1].fields.armor. When the fault lies in another template, the message names
    // both ends. For Bad containing Inner containing Bad, it carries children[0].template with
    // Bad.json and children[0].children[0].template with Inner.json.
    const std::vector<BadCase> cases = {
        {"unknown component",
         {{"Bad", R"({ "children": [{ "name": "A", "components": [{ "type": "Hul" }] }] })"}},
         {"Bad.json", "children[0].components[0].type", "unknown component 'Hul'"}},
        {"unknown field",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "armour": 1 } }] })"}},
         {"Bad.json", "components[0].fields.armour", "no field 'armour'"}},
        {"text for a whole number",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "armor": "five" } }] })"}},
         {"Bad.json", "components[0].fields.armor", "whole number"}},
        {"fraction for a whole number",
         {{"Bad", R"({ "components": [{ "type": "Plain" }, { "type": "Hull", "fields": { "armor": 1.5 } }] })"}},
         {"Bad.json", "components[1].fields.armor"}},
        {"text for a number",
         {{"Bad", R"({ "components": [{ "type": "Gun", "fields": { "rate": "fast" } }] })"}},
         {"Bad.json", "components[0].fields.rate"}},
        {"number for true/false",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "boss": 1 } }] })"}},
         {"Bad.json", "components[0].fields.boss"}},
        {"number for a text",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "label": 3 } }] })"}},
         {"Bad.json", "components[0].fields.label"}},
        {"name for an enumeration",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "team": "Blue" } }] })"}},
         {"Bad.json", "components[0].fields.team"}},
        {"short vector",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "offset": [1] } }] })"}},
         {"Bad.json", "components[0].fields.offset", "[x, y]"}},
        {"bad colour",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "tint": "#12345g" } }] })"}},
         {"Bad.json", "components[0].fields.tint", "colour"}},
        {"bad list item",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "waves": [1, "x", 3] } }] })"}},
         {"Bad.json", "components[0].fields.waves[1]"}},
        {"reference to a missing child",
         {{"Bad", R"({ "children": [{ "name": "Turret" }],
                       "components": [{ "type": "Hull", "fields": { "turret": "Turret/Barrel" } }] })"}},
         {"Bad.json", "components[0].fields.turret", "no object 'Turret/Barrel'"}},
        {"reference to an object without the component",
         {{"Bad", R"({ "children": [{ "name": "Turret" }],
                       "components": [{ "type": "Hull", "fields": { "gun": "Turret" } }] })"}},
         {"Bad.json", "components[0].fields.gun", "no such component"}},
        {"reference that is not a path",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "turret": 7 } }] })"}},
         {"Bad.json", "components[0].fields.turret"}},
        {"reference to an unknown template",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "bullet": "Ghost" } }] })"}},
         {"Bad.json", "components[0].fields.bullet", "Ghost"}},
        {"reference to a broken template",
         {{"Bad", R"({ "components": [{ "type": "Hull", "fields": { "bullet": "Broken" } }] })"},
          {"Broken", R"({ "components": [{ "type": "Nope" }] })"}},
         {"Bad.json", "components[0].fields.bullet", "Broken.json", "unknown component 'Nope'"}},
        {"instance of an unknown template",
         {{"Bad", R"({ "children": [{ "name": "A" }, { "template": "Ghost" }] })"}},
         {"Bad.json", "children[1].template", "Ghost"}},
        {"template containing itself",
         {{"Bad", R"({ "children": [{ "template": "Bad" }] })"}},
         {"Bad.json", "children[0]", "contains itself"}},
        {"templates containing each other",
         {{"Bad", R"({ "children": [{ "template": "Inner" }] })"},
          {"Inner", R"({ "children": [{ "name": "X", "children": [{ "template": "Bad" }] }] })"}},
         {"Bad.json", "children[0].template", "Inner.json", "children[0].children[0].template", "contains itself"}},
        {"invalid JSON", {{"Bad", R"({ "name": "Tank", )"}}, {"Bad.json", "not valid JSON"}},
        {"not an object", {{"Bad", "[1, 2]"}}, {"Bad.json", "JSON object"}},
        {"unknown node key",
         {{"Bad", R"({ "children": [{ "name": "A", "colour": "red" }] })"}},
         {"Bad.json", "children[0].colour", "unknown key"}},
        {"unknown component key",
         {{"Bad", R"({ "components": [{ "type": "Gun", "enable": false }] })"}},
         {"Bad.json", "components[0].enable", "unknown key"}},
        {"component without a type",
         {{"Bad", R"({ "components": [{ "fields": {} }] })"}},
         {"Bad.json", "components[0]", "type"}},
        {"wrong type of a node key",
         {{"Bad", R"({ "children": [{ "position": [1, "2"] }] })"}},
         {"Bad.json", "children[0].position"}},
        {"child that is not an object", {{"Bad", R"({ "children": [{}, 3] })"}}, {"Bad.json", "children[1]"}},
        {"root made from another template", {{"Bad", R"({ "template": "Other" })"}}, {"Bad.json", "template"}},
        {"instance that adds components",
         {{"Bad", R"({ "children": [{ "template": "Plain", "components": [{ "type": "Gun" }] }] })"},
          {"Plain", R"({})"}},
         {"Bad.json", "children[0]", "cannot add components"}},
        {"unknown version", {{"Bad", R"({ "version": 2 })"}}, {"Bad.json", "version"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nearly every case calls its template "Bad", so each gets its own world and library; just
        // the registry with the component types is shared.
        World w;
        TemplateLibrary l(registry, w);
        // All texts go in before anything is loaded, so that "Bad" can find the helper templates
        // listed after it.
        for (auto& [name, text] : c.templates) l.AddFromText(name, text, name + ".json");
        const std::string& name = c.templates[0].first;

        std::string message;
        try {
            l.Load(name);
            // Reached when the mistake was accepted. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            message = e.what();
        }
        for (const auto& part : c.expected)
            EXPECT_NE(message.find(part), std::string::npos) << message << "\n  lacks " << part;

        // Starts after Load has thrown, so the count below covers Instantiate alone. Exactly one
        // line is expected, even when the fault sits in a nested template.
        LogCapture logs;
        g_log.clear();
        EXPECT_EQ(l.Instantiate(name), nullptr);
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_EQ(logs.Lines()[0].level, LogLevel::Error);
        // The logged text is the same as the exception's, so the checks on the message parts hold
        // for both ways in.
        EXPECT_EQ(logs.Lines()[0].text, message);
        EXPECT_EQ(l.TryLoad(name), nullptr);
        EXPECT_TRUE(g_log.empty());
        // The world is looked at directly, as a half-built tree could remain without having run
        // any hook.
        EXPECT_TRUE(w.ActiveScene().roots().empty());
    }
}

// The caller chooses how a missing template is reported: Instantiate turns it into a log line and
// a null, Load lets the ContentError through.
TEST_F(TemplateTest, UnknownTemplateNameIsLoggedNotThrown) {
    LogCapture logs;
    EXPECT_FALSE(lib.Has("Nothing"));
    EXPECT_EQ(lib.Instantiate("Nothing"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "No template named 'Nothing'."));
    EXPECT_THROW(lib.Load("Nothing"), ContentError);
}

// Adding a text under a known name has to drop the outcome of the earlier check too. If the
// failure of the first text were remembered, Instantiate would still return null after the good
// text arrived.
TEST_F(TemplateTest, FixingATemplateTextReplacesTheBrokenOne) {
    Add("T", R"({ "components": [{ "type": "Hull", "fields": { "armor": "x" } }] })");
    EXPECT_EQ(lib.TryLoad("T"), nullptr);
    Add("T", R"({ "components": [{ "type": "Hull", "fields": { "armor": 3 } }] })");
    GameObject* o = lib.Instantiate("T");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Hull>()->armor, 3);
}

// ---------------------------------------------------------------- scene files

class TemplateSceneTest : public TemplateTest {
protected:
    // The directory carries the name of the running test, so two scene tests do not write to the
    // same place. GoogleTest sets the current test before it constructs the fixture, so the name
    // is available here.
    TemplateSceneTest() {
        dir = std::filesystem::temp_directory_path() /
              ("ironbrick_scene_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left; for a path that does not exist,
        // remove_all simply removes nothing.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TemplateSceneTest() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. Writing the same name again replaces the old content.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir / (name + ".json");
        std::ofstream(p) << text;
        return p;
    }
    std::filesystem::path dir;
};

// Covers the two kinds of entry in an object list, plain nodes and template instances, mixed in
// one file.
TEST_F(TemplateSceneTest, SceneFileBuildsEveryRoot) {
    Add("Bullet", kBullet);
    auto file = Write("Level", R"({ "objects": [
        { "name": "Player", "tag": "Player", "components": [{ "type": "Gun" }] },
        { "template": "Bullet", "name": "B", "position": [1, 1] },
        { "name": "Env", "children": [{ "name": "Wall" }] }
    ] })");
    ASSERT_TRUE(lib.LoadScene(world.ActiveScene(), file));
    const auto& roots = world.ActiveScene().roots();
    // Three entries give three roots; Wall is a child of Env and does not count.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Player");
    EXPECT_EQ(roots[1]->name(), "B");
    // The entry overrides name and position, so the tag still comes from the template.
    EXPECT_EQ(roots[1]->tag(), "Bullet");
    EXPECT_EQ(roots[1]->localPosition(), (Vec2{1, 1}));
    EXPECT_NE(roots[2]->Find("Wall"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), roots[0]);
    EXPECT_EQ(g_log, (Lines{"Player.Gun.Awake", "Player.Gun.OnEnable"}));
}

// A scene is built completely or not at all: one bad entry, however deep, must keep the good ones
// out as well.
TEST_F(TemplateSceneTest, BadSceneFileBuildsNothing) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    // In the first case the fault is in the second root while the first is fine and has a Gun.
    // Building entry by entry would leave Fine in the scene and its Awake in the log.
    const std::vector<Case> cases = {
        {"bad second root",
         R"({ "objects": [ { "name": "Fine", "components": [{ "type": "Gun" }] },
                           { "name": "Broken", "components": [{ "type": "Nope" }] } ] })",
         {"objects[1].components[0].type", "unknown component 'Nope'"}},
        {"bad field deep inside",
         R"({ "objects": [ { "name": "Fine" }, { "children": [{ "components": [{ "type": "Gun", "fields": { "rate": [] } }] }] } ] })",
         {"objects[1].children[0].components[0].fields.rate"}},
        {"no object list", R"({ "things": [] })", {"objects"}},
        {"not JSON", "objects:", {"objects"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = Write("Bad", c.text);
        LogCapture logs;
        g_log.clear();
        EXPECT_FALSE(lib.LoadScene(world.ActiveScene(), file));
        EXPECT_TRUE(world.ActiveScene().roots().empty());
        EXPECT_TRUE(g_log.empty());
        ASSERT_EQ(logs.Lines().size(), 1u);
        const std::string& text = logs.Lines()[0].text;
        // The message names the full path on disk, unlike the templates added from text, which go
        // by the name handed to AddFromText.
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        for (const auto& part : c.expected)
            EXPECT_NE(text.find(part), std::string::npos) << text << "\n  lacks " << part;
    }
    LogCapture logs;
    // A file that cannot be read takes the same route as a bad one: false and a logged error, with
    // no exception reaching the caller.
    EXPECT_FALSE(lib.LoadScene(world.ActiveScene(), dir / "Missing.json"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, (dir / "Missing.json").string() + ": cannot be read."));
}

// Joins the two halves: the world decides when a scene changes, the library fills it, and the
// loader's bool tells the world whether that worked.
TEST_F(TemplateSceneTest, WorldLoadsSceneFilesThroughItsLoader) {
    Write("Menu", R"({ "objects": [{ "name": "Title", "tag": "Title" }] })");
    Write("Level", R"({ "objects": [{ "name": "Arena" }, { "components": [{ "type": "Nope" }] }] })");
    world.SetBuildList({"Menu", "Level"});
    // The scene's name chooses the file, so "Menu" reads Menu.json from the test directory.
    world.SetSceneLoader([&](Scene& s) { return lib.LoadScene(s, dir / (s.name() + ".json")); });

    // This merely queues the change; the file is read in ProcessSceneLoad.
    ASSERT_TRUE(world.LoadScene("Menu"));
    EXPECT_TRUE(world.ProcessSceneLoad());
    EXPECT_NE(world.FindWithTag("Title"), nullptr);

    LogCapture logs;
    ASSERT_TRUE(world.LoadScene("Level"));
    // LoadScene accepted "Level" because the name is in the build list. The broken second root is
    // noticed here, when the loader returns false.
    EXPECT_FALSE(world.ProcessSceneLoad());
    // This line comes from the world, on top of the library's own message about the faulty entry,
    // so the test searches the log instead of counting lines.
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Scene 'Level' could not be loaded."));
    // The switch is not rolled back: after a failed load the new scene is active, and empty.
    EXPECT_EQ(world.ActiveScene().name(), "Level");
    EXPECT_TRUE(world.ActiveScene().roots().empty());  // the old scene is gone, nothing half made
    EXPECT_EQ(world.FindWithTag("Title"), nullptr);
}

}  // namespace
}  // namespace engine
