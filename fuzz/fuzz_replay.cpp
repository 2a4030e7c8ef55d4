// Replays: any text must be refused with a reason or read as a replay that writes back to a text
// reading the same; never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Game/Simulation/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    auto replay = Replay::Parse(text, error);
    if (!replay) {
        if (error.empty()) fuzz::Broken("a refused replay says nothing about why");
        return 0;
    }
    const std::string written = replay->Write();
    auto again = Replay::Parse(written, error);
    if (!again) fuzz::Broken("a written replay does not read back: " + error);
    if (again->Write() != written) fuzz::Broken("a replay changes between two writes");
    return 0;
}
