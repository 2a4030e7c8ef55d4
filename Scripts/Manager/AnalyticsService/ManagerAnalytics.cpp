/*
 * Brings the service up in steps and then forwards events to the log. Awake registers it, Start
 * launches the check, and the check creates the log and sets _ready last, which is what lets
 * LogEvent through.
 */
#include "Manager/AnalyticsService/ManagerAnalytics.h"

#include "Manager/AnalyticsService/AnalyticsEventLog.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

ManagerAnalytics::ManagerAnalytics() = default;
ManagerAnalytics::~ManagerAnalytics() = default;

void ManagerAnalytics::SetPrintToStdout(bool print) { AnalyticsEventLog::SetPrintToStdout(print); }

void ManagerAnalytics::Awake() {
    // A second boot object destroys itself as it wakes; its copy must not push out the live one.
    if (gameObject()->IsDestroyPending()) return;
    ServiceLocator::AddService<ManagerAnalytics>(this);
}

void ManagerAnalytics::OnDestroy() { ServiceLocator::RemoveService<ManagerAnalytics>(this); }

void ManagerAnalytics::Start() { CheckDependencies(); }

engine::Task<void> ManagerAnalytics::CheckDependencies() {
    engine::Ref<ManagerAnalytics> self(this);
    // The check answers later, like the real one; it dies with the object.
    co_await engine::Delay(0.f, gameObject(), true);
    // The object may have been destroyed during the wait, so this is tested before any member is
    // touched.
    if (!self) co_return;
    // On failure _ready stays false and no log is created. Start is the only caller of the check,
    // so this instance goes on dropping events.
    if (dependencyStatusForCheck != DependencyStatus::Available) {
        engine::Log::Error("Analytics: could not resolve all dependencies: {}", "Unavailable");
        co_return;
    }
    AnalyticsEventLog::Options options;
    const auto& dataDir = engine::Engine::Get().Config().dataDir;
    if (!dataDir.empty()) options.file = dataDir / AnalyticsEventLog::kFileName;
    app = std::make_unique<AnalyticsEventLog>(std::move(options));
    engine::Log::Info("Analytics ready");
    _ready = true;
}

void ManagerAnalytics::LogEvent(const std::string& eventName, const std::vector<EventParameter>& eventParameters) {
    if (!_ready || !app) return;
    const std::string time = engine::Engine::Get().clock().Now().ToString();
    app->LogEvent(eventName, eventParameters, time);
    // Called after the log has been given the event, and not for events dropped above, so an
    // observer sees just what was passed on.
    if (onEventSent) onEventSent(eventName, eventParameters);
}
