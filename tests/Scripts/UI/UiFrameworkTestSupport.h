/*
 * Builds a running engine around a handful of popup types and steps it by hand, so UI tests can
 * watch popups frame by frame. The fixture registers the component types first, then puts the UI
 * and sound services in place, then adds the generated popup templates, and last builds the scene
 * that refers to them. Each step relies on the ones before it: a template names its component
 * type, and the scene loads the templates by name. Tests then drive time through the frame helpers
 * and read the results from the popups and from the UI stack.
 */
#pragma once
// A small UI world for the framework's tests: a fresh engine on the shipped content, the UI
// stack service, a sound service, a popup canvas and a few test popups whose templates use the
// shipped "popup" animator controller (Show 0.25 s, Hide 0.18 s).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/GameComponents.h"
#include "Manager/ManagerResources.h"
#include "Manager/ManagerSound.h"
#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "UI/PopupBase.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/UiComponents.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

// Counts its hooks so tests can see InitData and Ready run.
template <typename T>
class CountingPopup : public PopupBase<T> {
public:
    // Both counters belong to the popup instance, so a newly built popup starts again from 0.
    int initCount = 0;
    int readyCount = 0;
    void InitData() override { ++initCount; }
    void Ready() override { ++readyCount; }
};

// Each test popup is a class of its own because PopupBase takes the popup type as its template
// argument. They differ only in that type and in the template text registered under their name.
class PopupAlpha : public CountingPopup<PopupAlpha> {
public:
    static void Describe(engine::TypeBuilder<PopupAlpha>& t) { DescribePopupBase(t); }
};
class PopupBravo : public CountingPopup<PopupBravo> {
public:
    static void Describe(engine::TypeBuilder<PopupBravo>& t) { DescribePopupBase(t); }
};
class PopupCharlie : public CountingPopup<PopupCharlie> {
public:
    static void Describe(engine::TypeBuilder<PopupCharlie>& t) { DescribePopupBase(t); }
};
// Two popups whose templates lower the music.
class PopupLoudA : public CountingPopup<PopupLoudA> {
public:
    static void Describe(engine::TypeBuilder<PopupLoudA>& t) { DescribePopupBase(t); }
};
class PopupLoudB : public CountingPopup<PopupLoudB> {
public:
    static void Describe(engine::TypeBuilder<PopupLoudB>& t) { DescribePopupBase(t); }
};
// Authored inactive, against the rule.
class PopupAsleep : public CountingPopup<PopupAsleep> {
public:
    static void Describe(engine::TypeBuilder<PopupAsleep>& t) { DescribePopupBase(t); }
};
// No template at all.
class PopupNowhere : public CountingPopup<PopupNowhere> {
public:
    static void Describe(engine::TypeBuilder<PopupNowhere>& t) { DescribePopupBase(t); }
};

// Writes the template text for one test popup. The name is used twice, as the template's name and
// as its component type, so it must match a name registered in SetUp. It goes into the JSON as it
// is and must need no escaping. For example ("PopupLoudA", 9, true) gives uiName 9,
// lowerMusicVolume true and active true.
inline std::string TestPopupTemplate(const std::string& name, int uiName, bool lowerMusic = false, bool active = true) {
    return R"({"version": 1, "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(,
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Animator", "fields": {"controller": "popup"}},
        {"type": ")" +
           name + R"(", "fields": {"uiCategory": 1, "uiName": )" + std::to_string(uiName) +
           R"(, "baseAnimator": "", "lowerMusicVolume": )" + (lowerMusic ? "true" : "false") + R"(}}]})";
}

class UiFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done here and again in TearDown, so neither the previous test nor the next one shares a
        // session with this one.
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        eng = std::make_unique<engine::Engine>(config);
        auto& registry = eng->components();
        RegisterGameComponents(registry);
        registry.Register<PopupAlpha>("PopupAlpha");
        registry.Register<PopupBravo>("PopupBravo");
        registry.Register<PopupCharlie>("PopupCharlie");
        registry.Register<PopupLoudA>("PopupLoudA");
        registry.Register<PopupLoudB>("PopupLoudB");
        registry.Register<PopupAsleep>("PopupAsleep");
        // Registered as a type, but given no template below and left out of the resources list, so
        // a request for it has nothing to build from.
        registry.Register<PopupNowhere>("PopupNowhere");

        ui = std::make_unique<ManagerUi>();
        ui->Initialize();
        // The locator is handed a plain pointer; the fixture keeps the ownership.
        ServiceLocator::AddService<ManagerUi>(ui.get());

        // The boot object's sound service, kept across scene loads.
        engine::GameObject* service = eng->world().CreateObject("Service");
        // The object is inactive while the component is added, so the audio configs are already in
        // place when it is switched on.
        service->SetActive(false);
        sound = service->AddComponent<ManagerSound>();
        sound->audioConfigs = std::make_shared<AudioConfigs>();
        service->SetActive(true);
        eng->world().DontDestroyOnLoad(service);

        auto& library = eng->templates();
        library.AddFromText("PopupAlpha", TestPopupTemplate("PopupAlpha", 1));      // UiName PopupWin
        library.AddFromText("PopupBravo", TestPopupTemplate("PopupBravo", 2));      // PopupLose
        library.AddFromText("PopupCharlie", TestPopupTemplate("PopupCharlie", 0));  // PopupPause
        library.AddFromText("PopupLoudA", TestPopupTemplate("PopupLoudA", 9, true));
        library.AddFromText("PopupLoudB", TestPopupTemplate("PopupLoudB", 10, true));
        // The two trailing flags are lowerMusic and active, so this one leaves the music alone and
        // starts switched off.
        library.AddFromText("PopupAsleep", TestPopupTemplate("PopupAsleep", 3, false, false));
        SetUpScene();
    }
    void TearDown() override {
        // The engine is reset by hand while ui still exists. Left to the member order, ui would be
        // destroyed first, because it is declared after eng, and the world would be torn down
        // without its UI service.
        eng.reset();
        SessionState::BeginNew();
    }

    // What every test scene has: the popup canvas and the resources naming the test popups.
    void SetUpScene() {
        canvas = eng->templates().Instantiate("CanvasPopup");
        ASSERT_NE(canvas, nullptr);
        engine::GameObject* resourcesObject = eng->world().CreateObject("Resources");
        // Inactive until the popup list is complete, so the component is switched on with every
        // entry in place.
        resourcesObject->SetActive(false);
        auto* resources = resourcesObject->AddComponent<ManagerResources>();
        for (const char* name : {"PopupAlpha", "PopupBravo", "PopupCharlie", "PopupLoudA", "PopupLoudB", "PopupAsleep"})
            resources->popups.push_back(engine::TemplateRef{name, &eng->templates().Load(name)});
        resourcesObject->SetActive(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Step(1.f / 60.f);
    }
    // Rounds to the nearest whole frame: 0.18 s is 10.8 frames and runs 11. Cutting off the
    // fraction would run 10 and stop short of the end of the Hide clip.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }

    int PopupCount() { return ui->GetCount(UiCategory::Popup); }

    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<ManagerUi> ui;
    // Owned by the world's service object, so it is valid only until the engine is reset.
    ManagerSound* sound = nullptr;
    // Points to the canvas of the latest SetUpScene call.
    engine::GameObject* canvas = nullptr;
};
