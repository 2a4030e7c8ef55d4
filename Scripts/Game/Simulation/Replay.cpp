/*
 * Converts the controls of one level between a vector with one entry per frame and run-length
 * text, and records or replays them live. The recorder fills that vector while the level runs,
 * Write and Save turn it into a file, and Load and Parse rebuild it for the player. Recorder and
 * player both index it by the engine's frame count minus their first frame, so a replay lines up
 * only if that first frame marks the same point of the level both times.
 */
#include "Game/Simulation/Replay.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/Engine.h"

namespace {
// The position in this array is the direction number of ReplayInput. Write indexes it and Parse
// searches it, so the order has to match From and Direction.
constexpr char kDirections[] = {'N', 'U', 'D', 'L', 'R'};
constexpr const char* kMagic = "ironbrick-replay";
// Runs per "input" line, so the file stays readable in a diff.
constexpr int32_t kRunsPerLine = 16;

// Succeeds only if the whole text is one number that fits T: "12x", "+5", " 5" and an empty text
// all fail. An unsigned T refuses a minus sign too.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

// Vertical wins over horizontal, and a component has to exceed 0.5 strictly: (0.6, 0.9) becomes
// up, (0.5, 0) becomes none.
ReplayInput ReplayInput::From(engine::Vec2 d, bool fire) {
    ReplayInput in;
    in.fire = fire;
    if (d.y > 0.5f)
        in.direction = 1;
    else if (d.y < -0.5f)
        in.direction = 2;
    else if (d.x < -0.5f)
        in.direction = 3;
    else if (d.x > 0.5f)
        in.direction = 4;
    return in;
}

engine::Vec2 ReplayInput::Direction() const {
    switch (direction) {
        case 1:
            return {0.f, 1.f};
        case 2:
            return {0.f, -1.f};
        case 3:
            return {-1.f, 0.f};
        case 4:
            return {1.f, 0.f};
        default:
            return {};
    }
}

std::string Replay::Write() const {
    std::string out = fmt::format("{} {}\nregion {}\nlevel {}\nseed {}\nframes {}\n", kMagic, kVersion, ToName(region),
                                  level, seed, inputs.size());
    int32_t onLine = 0;
    for (size_t i = 0; i < inputs.size();) {
        // j runs to the first frame that differs, so 120 idle frames followed by 34 of up with
        // fire come out as " N0*120 U1*34".
        size_t j = i;
        while (j < inputs.size() && inputs[j] == inputs[i]) ++j;
        if (onLine == 0) out += "input";
        out += fmt::format(" {}{}*{}", kDirections[inputs[i].direction], inputs[i].fire ? 1 : 0, j - i);
        if (++onLine == kRunsPerLine) {
            out += '\n';
            onLine = 0;
        }
        i = j;
    }
    if (onLine != 0) out += '\n';
    return out;
}

std::optional<Replay> Replay::Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    Replay r;
    // The comma operator sets the error first and then yields the nullopt that is returned; the
    // failures below use the same form.
    if (!std::getline(in, line)) return error = "empty replay", std::nullopt;
    {
        std::istringstream head(line);
        std::string magic;
        int32_t version = 0;
        if (!(head >> magic >> version) || magic != kMagic) return error = "not an ironbrick replay", std::nullopt;
        if (version != kVersion)
            return error = fmt::format("replay version {} (this build reads {})", version, kVersion), std::nullopt;
    }
    // -1 means that no frames line has been seen; the check after the loop relies on it.
    long long frames = -1;
    bool haveRegion = false, haveLevel = false, haveSeed = false;
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        std::string value;
        if (key == "region") {
            fields >> value;
            auto region = FromName<EGameType>(value);
            if (!region) return error = fmt::format("line {}: unknown region '{}'", lineNumber, value), std::nullopt;
            r.region = *region;
            haveRegion = true;
        } else if (key == "level") {
            fields >> value;
            if (!ParseNumber(value, r.level) || r.level < 1)
                return error = fmt::format("line {}: bad level '{}'", lineNumber, value), std::nullopt;
            haveLevel = true;
        } else if (key == "seed") {
            fields >> value;
            if (!ParseNumber(value, r.seed))
                return error = fmt::format("line {}: bad seed '{}'", lineNumber, value), std::nullopt;
            haveSeed = true;
        } else if (key == "frames") {
            fields >> value;
            if (!ParseNumber(value, frames) || frames < 0)
                return error = fmt::format("line {}: bad frame count '{}'", lineNumber, value), std::nullopt;
        } else if (key == "input") {
            while (fields >> value) {
                const size_t star = value.find('*');
                int32_t count = 0;
                int direction = -1;
                for (int d = 0; d < 5; ++d)
                    if (!value.empty() && value[0] == kDirections[d]) direction = d;
                // A star at index 2 guarantees at least three characters, so value[1] and
                // substr(3) are in range; this test has to stay first. "U1*34" gives up, fire and
                // 34 frames, while "U1*" fails on its empty count.
                if (star != 2 || direction < 0 || (value[1] != '0' && value[1] != '1') ||
                    !ParseNumber(std::string_view(value).substr(3), count) || count < 1)
                    return error = fmt::format("line {}: bad input run '{}'", lineNumber, value), std::nullopt;
                // Checked before the insert, so a huge count in a short file cannot allocate more
                // than 67,108,864 entries.
                if (r.inputs.size() + static_cast<size_t>(count) > (1u << 26))
                    return error = "replay too long", std::nullopt;
                r.inputs.insert(r.inputs.end(), static_cast<size_t>(count),
                                ReplayInput{static_cast<uint8_t>(direction), value[1] == '1'});
            }
        } else {
            return error = fmt::format("line {}: unknown field '{}'", lineNumber, key), std::nullopt;
        }
    }
    if (!haveRegion || !haveLevel || !haveSeed || frames < 0)
        return error = "replay misses region, level, seed or frames", std::nullopt;
    // Catches input that was cut short or edited without its header.
    if (static_cast<long long>(r.inputs.size()) != frames)
        return error = fmt::format("replay has {} frames of input, its header says {}", r.inputs.size(), frames),
               std::nullopt;
    return r;
}

bool Replay::Save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return error = fmt::format("cannot write '{}'", file.string()), false;
    out << Write();
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows
    // in the check below.
    out.close();
    if (!out) return error = fmt::format("cannot write '{}'", file.string()), false;
    return true;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = fmt::format("cannot read '{}'", file.string()), std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

// The entry of the current frame, shared by the move and fire answers. With first frame 100 and an
// empty recording, a call in frame 103 grows it to four entries and returns the last. The resize
// may move the storage, so don't keep the reference past the next call.
ReplayInput& ReplayRecorder::Slot() {
    const int64_t f = engine::Engine::Get().time().frameCount - _firstFrame;
    if (f < 0) return _ignored = {};
    // Frames the tank did not ask in (not ready yet) repeat nothing: they stay empty.
    if (static_cast<int64_t>(_out.size()) <= f) _out.resize(static_cast<size_t>(f) + 1);
    return _out[static_cast<size_t>(f)];
}

engine::Vec2 ReplayRecorder::MovementDirection() {
    const engine::Vec2 d = _move ? _move->MovementDirection() : engine::Vec2{};
    ReplayInput& slot = Slot();
    // The tank gets the rounded direction rather than the controller's own vector, so the recorded
    // level is steered by exactly what a playback will return.
    slot.direction = ReplayInput::From(d, false).direction;
    return slot.Direction();
}

bool ReplayRecorder::Fire() {
    const bool fire = _fire && _fire->Fire();
    Slot().fire = fire;
    return fire;
}

ReplayInput ReplayPlayer::Current() const {
    // Looked up by frame, not by call: asking twice in one frame gives the same answer, and frames
    // without a question don't shift the rest.
    const int64_t f = engine::Engine::Get().time().frameCount - _firstFrame;
    if (f < 0 || f >= static_cast<int64_t>(_inputs.size())) return {};
    return _inputs[static_cast<size_t>(f)];
}

uint64_t Fnv1a64(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // Unsigned, so bytes above 127 are not sign-extended and the hash doesn't depend on the
    // platform's char.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
