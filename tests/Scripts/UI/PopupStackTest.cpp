// The UI stack and the popup base: who is dimmed and woken, one instance per class, the
// show / hide contract and its callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UI/UiBase.h"
#include "UiFrameworkTestSupport.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"

namespace {

// The framework's dim / wake-up lines, in order.
std::vector<std::string> StackLines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& text : log.Texts())
        if (text.rfind("OnDim ", 0) == 0 || text.rfind("OnWakeUp ", 0) == 0) out.push_back(text);
    return out;
}

// A scene element: a plain UiBase authored with the Scene category.
UiBase* AddSceneElement(engine::Engine& eng, UiName name) {
    engine::GameObject* o = eng.world().CreateObject("SceneUi");
    o->SetActive(false);
    auto* element = o->AddComponent<UiBase>();
    element->uiCategory = UiCategory::Scene;
    element->uiName = name;
    o->SetActive(true);
    return element;
}

}  // namespace

using PopupStackTest = UiFrameworkTest;

TEST_F(PopupStackTest, APopupCoveredByAnotherIsDimmedAndWokenWhenTheOtherLeaves) {
    PopupAlpha* a = PopupAlpha::GetInstance();
    a->Show("Show");
    Frames(20);
    engine::LogCapture log;
    PopupBravo* b = PopupBravo::GetInstance();  // created active: pushed at once
    b->Show("Show");
    Frames(20);
    b->Hide("Hide");
    Frames(20);
    EXPECT_EQ(StackLines(log), (std::vector<std::string>{"OnDim PopupWin", "OnWakeUp PopupLose", "OnDim PopupLose",
                                                         "OnWakeUp PopupWin"}));
    EXPECT_EQ(ui->Peek(UiCategory::Popup), a);
    EXPECT_EQ(PopupCount(), 1);
}

TEST_F(PopupStackTest, TheFirstPopupDimsTheSceneAndTheLastOneWakesItUp) {
    AddSceneElement(*eng, UiName::SceneMenu);
    engine::LogCapture log;
    PopupAlpha* a = PopupAlpha::GetInstance();
    PopupBravo* b = PopupBravo::GetInstance();
    a->Hide("");
    b->Hide("");
    EXPECT_EQ(StackLines(log),
              (std::vector<std::string>{"OnDim SceneMenu", "OnWakeUp PopupWin",      // a over the scene
                                        "OnDim PopupWin", "OnWakeUp PopupLose",      // b over a
                                        "OnDim PopupWin", "OnWakeUp PopupLose",      // a leaves from below b
                                        "OnDim PopupLose", "OnWakeUp SceneMenu"}));  // b leaves: the scene again
    EXPECT_EQ(ui->GetCount(UiCategory::Scene), 1);
    EXPECT_EQ(PopupCount(), 0);
}

TEST_F(PopupStackTest, GetInstanceTwiceGivesTheSameObjectAndInitialisesItTwice) {
    PopupAlpha* first = PopupAlpha::GetInstance();
    PopupAlpha* second = PopupAlpha::GetInstance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->initCount, 2);
    // Created from its template under the canvas, active and on the stack.
    EXPECT_EQ(first->gameObject()->parent(), canvas);
    EXPECT_EQ(first->gameObject()->name(), "PopupAlpha");
    EXPECT_TRUE(PopupAlpha::IsShowing());
    EXPECT_EQ(PopupCount(), 1);
    EXPECT_EQ(canvas->childCount(), 1u);
}

TEST_F(PopupStackTest, ShowOfAnActivePopupKeepsOneStackEntryButMovesItToTheFrontAndAnimates) {
    PopupAlpha* a = PopupAlpha::GetInstance();
    PopupBravo* b = PopupBravo::GetInstance();
    ASSERT_EQ(canvas->children().back(), b->gameObject());
    a->gameObject()->SetLocalPosition({30.f, 40.f});
    engine::LogCapture log;
    a->Show("Show");
    EXPECT_EQ(PopupCount(), 2);
    EXPECT_TRUE(StackLines(log).empty());  // no push, so nobody was dimmed or woken
    EXPECT_EQ(canvas->children().back(), a->gameObject());
    EXPECT_EQ(a->gameObject()->localPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_TRUE(a->baseAnimator->IsInState("Showing"));
    // The stack order is that of activation, not of drawing: b stays on top.
    EXPECT_EQ(ui->Peek(UiCategory::Popup), b);
}

TEST_F(PopupStackTest, ShowCallbackRunsOnceAfterTheAnimationThenReady) {
    PopupAlpha* a = PopupAlpha::GetInstance();
    a->Hide("");
    int shown = 0;
    int readyWhenShown = -1;
    a->Show("Show", [&] {
        ++shown;
        readyWhenShown = a->readyCount;
    });
    Frames(10);  // 0.17 s of a 0.25 s clip
    EXPECT_EQ(shown, 0);
    Frames(10);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(readyWhenShown, 0);  // the callback first, then Ready
    EXPECT_EQ(a->readyCount, 1);
    EXPECT_FALSE(a->HasShowCallback());
    Frames(30);
    EXPECT_EQ(shown, 1);
}

TEST_F(PopupStackTest, HideCallbackRunsOnceEvenWhenHideIsCalledTwice) {
    PopupAlpha* a = PopupAlpha::GetInstance();
    a->Show("Show");
    Frames(20);
    int hidden = 0;
    a->Hide("Hide", [&] { ++hidden; });
    Frames(3);
    a->Hide("Hide", [&] { ++hidden; });
    EXPECT_TRUE(a->isActiveAndEnabled());  // stays until the hide animation ends
    Frames(30);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(PopupCount(), 0);
    Frames(30);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopupStackTest, AShowWithoutCallbacksKeepsTheStoredHideCallbackUntilAHideAnimationCompletes) {
    PopupAlpha* a = PopupAlpha::GetInstance();
    int firstHide = 0;
    a->Show("Show", {}, [&] { ++firstHide; });
    Frames(20);
    a->Show("Show", {}, {});
    Frames(20);
    EXPECT_TRUE(a->HasHideCallback());
    // An empty-trigger hide never runs it, and keeps it stored.
    a->Hide("", {});
    EXPECT_EQ(firstHide, 0);
    EXPECT_TRUE(a->HasHideCallback());
    a->Show("", {}, {});
    a->Hide("Hide", {});
    Frames(15);
    EXPECT_EQ(firstHide, 1);
    EXPECT_FALSE(a->HasHideCallback());
}

TEST_F(PopupStackTest, HideWithoutTriggerDeactivatesAtOnceAndShowBringsItBack) {
    PopupAlpha* a = PopupAlpha::GetInstance();
    a->Hide("");
    EXPECT_FALSE(PopupAlpha::IsShowing());
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_EQ(PopupAlpha::GetInstance(), a);  // still registered while inactive
    a->Show("");
    EXPECT_TRUE(PopupAlpha::IsShowing());
    EXPECT_EQ(PopupCount(), 1);
}

TEST_F(PopupStackTest, IsShowingIsFalseWithoutInstanceAndFollowsActivityAndEnabling) {
    EXPECT_FALSE(PopupAlpha::IsShowing());
    PopupAlpha* a = PopupAlpha::GetInstance();
    EXPECT_TRUE(PopupAlpha::IsShowing());
    a->SetEnabled(false);
    EXPECT_FALSE(PopupAlpha::IsShowing());
    EXPECT_EQ(PopupCount(), 0);  // a disabled element leaves the stack too
    a->SetEnabled(true);
    a->Destroy();
    Frames(1);
    EXPECT_FALSE(PopupAlpha::IsShowing());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<PopupAlpha>());
}

TEST_F(PopupStackTest, ADestroyedTopIsNeitherDimmedNorWoken) {
    PopupAlpha* a = PopupAlpha::GetInstance();
    PopupBravo* b = PopupBravo::GetInstance();
    engine::LogCapture log;
    eng->world().Destroy(b->gameObject());  // gone at the end of the frame, still on the stack now
    PopupCharlie* c = PopupCharlie::GetInstance();
    EXPECT_EQ(StackLines(log), (std::vector<std::string>{"OnWakeUp PopupPause"}));
    log.Clear();
    Frames(1);  // b's deactivation: it is dimmed as it leaves, c stays on top
    EXPECT_EQ(StackLines(log), (std::vector<std::string>{"OnDim PopupLose", "OnWakeUp PopupPause"}));
    log.Clear();
    c->Hide("");
    EXPECT_EQ(StackLines(log), (std::vector<std::string>{"OnDim PopupPause", "OnWakeUp PopupWin"}));
    EXPECT_EQ(ui->Peek(UiCategory::Popup), a);
    EXPECT_EQ(PopupCount(), 1);
}

TEST_F(PopupStackTest, LoadingAnotherSceneEmptiesTheStackAndTheNextSceneMakesItsOwnPopups) {
    eng->world().SetBuildList({"First", "Second"});
    eng->world().SetSceneLoader([](engine::Scene&) { return true; });
    PopupAlpha* a = PopupAlpha::GetInstance();
    PopupBravo::GetInstance();
    ASSERT_TRUE(eng->world().LoadScene("Second"));
    engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<PopupAlpha>());
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<CanvasPopup>());
    // Nothing on its way out is woken up.
    for (const auto& line : StackLines(log)) EXPECT_EQ(line.rfind("OnWakeUp", 0), std::string::npos) << line;
    SetUpScene();
    PopupAlpha* again = PopupAlpha::GetInstance();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->initCount, 1);
    EXPECT_EQ(PopupCount(), 1);
    (void)a;
}

TEST_F(PopupStackTest, PopupsThatCannotBeMadeReportWhy) {
    EXPECT_THROW(PopupNowhere::GetInstance(), engine::KeyNotFoundError);
    // An inactive template never registers: the registry's own error.
    try {
        PopupAsleep::GetInstance();
        FAIL() << "expected the missing-service error";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Service PopupAsleep not available", 0), 0u) << e.what();
    }
}

TEST_F(PopupStackTest, WithoutAPopupCanvasNoPopupIsMade) {
    eng->world().Destroy(canvas);
    Frames(1);
    EXPECT_THROW(PopupAlpha::GetInstance(), engine::NullReferenceError);
}

TEST_F(PopupStackTest, TheCloseButtonHidesWithTheHideAnimation) {
    PopupAlpha* a = PopupAlpha::GetInstance();
    Frames(1);
    a->OnButtonClosePressed();
    EXPECT_TRUE(a->baseAnimator->IsInState("Hiding"));
    Frames(15);
    EXPECT_FALSE(PopupAlpha::IsShowing());
}
