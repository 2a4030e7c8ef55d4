/*
 * Keeps a pending reminder for the configured rows, timed from the latest focus change. Start
 * settles on a backend, asks for the permission and registers the channel before the first rows
 * are sent; only after that do focus changes count. Both paths end in UpdateAllNotification, which
 * passes each row through Send. The row id is the key by which Send and CleanNotificationBar ask
 * the backend for a notification's state.
 */
#include "Manager/MobileNotification/ManagerNotification.h"

#include <algorithm>
#include <cctype>

#include "Manager/Language/ManagerLanguage.h"
#include "Manager/MobileNotification/DesktopNotificationPlatform.h"
#include "Manager/MobileNotification/RecordingNotificationPlatform.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void ManagerNotification::Awake() {
    if (!ServiceLocator::ServiceAvailable<ManagerNotification>()) ServiceLocator::AddService<ManagerNotification>(this);
}

// A duplicate that never registered leaves the registered instance in place, because RemoveService
// compares the pointer.
void ManagerNotification::OnDestroy() { ServiceLocator::RemoveService<ManagerNotification>(this); }

void ManagerNotification::Start() {
    if (ServiceLocator::ServiceAvailable<INotificationPlatform>())
        _platform = ServiceLocator::GetService<INotificationPlatform>();
    // Tests the pointer, not the registration, so a backend registered as null also ends in the
    // fallback. _ownPlatform stays empty when a registered backend is used, which this component
    // does not own.
    if (!_platform) {
        const engine::EngineConfig& config = engine::Engine::Get().Config();
        if (!config.headless && !config.dataDir.empty())
            _ownPlatform = std::make_unique<DesktopNotificationPlatform>(config.dataDir);
        else
            _ownPlatform = std::make_unique<RecordingNotificationPlatform>();
        _platform = _ownPlatform.get();
    }
    RequestPermission();
    RegisterNotificationChannel();
    _ready = true;
    // The run starts with the game in front.
    CleanNotificationBar();
    UpdateAllNotification();
}

void ManagerNotification::OnApplicationFocus(bool hasFocus) {
    // A focus change before Start has set up the backend is dropped; Start does the same clean and
    // update itself.
    if (!_ready) return;
    if (hasFocus) CleanNotificationBar();
    UpdateAllNotification();
}

void ManagerNotification::RequestPermission() {
    if (_platform && !_platform->HasPermission(kPermission)) _platform->RequestPermission(kPermission);
}

std::string ManagerNotification::GetChannelId() {
    std::string id = kProductName;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold. "Ironbrick" gives "ironbrick_channel_id".
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return c == ' ' ? '_' : static_cast<char>(std::tolower(c)); });
    return id + "_channel_id";
}

void ManagerNotification::RegisterNotificationChannel() {
    if (!_platform) return;
    _platform->RegisterChannel(NotificationChannel{GetChannelId(), std::string(kProductName) + " Channel",
                                                   std::string(kProductName) + " Notifications", 3});
}

void ManagerNotification::CleanNotificationBar() {
    if (!_platform) return;
    for (const NotificationData& row : configs->data)
        if (_platform->Status(row.id) == NotificationStatus::Delivered) _platform->Cancel(row.id);
}

std::string ManagerNotification::Localize(const std::string& key) const {
    if (!ServiceLocator::ServiceAvailable<ManagerLanguage>()) return key;
    ManagerLanguage* language = ServiceLocator::GetService<ManagerLanguage>();
    return language ? language->Get(key) : key;
}

void ManagerNotification::UpdateAllNotification() {
    if (!_platform) return;
    // One clock reading serves the whole pass, so rows with the same `date` get the same fire
    // time.
    const engine::DateTime now = engine::Engine::Get().clock().Now();
    for (const NotificationData& row : configs->data)
        Send(Localize(row.titleKey), Localize(row.textKey), row.largeIcon, row.smallIcon, now.AddDays(row.date),
             row.id);
}

void ManagerNotification::Send(const std::string& title, const std::string& text, const std::string& largeIcon,
                               const std::string& smallIcon, engine::DateTime fireTime, int32_t notificationId) {
    if (!_platform) return;
    ScheduledNotification n{notificationId, GetChannelId(), title, text, smallIcon, largeIcon, fireTime};
    // A delivered id is no longer Scheduled, so it goes through Schedule like an unknown one.
    if (_platform->Status(notificationId) == NotificationStatus::Scheduled)
        _platform->Update(n);
    else
        _platform->Schedule(n);
}
