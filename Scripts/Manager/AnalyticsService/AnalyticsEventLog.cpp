/*
 * Turns each event into one JSON line and appends it to the log file, which is opened and closed
 * again for every event. Standard output, when switched on, gets the line first and does not
 * depend on the file. Rotation is done before the append, so a line is never split between two
 * files.
 */
#include "Manager/AnalyticsService/AnalyticsEventLog.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "Manager/SessionState.h"

AnalyticsEventLog::AnalyticsEventLog(Options options) : _options(std::move(options)) {
    // A negative count is treated as 0, which means a full file is deleted instead of renamed.
    if (_options.keepFiles < 0) _options.keepFiles = 0;
}

std::filesystem::path AnalyticsEventLog::RotatedFile(const std::filesystem::path& file, int index) {
    auto rotated = file;
    rotated += "." + std::to_string(index);
    return rotated;
}

std::string AnalyticsEventLog::ToJsonLine(const std::string& eventName,
                                          const std::vector<EventParameter>& eventParameters, const std::string& time) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Parameters are stored by name, so a repeated name keeps its first position but takes the
    // last value.
    for (const auto& p : eventParameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = time;
    line["event"] = eventName;
    line["params"] = std::move(params);
    // Replace rather than throw on a broken UTF-8 text: a log line must never stop the game.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsEventLog::RotateIfNeeded(uintmax_t incomingBytes) {
    std::error_code ec;
    const auto& file = _options.file;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // With maxBytes 100, a file of 60 bytes still takes a line of 40, but a line of 41 rotates it
    // first. A missing file gives an error and has nothing to rotate. An empty one is left alone,
    // so a single line longer than maxBytes is still written.
    if (ec || size == 0 || size + incomingBytes <= _options.maxBytes) return;
    if (_options.keepFiles == 0) {
        std::filesystem::remove(file, ec);
        return;
    }
    std::filesystem::remove(RotatedFile(file, _options.keepFiles), ec);
    // Goes from the oldest file down so that each target name is already free. With keepFiles 3,
    // .3 is deleted, .2 becomes .3, .1 becomes .2, and the current file then becomes .1.
    for (int i = _options.keepFiles - 1; i >= 1; --i) {
        auto from = RotatedFile(file, i);
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, RotatedFile(file, i + 1), ec);
    }
    std::filesystem::rename(file, RotatedFile(file, 1), ec);
    // Only the last rename is reported. If it fails, the next line is still appended to the
    // current file, which then grows past maxBytes.
    if (ec) engine::Log::Warning("Analytics log {} cannot be rotated: {}", file.string(), ec.message());
}

void AnalyticsEventLog::LogEvent(const std::string& eventName, const std::vector<EventParameter>& eventParameters,
                                 const std::string& time) {
    const std::string line = ToJsonLine(eventName, eventParameters, time);
    if (PrintToStdout()) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (_options.file.empty()) return;
    // The extra byte is the line break, which binary mode below keeps as a single byte on every
    // platform.
    RotateIfNeeded(line.size() + 1);
    std::ofstream out(_options.file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Warns once per log object, as a file that cannot be written would otherwise bring a warning
    // with every event.
    if (!out && !_writeFailedLogged) {
        _writeFailedLogged = true;
        engine::Log::Warning("Analytics log {} cannot be written", _options.file.string());
    }
}

void AnalyticsEventLog::SetPrintToStdout(bool print) { SessionState::Current().launch.analyticsToStdout = print; }
bool AnalyticsEventLog::PrintToStdout() { return SessionState::Current().launch.analyticsToStdout; }
