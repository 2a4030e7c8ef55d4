/*
 * Sends a line to stderr if its level passes, then to the sinks in the order they were added. All
 * state sits in one function-local static, so logging works from the first call, even while other
 * globals are still being built. LogCapture is an ordinary sink: its constructor registers a
 * lambda holding this, and its destructor takes it out again.
 */
#include "engine/Core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (s.stderrEnabled && level >= s.stderrLevel) {
        // The view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.sinks.empty()) return;
    LogLine line{level, std::string(text)};
    // A sink may remove itself while we walk: iterate over a copy.
    auto sinks = s.sinks;
    // A sink removed by another one during the walk still gets this line.
    for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    // Ids count up and aren't handed out again, so removing a stale id does nothing.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

LogCapture::LogCapture() : id_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

// The whole text must match; part of a line isn't found.
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

}  // namespace engine
