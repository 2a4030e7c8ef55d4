// The settings popup: each toggle flips its setting, keeps it and shows it; the advert toggle
// reports itself; the side palette changes the units on the field at once; the hidden debug
// code; the language chooser it opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/UI/Popup/SmallPopupsTestSupport.h"
#include "Manager/Language/MultiLanguage.h"
#include "UI/Popup/PopupLanguage/PopupLanguage.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupSetting/PopupSetting.h"
#include "SubModule/UserDataJson.h"
#include "engine/Animation/AnimationPlayer.h"
#include "engine/Scene/Template.h"
#include "engine/UI/UiText.h"

namespace {

// Works the settings popup through its buttons and checks after a click the live value, what is
// kept and the picture on the row. Open shows the popup and waits half a second; Reopen hides and
// shows the same popup within a frame. Both count as openings and add an A to the sequence that
// the debug code is matched against. That sequence lives in SessionState, outside the popup, so it
// outlasts a destroyed popup and a test that relies on it has to begin with it empty.
struct ToggleCase {
    const char* name;
    // Path from the popup's own object, as is the indicator's.
    const char* button;
    const char* indicator;  // the "On" picture of the toggle
    // Gets the fixture as an argument, so the lambdas in the table need no captures.
    std::function<bool(SmallPopupsTest&)> isOn;
    // What survives the popup: the stored volume, or the profile field.
    std::function<bool(SmallPopupsTest&)> storedOn;
};

class PopupSettingTest : public SmallPopupsTest {
protected:
    PopupSetting* Open() {
        PopupSetting* popup = PopupSetting::GetInstance();
        popup->Show("Show");
        Seconds(0.5f);
        return popup;
    }
    // Keeps the same popup object, so pointers a test holds to its children, such as the check
    // picture, remain usable afterwards.
    void Reopen(PopupSetting* popup) {
        popup->Hide("");
        popup->Show("Show");
        Frames(1);
    }
};

TEST_F(PopupSettingTest, EachToggleFlipsKeepsAndShowsItsSetting) {
    // A volume counts as on when it is above zero, and the fallback of 1 makes a volume that was
    // never saved count as on too. Vibration is read from the profile field in both predicates.
    const ToggleCase cases[] = {
        {"music", "Panel/Music", "Panel/Music/On", [](SmallPopupsTest& t) { return t.sound->GetMusicVolume() > 0.f; },
         [](SmallPopupsTest& t) { return t.eng->store().GetFloat("MusicVolume", 1.f) > 0.f; }},
        {"effects", "Panel/Sound", "Panel/Sound/On", [](SmallPopupsTest& t) { return t.sound->GetAudioVolume() > 0.f; },
         [](SmallPopupsTest& t) { return t.eng->store().GetFloat("AudioVolume", 1.f) > 0.f; }},
        {"vibration", "Panel/Vibration", "Panel/Vibration/On",
         [](SmallPopupsTest& t) { return t.userData->data.virbrate; },
         [](SmallPopupsTest& t) { return t.userData->data.virbrate; }},
    };
    PopupSetting* popup = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A setting that started off would turn every expectation below around, so the test stops
        // here instead.
        ASSERT_TRUE(c.isOn(*this));
        EXPECT_TRUE(popup->gameObject()->Find(c.indicator)->activeSelf());
        Click(popup->gameObject(), c.button);
        EXPECT_FALSE(c.isOn(*this));
        EXPECT_FALSE(c.storedOn(*this));
        EXPECT_FALSE(popup->gameObject()->Find(c.indicator)->activeSelf());
        // The second click proves the way back and leaves the setting as the case found it.
        Click(popup->gameObject(), c.button);
        EXPECT_TRUE(c.isOn(*this));
        EXPECT_TRUE(c.storedOn(*this));
        EXPECT_TRUE(popup->gameObject()->Find(c.indicator)->activeSelf());
    }
}

TEST_F(PopupSettingTest, TheAdvertToggleFlipsAdvertsToastsAndReportsTheNewState) {
    PopupSetting* popup = Open();
    ASSERT_TRUE(userData->tmpData.adOn);
    // Drops whatever was reported up to here, so the list compared at the end holds only the two
    // clicks.
    sent.clear();
    Click(popup->gameObject(), "Panel/Ads");
    EXPECT_FALSE(userData->tmpData.adOn);
    EXPECT_FALSE(popup->gameObject()->Find("Panel/Ads/On")->activeSelf());
    ASSERT_TRUE(PopupQuickNotification::IsShowing());
    EXPECT_EQ(PopupQuickNotification::GetInstance()->text(), language->Get("ads_off"));
    EXPECT_FLOAT_EQ(PopupQuickNotification::GetInstance()->duration(), 5.f);
    Click(popup->gameObject(), "Panel/Ads");
    EXPECT_TRUE(userData->tmpData.adOn);
    // The test does not wait for the first toast to end; its text has to give way to the new one.
    EXPECT_EQ(PopupQuickNotification::GetInstance()->text(), language->Get("ads_on"));
    // Comparing the whole list fixes the order as well and rules out a further report. Each name
    // tells the state after the click, so off comes first.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"conversion_ad_off", "conversion_ad_on"}));
}

// The shipped code is "AMMSSVVA": opening (A), music twice, sounds twice, vibration twice, and
// opening again.
struct DebugCase {
    const char* name;
    std::vector<const char*> presses;  // "reopen" or a toggle's path
    // Expected both of the profile's debug flag and of the visibility of Panel/Debug.
    bool debugAfter;
};

TEST_F(PopupSettingTest, TheSidePaletteToggleRedressesTheFieldAtOnceKeepsTheChoiceAndSaysSo) {
    // Created before the popup opens, so the new palette has to reach a unit that already stands
    // on the field, not just those spawned later.
    engine::GameObject* tank = eng->templates().Instantiate("TankAlly1");
    ASSERT_NE(tank, nullptr);
    auto* rig = tank->Find("Rig")->GetComponent<engine::AnimationPlayer>();
    PopupSetting* popup = Open();
    engine::GameObject* check = popup->gameObject()->Find("Panel/SidePalette/On");
    // Off shows the way the sound and vibration rows show it: the row's icon struck through.
    engine::GameObject* off = popup->gameObject()->Find("Panel/SidePalette/Off");
    ASSERT_NE(off, nullptr);
    // The checks below count on starting from the standard palette, where the check picture is
    // hidden and the struck-through icon shows.
    ASSERT_EQ(userData->data.sidePalette, ESidePalette::Standard);
    EXPECT_FALSE(check->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    Click(popup->gameObject(), "Panel/SidePalette");
    EXPECT_EQ(userData->data.sidePalette, ESidePalette::ColourBlind);
    EXPECT_TRUE(check->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(rig->Skin(), "colourblind") << "the tank on the field changed with the tap";
    ASSERT_TRUE(PopupQuickNotification::IsShowing());
    EXPECT_EQ(PopupQuickNotification::GetInstance()->text(), language->Get("side_palette_on"));
    Frames(2);  // the save asked for is written at the end of the frame
    EXPECT_EQ(UserDataFromJson(eng->store().GetString("data"))->sidePalette, ESidePalette::ColourBlind);
    // Showing the popup again must leave the row in agreement with the profile, not only the tap
    // itself.
    Reopen(popup);
    EXPECT_TRUE(check->activeSelf());

    Click(popup->gameObject(), "Panel/SidePalette");
    EXPECT_EQ(userData->data.sidePalette, ESidePalette::Standard);
    EXPECT_FALSE(check->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(rig->Skin(), "");
    EXPECT_EQ(PopupQuickNotification::GetInstance()->text(), language->Get("side_palette_off"));
}

TEST_F(PopupSettingTest, OnlyTheDebugCodeFromTheStartOfTheRunUnlocksTheDebugControls) {
    // Open supplies the first A and "reopen" another, so the rows give AMMSSVVA, AMSMSVVA, AMMSSVA
    // and AAMMSSVVA. The last one ends in the complete code and must still fail, which shows that
    // the match counts from the start of the run.
    const DebugCase cases[] = {
        {"the code",
         {"Panel/Music", "Panel/Music", "Panel/Sound", "Panel/Sound", "Panel/Vibration", "Panel/Vibration", "reopen"},
         true},
        {"toggles out of order",
         {"Panel/Music", "Panel/Sound", "Panel/Music", "Panel/Sound", "Panel/Vibration", "Panel/Vibration", "reopen"},
         false},
        {"one press short",
         {"Panel/Music", "Panel/Music", "Panel/Sound", "Panel/Sound", "Panel/Vibration", "reopen"},
         false},
        {"an extra opening first",
         {"reopen", "Panel/Music", "Panel/Music", "Panel/Sound", "Panel/Sound", "Panel/Vibration", "Panel/Vibration",
          "reopen"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run of the program: empty sequence, no debug flag, a new popup.
        SessionState::Current().settingsTestMode.clear();
        userData->data._debug = false;
        // The old popup has to be gone before Open asks for the instance, hence the frame after
        // Destroy.
        if (PopupSetting::IsShowing()) PopupSetting::GetInstance()->Destroy();
        Frames(1);
        PopupSetting* popup = Open();
        engine::GameObject* debug = popup->gameObject()->Find("Panel/Debug");
        ASSERT_NE(debug, nullptr);
        // With the flag cleared the controls start hidden, so their showing later can only come
        // from the presses.
        EXPECT_FALSE(debug->activeSelf());
        for (const char* press : c.presses) {
            // The presses are char pointers; without the std::string the comparison would be
            // between addresses, not texts.
            if (std::string(press) == "reopen")
                Reopen(popup);
            else
                Click(popup->gameObject(), press);
        }
        // Prints the collected sequence when the check fails.
        EXPECT_EQ(userData->data._debug, c.debugAfter) << PopupSetting::TestMode();
        // The controls follow the flag within the opening that completed the code; no further one
        // is needed.
        EXPECT_EQ(debug->activeSelf(), c.debugAfter);
    }
}

TEST_F(PopupSettingTest, TheSequenceIsNeverClearedSoALaterOpeningDoesNotFlipDebugBack) {
    // The sequence is not cleared here, so the test counts on the fixture handing it over empty.
    PopupSetting* popup = Open();
    for (const char* p :
         {"Panel/Music", "Panel/Music", "Panel/Sound", "Panel/Sound", "Panel/Vibration", "Panel/Vibration"})
        Click(popup->gameObject(), p);
    Reopen(popup);
    ASSERT_TRUE(userData->data._debug);
    // The first reopening completed the eight letters. This one appends a ninth, and the flag must
    // neither clear nor flip.
    Reopen(popup);
    EXPECT_TRUE(userData->data._debug);
    EXPECT_EQ(PopupSetting::TestMode(), "AMMSSVVAA");
}

TEST_F(PopupSettingTest, ChoosingALanguageStoresItRaisesLanguageChangedAndRelabels) {
    // A label on screen that follows the language.
    PopupSetting* settings = Open();
    auto* title = settings->gameObject()->Find("Panel/Language/Label")->GetComponent<engine::UiText>();
    ASSERT_EQ(title->text(), language->Get("language", "en"));
    int changed = 0;
    // Registered after the settings have opened, so the count covers only what happens from here
    // on.
    events->AddListener(service, EventId::LanguageChanged, EventAction::Make([&changed] { ++changed; }));

    Click(settings->gameObject(), "Panel/Language");
    Seconds(0.5f);
    ASSERT_TRUE(PopupLanguage::IsShowing());
    PopupLanguage* chooser = PopupLanguage::GetInstance();
    // One button per shipped language, in the list's order, each in its own language.
    const auto& offered = language->languages();
    // The loop indexes both lists with one counter, so a difference in length has to stop the
    // test.
    ASSERT_EQ(chooser->buttons().size(), offered.size());
    for (size_t i = 0; i < offered.size(); ++i) {
        EXPECT_EQ(chooser->buttons()[i].first, offered[i].first);
        auto* label = chooser->buttons()[i].second->gameObject()->GetComponentInChildren<engine::UiText>();
        EXPECT_EQ(label->text(), offered[i].second);
    }

    // Looked up by language code, so the test does not depend on the position of French in the
    // list.
    auto fr = std::find_if(chooser->buttons().begin(), chooser->buttons().end(),
                           [](const auto& b) { return b.first == "fr"; });
    ASSERT_NE(fr, chooser->buttons().end());
    // No frame passes between this click and the checks after it: profile, event and label all
    // have to change within the click.
    fr->second->Click();
    EXPECT_EQ(userData->data.language, "fr");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(title->text(), language->Get("language", "fr"));
    // Guards the check above: if the French text were missing and the English one came back
    // instead, both sides would match without any relabelling.
    EXPECT_NE(title->text(), language->Get("language", "en"));
    // The chooser stays open for another try; its close button leads back to the settings.
    EXPECT_TRUE(PopupLanguage::IsShowing());
    Click(chooser->gameObject(), "Panel/Close");
    Seconds(1.f);
    EXPECT_FALSE(PopupLanguage::IsShowing());
    // The settings stayed open beneath the chooser, so closing it needs no new Show.
    EXPECT_TRUE(PopupSetting::IsShowing());
}

TEST_F(PopupSettingTest, TheVersionTextIsVersionNameDotBuildNumber) {
    // Both values are set before the popup opens, as the test reads the text after that without
    // asking for a refresh.
    eng->device().appVersion = "2.3.1";
    eng->device().versionCode = 57;
    PopupSetting* popup = Open();
    EXPECT_EQ(popup->textSetting->text(), "v2.3.1.57");
}

}  // namespace
