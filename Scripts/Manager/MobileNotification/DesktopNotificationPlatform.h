#pragma once
// The desktop's notification backend: a desktop has no notification bar of ours, so this one
// only keeps the current schedule, in `notifications.json` of the data folder, where the
// player can read it (`ironbrick --notifications` prints it). It never delivers anything.
//
// The file is written whole after every change (a temporary file renamed over it, so a crash
// leaves the old schedule or the new one) and read when the backend is made, so a restart
// finds what the last run scheduled. A file that cannot be read is logged and starts an empty
// schedule; one that cannot be written is logged and the schedule lives on in memory.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Manager/MobileNotification/INotificationPlatform.h"

class DesktopNotificationPlatform : public INotificationPlatform {
public:
    static constexpr const char* kFileName = "notifications.json";

    explicit DesktopNotificationPlatform(std::filesystem::path dataDir);

    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationStatus Status(int32_t id) const override;
    void Schedule(const ScheduledNotification& notification) override;
    void Update(const ScheduledNotification& notification) override;
    void Cancel(int32_t id) override;
    std::vector<ScheduledNotification> Pending() const override;

    const std::filesystem::path& file() const { return _file; }

    struct FileContents {
        std::optional<NotificationChannel> channel;
        std::vector<ScheduledNotification> notifications;
    };
    // The schedule file's contents; nothing, with the reason in `error`, when it cannot be read.
    static std::optional<FileContents> ReadFile(const std::filesystem::path& file, std::string& error);
    // The schedule as the command line prints it, times local; `now` marks what is past.
    static std::string Describe(const FileContents& contents, engine::DateTime now);

private:
    void Put(const ScheduledNotification& notification);
    void Write() const;

    std::filesystem::path _file;
    FileContents _contents;
};

// `ironbrick --notifications`: prints the schedule kept in `dataDir`; the exit code.
int PrintNotificationSchedule(const std::filesystem::path& dataDir, engine::DateTime now);
