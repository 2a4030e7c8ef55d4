#pragma once
// The stand-in analytics back end: appends each event as one JSON line
//   {"time":"2024-05-01 10:00:00","event":"play","params":{"level":"3","state":"win",...}}
// to a log file, parameters in the order sent. When the next line would take the file past
// maxBytes, the file becomes <file>.1 (the older ones move up to .2, .3, ...) and only
// keepFiles old files are kept. Without a file (an engine without a data folder) nothing is
// written; printing to standard output works either way.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Manager/AnalyticsService/ManagerAnalytics.h"

class AnalyticsEventLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr uintmax_t kDefaultMaxBytes = 1024 * 1024;
    static constexpr int kDefaultKeepFiles = 3;

    struct Options {
        std::filesystem::path file;
        uintmax_t maxBytes = kDefaultMaxBytes;
        int keepFiles = kDefaultKeepFiles;
    };

    explicit AnalyticsEventLog(Options options);

    // `time` is the time of day the event was sent ("yyyy-MM-dd HH:mm:ss").
    void LogEvent(const std::string& eventName, const std::vector<EventParameter>& eventParameters,
                  const std::string& time);

    static std::string ToJsonLine(const std::string& eventName, const std::vector<EventParameter>& eventParameters,
                                  const std::string& time);
    // <file>.<index>, index from 1 (the most recent old file).
    static std::filesystem::path RotatedFile(const std::filesystem::path& file, int index);

    const Options& options() const { return _options; }
    // A launch choice: it holds for every game session of the process.
    static void SetPrintToStdout(bool print);
    static bool PrintToStdout();

private:
    void RotateIfNeeded(uintmax_t incomingBytes);

    Options _options;
    bool _writeFailedLogged = false;
};
