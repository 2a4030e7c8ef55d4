/*
 * Plays the device's notification service with plain containers. Schedule and Update store an
 * entry under its id, Status and Pending read that map, and Cancel erases from it. SetDelivered
 * takes an entry out of Pending but leaves it in the map, so Status can still report it.
 */
#include "Manager/MobileNotification/RecordingNotificationPlatform.h"

#include <algorithm>

#include <fmt/format.h>

bool RecordingNotificationPlatform::HasPermission(const std::string& permission) const {
    return std::find(_granted.begin(), _granted.end(), permission) != _granted.end();
}

void RecordingNotificationPlatform::RequestPermission(const std::string& permission) {
    // Only notes the request: HasPermission stays false until GrantPermission is called.
    _requests.push_back(permission);
}

void RecordingNotificationPlatform::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : _channels)
        if (c.id == channel.id) {
            // Registering an id again replaces the channel in its old position, so ids stay
            // unique.
            c = channel;
            return;
        }
    _channels.push_back(channel);
}

NotificationStatus RecordingNotificationPlatform::Status(int32_t id) const {
    auto it = _entries.find(id);
    return it == _entries.end() ? NotificationStatus::Unknown : it->second.status;
}

void RecordingNotificationPlatform::Schedule(const ScheduledNotification& notification) {
    _calls.push_back(fmt::format("schedule {0}", notification.id));
    _entries[notification.id] = Entry{notification, NotificationStatus::Scheduled};
}

void RecordingNotificationPlatform::Update(const ScheduledNotification& notification) {
    _calls.push_back(fmt::format("update {0}", notification.id));
    // An unknown id gets a new entry here, and a delivered one becomes Scheduled again.
    _entries[notification.id] = Entry{notification, NotificationStatus::Scheduled};
}

void RecordingNotificationPlatform::Cancel(int32_t id) {
    // Logged even when the id is unknown and the erase does nothing.
    _calls.push_back(fmt::format("cancel {0}", id));
    _entries.erase(id);
}

std::vector<ScheduledNotification> RecordingNotificationPlatform::Pending() const {
    std::vector<ScheduledNotification> out;
    for (const auto& [id, entry] : _entries)
        if (entry.status == NotificationStatus::Scheduled) out.push_back(entry.notification);
    // The map yields ids in ascending order and the stable sort keeps that order for equal fire
    // times.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    return out;
}

void RecordingNotificationPlatform::SetDelivered(int32_t id) {
    auto it = _entries.find(id);
    if (it != _entries.end()) it->second.status = NotificationStatus::Delivered;
}
