/*
 * Holds the notification schedule in memory and mirrors it to a JSON file in the data directory;
 * it records notifications and does not display them. The constructor loads the file once, and
 * from then on memory is what queries answer from. RegisterChannel, Put and Cancel change
 * `_contents` first and then have Write save the whole schedule again. ReadFile and Describe work
 * without an instance, which lets PrintNotificationSchedule report on the file without building a
 * platform object.
 */
#include "Manager/MobileNotification/DesktopNotificationPlatform.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"

namespace {

// A missing key or a value of another type gives an empty string. The contains check must come
// first, because operator[] on a const json object requires the key to exist.
std::string Text(const nlohmann::json& object, const char* key) {
    return object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : std::string();
}

}  // namespace

DesktopNotificationPlatform::DesktopNotificationPlatform(std::filesystem::path dataDir)
    : _file(std::move(dataDir) / kFileName) {
    std::error_code ec;
    // No file yet is a normal start, so it gives no warning. With the error_code overload a failed
    // query counts as "not there" instead of throwing.
    if (!std::filesystem::exists(_file, ec)) return;
    std::string error;
    // Contents are taken whole or not at all. After a failure the file stays as it is until the
    // next change writes the schedule again.
    if (auto contents = ReadFile(_file, error))
        _contents = std::move(*contents);
    else
        engine::Log::Warning("Notifications: '{0}' cannot be read ({1}); starting an empty schedule.", _file.string(),
                             error);
}

// Strict about what identifies an entry and lenient about the rest: one notification without an
// integer id or a readable fire time rejects the whole file, while missing texts become empty.
// `error` is set only when nullopt is returned.
std::optional<DesktopNotificationPlatform::FileContents> DesktopNotificationPlatform::ReadFile(
    const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off; bad input comes back as a discarded value,
    // tested next.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    FileContents out;
    // A channel that is not an object is ignored, unlike a `notifications` value that is not a
    // list, which fails the read.
    if (root.contains("channel") && root["channel"].is_object()) {
        const auto& c = root["channel"];
        out.channel = NotificationChannel{
            Text(c, "id"), Text(c, "name"), Text(c, "description"),
            c.contains("importance") && c["importance"].is_number_integer() ? c["importance"].get<int>() : 3};
    }
    if (root.contains("notifications")) {
        if (!root["notifications"].is_array()) {
            error = "\"notifications\" is not a list";
            return std::nullopt;
        }
        for (const auto& n : root["notifications"]) {
            if (!n.is_object() || !n.contains("id") || !n["id"].is_number_integer()) {
                error = "a notification has no id";
                return std::nullopt;
            }
            auto fire = engine::DateTime::Parse(Text(n, "fireTime"));
            if (!fire) {
                error = fmt::format("notification {0} has no fire time", n["id"].get<int64_t>());
                return std::nullopt;
            }
            ScheduledNotification s;
            s.id = n["id"].get<int32_t>();
            s.channelId = Text(n, "channelId");
            s.title = Text(n, "title");
            s.text = Text(n, "text");
            s.smallIcon = Text(n, "smallIcon");
            s.largeIcon = Text(n, "largeIcon");
            s.fireTime = *fire;
            out.notifications.push_back(std::move(s));
        }
    }
    return out;
}

// Saves the complete schedule each time, not just the change. Failures are only logged:
// `_contents` keeps the change, and the next Write tries again with everything. The ordered_json
// type keeps the keys in the order they are assigned here.
void DesktopNotificationPlatform::Write() const {
    nlohmann::ordered_json root;
    if (_contents.channel) {
        const auto& c = *_contents.channel;
        root["channel"] = {
            {"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}};
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Pending gives a copy sorted by fire time, so the file lists the earliest first whatever
    // order the entries were added in.
    for (const ScheduledNotification& n : Pending()) {
        nlohmann::ordered_json j;
        j["id"] = n.id;
        j["fireTime"] = n.fireTime.ToString();
        j["title"] = n.title;
        j["text"] = n.text;
        j["channelId"] = n.channelId;
        j["smallIcon"] = n.smallIcon;
        j["largeIcon"] = n.largeIcon;
        list.push_back(std::move(j));
    }
    root["notifications"] = std::move(list);

    // Written beside the real file and then renamed over it, so the old schedule is not truncated
    // while the new text is being produced.
    std::filesystem::path temporary = _file;
    temporary += ".tmp";
    {
        // The inner block closes the stream, which flushes its buffer, before the rename puts the
        // file in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << '\n';
        if (!out) {
            engine::Log::Warning("Notifications: '{0}' cannot be written; the schedule is kept in memory.",
                                 temporary.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, _file, ec);
    if (ec)
        engine::Log::Warning("Notifications: '{0}' cannot be replaced ({1}); the schedule is kept in memory.",
                             _file.string(), ec.message());
}

// Permission counts as granted for any name, which leaves RequestPermission nothing to do.
bool DesktopNotificationPlatform::HasPermission(const std::string&) const { return true; }

void DesktopNotificationPlatform::RequestPermission(const std::string&) {}

void DesktopNotificationPlatform::RegisterChannel(const NotificationChannel& channel) {
    // An empty optional differs from any channel, so the first registration is saved; repeating
    // the same one does not touch the file.
    if (_contents.channel == channel) return;
    _contents.channel = channel;
    Write();
}

// An entry leaves the list only through Cancel, so one whose fire time has passed still reports
// Scheduled.
NotificationStatus DesktopNotificationPlatform::Status(int32_t id) const {
    for (const auto& n : _contents.notifications)
        if (n.id == id) return NotificationStatus::Scheduled;
    return NotificationStatus::Unknown;
}

// Backs both Schedule and Update. A known id is overwritten in its place and an unknown one
// appended: scheduling id 7 twice leaves one entry with the second's data, and updating an id that
// was never scheduled adds it.
void DesktopNotificationPlatform::Put(const ScheduledNotification& notification) {
    auto it = std::find_if(_contents.notifications.begin(), _contents.notifications.end(),
                           [&](const auto& n) { return n.id == notification.id; });
    if (it != _contents.notifications.end())
        *it = notification;
    else
        _contents.notifications.push_back(notification);
    Write();
}

void DesktopNotificationPlatform::Schedule(const ScheduledNotification& notification) { Put(notification); }

void DesktopNotificationPlatform::Update(const ScheduledNotification& notification) { Put(notification); }

void DesktopNotificationPlatform::Cancel(int32_t id) {
    const auto before = _contents.notifications.size();
    std::erase_if(_contents.notifications, [id](const auto& n) { return n.id == id; });
    // Cancelling an unknown id removes nothing and so skips the write.
    if (_contents.notifications.size() != before) Write();
}

std::vector<ScheduledNotification> DesktopNotificationPlatform::Pending() const {
    std::vector<ScheduledNotification> out = _contents.notifications;
    // The sort is stable, so entries with equal fire times keep their stored order; `_contents`
    // itself is not reordered.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    return out;
}

// Sorts its own copy, since the contents may come straight from a file in any order. The
// comparison with `now` is inclusive: at 10:00 an entry for 10:00 is marked as due, one for 10:01
// is not.
std::string DesktopNotificationPlatform::Describe(const FileContents& contents, engine::DateTime now) {
    std::vector<ScheduledNotification> list = contents.notifications;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    if (list.empty()) return "No notifications are scheduled.\n";
    std::string out = "Notifications scheduled (local time):\n";
    for (const auto& n : list) {
        out += fmt::format("  {0}  #{1}  {2} - {3}{4}\n", n.fireTime.ToString(), n.id, n.title, n.text,
                           n.fireTime <= now ? "  (due while the game was away)" : "");
    }
    return out;
}

// Returns 0 when the schedule was printed or no file exists yet, and 1 when the file cannot be
// read; that error goes to stderr, apart from the report.
int PrintNotificationSchedule(const std::filesystem::path& dataDir, engine::DateTime now) {
    const std::filesystem::path file = dataDir / DesktopNotificationPlatform::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        std::printf(
            "No notifications are scheduled (no %s in %s yet: the game schedules them when it runs in a window).\n",
            DesktopNotificationPlatform::kFileName, dataDir.c_str());
        return 0;
    }
    std::string error;
    auto contents = DesktopNotificationPlatform::ReadFile(file, error);
    if (!contents) {
        std::fprintf(stderr, "ironbrick: the notification schedule '%s' cannot be read: %s\n", file.c_str(),
                     error.c_str());
        return 1;
    }
    // Printed with fputs because titles and texts may contain percent signs, which printf would
    // take as format directives.
    std::fputs(DesktopNotificationPlatform::Describe(*contents, now).c_str(), stdout);
    return 0;
}
