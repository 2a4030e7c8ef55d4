#pragma once
// The rewards family on a small scene: the shipped tables, the profile, adverts and popups of
// the small-popup scene, the equipment service, the date-time service and a clock the test sets
// and moves, then the gift, daily quest, wheel and notification services with a recording
// notification backend.
#include <gtest/gtest.h>

#include <memory>

#include "Scripts/UI/Popup/ProgressionTestSupport.h"
#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/LuckyWheel2/ManagerLuckyWheel2.h"
#include "Manager/ManagerDateTime.h"
#include "Manager/ManagerGift/ManagerGift.h"
#include "Manager/MobileNotification/ManagerNotification.h"
#include "Manager/MobileNotification/RecordingNotificationPlatform.h"
#include "engine/Platform/Clock.h"

namespace rewardstest {

inline engine::DateTime At(const char* text) { return *engine::DateTime::Parse(text); }

class RewardsTest : public progressiontest::ProgressionTest {
public:
    static constexpr const char* kStart = "2027-01-04 09:00:00";

protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        eng->clock().Set(At(kStart));
        dateTime = std::make_unique<ManagerDateTime>();
        ServiceLocator::AddService<ManagerDateTime>(dateTime.get());
        ServiceLocator::AddService<INotificationPlatform>(&platform);
        // The quests' and the wheels' ways to a level open the start popup, which shows the
        // next level's roster.
        engine::GameObject* levels = eng->world().CreateObject("Levels");
        eng->world().DontDestroyOnLoad(levels);
        levels->AddComponent<ManagerGenLevelData>();
        StartServices();
    }

    // The services as the boot object carries them; a second call is a restart of the game
    // over the same store and profile.
    void StartServices() {
        if (engine::GameObject* old = rewards) {
            eng->world().Destroy(old);
            Frames(1);
        }
        rewards = eng->world().CreateObject("Rewards");
        eng->world().DontDestroyOnLoad(rewards);
        rewards->SetActive(false);
        quests = rewards->AddComponent<ManagerDailyQuest>();
        gifts = rewards->AddComponent<ManagerGift>();
        wheels = rewards->AddComponent<ManagerLuckyWheel2>();
        notifications = rewards->AddComponent<ManagerNotification>();
        rewards->SetActive(true);
        Frames(1);
    }

    // Moves the clock by `seconds` (either way) at once.
    void MoveClock(int64_t seconds) { eng->clock().Set(eng->clock().Now().AddSeconds(seconds)); }
    engine::DateTime Now() { return eng->clock().Now(); }
    int32_t Balance(Items item) { return userData->GetBalance(item); }

public:
    std::unique_ptr<ManagerDateTime> dateTime;
    RecordingNotificationPlatform platform;
    engine::GameObject* rewards = nullptr;
    ManagerDailyQuest* quests = nullptr;
    ManagerGift* gifts = nullptr;
    ManagerLuckyWheel2* wheels = nullptr;
    ManagerNotification* notifications = nullptr;
};

}  // namespace rewardstest
