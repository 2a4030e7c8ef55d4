#pragma once
// The device's local notification service, as the notification manager uses it. A phone or a
// browser backend plugs in here; the game ships two:
//   - RecordingNotificationPlatform keeps the schedule in memory (headless runs, tests);
//   - DesktopNotificationPlatform keeps the current schedule in a file of the data folder,
//     where the player can read it (`ironbrick --notifications` prints it).
// Neither shows anything: a desktop has no notification bar of ours, so nothing is delivered.
#include <cstdint>
#include <string>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "engine/Platform/Clock.h"

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default

    bool operator==(const NotificationChannel&) const = default;
};

struct ScheduledNotification {
    int32_t id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::DateTime fireTime;  // local time

    bool operator==(const ScheduledNotification&) const = default;
};

// Unknown: the platform has no notification of that id (never scheduled, cancelled, dismissed).
#define IRONBRICK_NOTIFICATION_STATUS(X) X(Unknown, 0) X(Scheduled, 1) X(Delivered, 2)
IRONBRICK_DEFINE_ENUM(NotificationStatus, IRONBRICK_NOTIFICATION_STATUS)

class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;

    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermission(const std::string& permission) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual NotificationStatus Status(int32_t id) const = 0;
    // A new notification of that id on its channel.
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    // The scheduled notification of that id, changed in place.
    virtual void Update(const ScheduledNotification& notification) = 0;
    // Takes it off the schedule or off the notification bar.
    virtual void Cancel(int32_t id) = 0;
    // What is scheduled and not yet delivered, soonest first.
    virtual std::vector<ScheduledNotification> Pending() const = 0;
};
