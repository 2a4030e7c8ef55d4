// Local notifications: scheduled `date` days after every focus change, delivered ones cleared on
// coming back, texts in the language of the moment; the desktop's schedule file.
#include <fstream>

#include "Manager/MobileNotification/DesktopNotificationPlatform.h"
#include "Scripts/UI/Popup/RewardsTestSupport.h"

namespace {
using rewardstest::RewardsTest;

// Tests work on a snapshot: Refresh stores the platform's pending list in `pending`, and Find
// searches that copy. Call Refresh after an action and before Find, or the old state is checked. A
// pointer from Find is good only until the next Refresh replaces the vector's contents.
class ManagerNotificationTest : public RewardsTest {
protected:
    const ScheduledNotification* Find(int32_t id) {
        for (const auto& n : pending)
            if (n.id == id) return &n;
        return nullptr;
    }
    void Refresh() { pending = platform.Pending(); }
    std::vector<ScheduledNotification> pending;
};

TEST_F(ManagerNotificationTest, StartingAsksOnceRegistersTheChannelAndSchedulesEveryRow) {
    ASSERT_TRUE(notifications->ready());
    EXPECT_EQ(platform.permissionRequests(), (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"}));
    ASSERT_EQ(platform.channels().size(), 1u);
    EXPECT_EQ(platform.channels()[0].id, "ironbrick_channel_id");
    EXPECT_EQ(platform.channels()[0].name, "Ironbrick Channel");
    EXPECT_EQ(platform.channels()[0].description, "Ironbrick Notifications");
    Refresh();
    EXPECT_EQ(pending.size(), notifications->configs->data.size());
}

TEST_F(ManagerNotificationTest, EveryFocusChangeMovesTheRowsForward) {
    const NotificationData& row = notifications->configs->data.front();
    ASSERT_EQ(row.date, 1);
    // Losing focus schedules from the clock of that moment, so this row with a date of 1 must fire
    // one full day from now.
    eng->SetFocus(false);
    Refresh();
    ASSERT_NE(Find(row.id), nullptr);
    EXPECT_EQ(Find(row.id)->fireTime, Now().AddDays(1));
    // The two hours keep the two fire times apart. Without them the second check would pass even
    // if regaining focus rescheduled nothing.
    MoveClock(2 * 3600);
    eng->SetFocus(true);
    Refresh();
    EXPECT_EQ(Find(row.id)->fireTime, Now().AddDays(1));
    EXPECT_EQ(Find(row.id)->title, language->Get(row.titleKey));
    // Scheduled ones are updated in place, not scheduled twice.
    const auto& calls = platform.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), fmt::format("schedule {0}", row.id)), 1);
}

TEST_F(ManagerNotificationTest, ADeliveredNotificationLeavesTheBarWhenTheGameComesBack) {
    const int32_t id = notifications->configs->data.front().id;
    // The platform is told that the row was shown. Coming back must then do two things for the
    // same id: cancel the shown notification and schedule the row again, which is why the status
    // ends as Scheduled.
    platform.SetDelivered(id);
    eng->SetFocus(true);
    const auto& calls = platform.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), fmt::format("cancel {0}", id)), calls.end());
    EXPECT_EQ(platform.Status(id), NotificationStatus::Scheduled);
}

TEST_F(ManagerNotificationTest, LeavingAfterAChangeOfLanguageSendsTheNewTexts) {
    const NotificationData& row = notifications->configs->data.front();
    userData->data.language = "th";
    eng->SetFocus(false);
    Refresh();
    EXPECT_EQ(Find(row.id)->title, language->Get(row.titleKey, "th"));
    // This rules out a fallback: if the Thai lookup gave the English text, the line above would
    // pass without any change of language.
    EXPECT_NE(Find(row.id)->title, language->Get(row.titleKey, "en"));
}

TEST(DesktopNotifications, TheScheduleLivesInTheDataFolderAndReadsBack) {
    // The process id in the folder name keeps test runs at the same time from sharing a schedule
    // file.
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("ironbrick-notify-{}", ::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const engine::DateTime when = rewardstest::At("2027-02-01 18:30:00");
    {
        // The inner scope destroys this backend before `again` opens the folder, so what `again`
        // lists must come from the file.
        DesktopNotificationPlatform desktop(dir);
        desktop.RegisterChannel({"c", "C", "D", 3});
        desktop.Schedule({2, "c", "Title two", "Text two", "s", "l", when.AddDays(2)});
        desktop.Schedule({1, "c", "Title one", "Text one", "s", "l", when});
        // Update finds the entry by its id and moves it from 1 to 2 February, 18:30. With id 2
        // cancelled, exactly one entry is left to read back.
        desktop.Update({1, "c", "Title one", "Text one", "s", "l", when.AddDays(1)});
        desktop.Cancel(2);
        EXPECT_EQ(desktop.Status(1), NotificationStatus::Scheduled);
        EXPECT_EQ(desktop.Status(2), NotificationStatus::Unknown);
    }
    DesktopNotificationPlatform again(dir);
    ASSERT_EQ(again.Pending().size(), 1u);
    EXPECT_EQ(again.Pending()[0].fireTime, when.AddDays(1));
    std::string error;
    auto contents = DesktopNotificationPlatform::ReadFile(dir / DesktopNotificationPlatform::kFileName, error);
    ASSERT_TRUE(contents) << error;
    EXPECT_EQ(DesktopNotificationPlatform::Describe(*contents, when),
              "Notifications scheduled (local time):\n  2027-02-02 18:30:00  #1  Title one - Text one\n");
    // A damaged file is refused with its reason, and a new backend starts empty.
    std::ofstream(dir / DesktopNotificationPlatform::kFileName) << "{\"notifications\": [{\"id\": 1}]}";
    // The temporary stream above is destroyed at the end of its statement, which flushes the text
    // before this read.
    EXPECT_FALSE(DesktopNotificationPlatform::ReadFile(dir / DesktopNotificationPlatform::kFileName, error));
    EXPECT_EQ(error, "notification 1 has no fire time");
    EXPECT_TRUE(DesktopNotificationPlatform(dir).Pending().empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
