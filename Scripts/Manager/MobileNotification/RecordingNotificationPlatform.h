#pragma once
// The schedule in memory, with a log of every call: the backend of headless runs and tests.
// A test may play the device's part and report a notification as delivered (SetDelivered).
#include <map>
#include <string>
#include <vector>

#include "Manager/MobileNotification/INotificationPlatform.h"

class RecordingNotificationPlatform : public INotificationPlatform {
public:
    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationStatus Status(int32_t id) const override;
    void Schedule(const ScheduledNotification& notification) override;
    void Update(const ScheduledNotification& notification) override;
    void Cancel(int32_t id) override;
    std::vector<ScheduledNotification> Pending() const override;

    // The device showed it: it now sits in the notification bar.
    void SetDelivered(int32_t id);
    void GrantPermission(const std::string& permission) { _granted.push_back(permission); }

    const std::vector<NotificationChannel>& channels() const { return _channels; }
    const std::vector<std::string>& permissionRequests() const { return _requests; }
    // "schedule 1", "update 1", "cancel 1", in order.
    const std::vector<std::string>& calls() const { return _calls; }

private:
    struct Entry {
        ScheduledNotification notification;
        NotificationStatus status = NotificationStatus::Scheduled;
    };
    std::map<int32_t, Entry> _entries;
    std::vector<NotificationChannel> _channels;
    std::vector<std::string> _requests;
    std::vector<std::string> _granted;
    std::vector<std::string> _calls;
};
