#pragma once
// Plain diagnostic lines with three levels. Every line goes to stderr (unless muted) and to
// every attached sink, so tests can read what the game said.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Info(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Warning(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Error(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Lines below this level are not printed to stderr (sinks still get them).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
};

// Collects every line while alive; the usual way for a test to check a log line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::vector<std::string> Texts() const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
