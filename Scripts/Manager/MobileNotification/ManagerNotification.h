#pragma once
// Local notifications that bring the player back: the authored rows (NotificationConfigs), each
// scheduled `date` days after the player last came or went. Every time the game gains or loses
// focus all of them are moved forward again, in the language of that moment, so they only fire
// after days of absence; coming back also clears the ones already delivered from the bar.
//
// The device's service is an INotificationPlatform: the one registered in the ServiceLocator
// when there is one (a phone's, a test's), otherwise the game's own: the desktop schedule in
// the data folder for a windowed game, the recording one for headless runs. Starting the
// service asks for the permission, registers the channel and schedules the rows (the first
// focus of the run).
//
// A component on the persistent "Service" object; registers itself when created unless a
// ManagerNotification is registered already. Main thread only.
#include <memory>
#include <string>

#include "Configs/ConfigRef.h"
#include "Configs/NotificationConfigs.h"
#include "Manager/MobileNotification/INotificationPlatform.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerNotification : public engine::Component {
public:
    static constexpr const char* kProductName = "Ironbrick";
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

    ConfigRef<NotificationConfigs> configs;

    static void Describe(engine::TypeBuilder<ManagerNotification>& t) {
        t.Field("configs", &ManagerNotification::configs);
    }

    bool ready() const { return _ready; }
    INotificationPlatform* platform() const { return _platform; }

    void RequestPermission();
    void RegisterNotificationChannel();
    // The product name in lower case with blanks as "_", followed by "_channel_id".
    static std::string GetChannelId();
    // Cancels every row's notification that the device reports as delivered.
    void CleanNotificationBar();
    // Schedules every row `date` days from now, with its texts in the current language.
    void UpdateAllNotification();
    // Updates the notification of that id in place while it is scheduled, else schedules it.
    void Send(const std::string& title, const std::string& text, const std::string& largeIcon,
              const std::string& smallIcon, engine::DateTime fireTime, int32_t notificationId);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    std::string Localize(const std::string& key) const;

    std::unique_ptr<INotificationPlatform> _ownPlatform;
    INotificationPlatform* _platform = nullptr;
    bool _ready = false;
};
