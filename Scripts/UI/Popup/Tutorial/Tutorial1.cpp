/*
 * Walks one tutorial page through its steps, driven by button taps and named animation events.
 * Next is the gate: it goes ahead only while _ready is set and _hiding is not, clears _ready, then
 * either types the next step or starts hiding. After the "Hide" trigger the OnHideCompleted event
 * runs the stored callback; with no animator, Next calls that method directly.
 */
#include "UI/Popup/Tutorial/Tutorial1.h"

#include "Manager/InAppReviewController/ReviewController.h"
#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void Tutorial1::Describe(engine::TypeBuilder<Tutorial1>& t) {
    t.Field("text", &Tutorial1::text)
        .Field("description", &Tutorial1::description)
        .Field("tutorialCount", &Tutorial1::tutorialCount)
        .Field("btnSelectControllerComplete", &Tutorial1::btnSelectControllerComplete)
        .Field("animator", &Tutorial1::animator)
        .Field("buttonNext", &Tutorial1::buttonNext)
        .Field("buttonSelectComplete", &Tutorial1::buttonSelectComplete)
        .Field("buttonRate", &Tutorial1::buttonRate);
}

void Tutorial1::Awake() {
    _managerSound = ServiceLocator::TryGetService<ManagerSound>();
    _managerLanguage = ServiceLocator::TryGetService<ManagerLanguage>();
    _buttons.Wire(buttonNext, [this] { Next(); });
    _buttons.Wire(buttonSelectComplete, [this] { Next(); });
    _buttons.Wire(buttonRate, [this] { RateNow(); });
}

void Tutorial1::OnDestroy() { _buttons.UnwireAll(); }

// Each showing starts the page over from its first step.
void Tutorial1::OnEnable() {
    _count = 0;
    _ready = false;
    _hiding = false;
    if (engine::GameObject* confirm = btnSelectControllerComplete.Get()) confirm->SetActive(false);
    PlayAudio(AudioClipId::RobotTaking);
    if (_managerLanguage)
        if (TextRunEffect* typing = text.Get())
            if (engine::UiText* label = typing->text.Get()) {
                const engine::FontFace& face = _managerLanguage->GetFont();
                label->SetFont(face);
                // The guide's words start at the bubble's leading edge: the right one in Arabic.
                label->horizontalAlign =
                    face.rightToLeft ? engine::UiHorizontalAlign::Right : engine::UiHorizontalAlign::Left;
            }
    // The first step is typed without an animator trigger; numbered triggers begin with "1", sent
    // by Next.
    TypeStep(0);
}

void Tutorial1::PlayAudio(AudioClipId clip) {
    if (_managerSound) _managerSound->PlayAudio(clip);
}

void Tutorial1::TypeStep(int32_t step) {
    TextRunEffect* typing = text.Get();
    if (!typing) return;
    // With three descriptions, step 3 lands here: empty text is run so that the words of the step
    // before do not stay on screen.
    if (step < 0 || static_cast<size_t>(step) >= description.size()) {
        engine::Log::Warning("Tutorial page {0} has no text for step {1}", gameObject()->name(), step);
        typing->Run("", kTypingSeconds);
        return;
    }
    const std::string& key = description[static_cast<size_t>(step)];
    // Without a language manager the key itself is typed.
    typing->Run(_managerLanguage ? _managerLanguage->Get(key) : key, kTypingSeconds);
}

void Tutorial1::Next() {
    if (!_ready || _hiding) return;
    // Closed again at once, so a quick double tap moves on by one step only.
    _ready = false;
    ++_count;
    // The choice is made once its step is left.
    if (engine::GameObject* confirm = btnSelectControllerComplete.Get()) confirm->SetActive(false);
    // With tutorialCount at 3 the steps are 0, 1 and 2: the third call brings _count to 3 and
    // starts the hide.
    if (_count >= tutorialCount) {
        _hiding = true;
        if (engine::Animator* a = animator.Get())
            a->SetTrigger("Hide");
        else
            OnHideCompleted();
        return;
    }
    PlayAudio(AudioClipId::RobotTaking);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(std::to_string(_count));
    TypeStep(_count);
}

void Tutorial1::AutoPlayNextTutorial() {
    // Opens the gate for Next, so the step advances without a tap; a page already hiding still
    // refuses.
    _ready = true;
    Next();
}

void Tutorial1::OnHideCompleted() {
    // A copy is called, because the callback hides the popup and the member could be replaced or
    // destroyed while it runs.
    std::function<void()> callback = _hideCallback;
    if (callback) callback();
}

void Tutorial1::PlayWarningSound() { PlayAudio(AudioClipId::Warning2); }

void Tutorial1::SelectController() {
    if (engine::GameObject* confirm = btnSelectControllerComplete.Get()) confirm->SetActive(true);
}

void Tutorial1::RateNow() {
    // The same test as in Next, made here first so that a tap which Next would drop creates no
    // ReviewController.
    if (!_ready || _hiding) return;
    PlayAudio(AudioClipId::Button);
    auto* reviewer = engine::Engine::Get().world().CreateObject("ReviewController");
    reviewer->AddComponent<ReviewController>();
    Next();
}

void Tutorial1::OnAnimationEvent(const std::string& name) {
    // Names must match exactly, and an unlisted name is ignored, so renaming an event in an
    // animation means changing it here too.
    if (name == "Ready")
        Ready();
    else if (name == "AutoPlayNextTutorial")
        AutoPlayNextTutorial();
    else if (name == "OnHideCompleted")
        OnHideCompleted();
    else if (name == "PlayWarningSound")
        PlayWarningSound();
    else if (name == "SelectController")
        SelectController();
}
