// Object templates: any text must be refused with a logged error or a ContentError, or build an
// object tree off world with every component field bound; never a crash or another exception.
// The shipped templates are indexed too, so references to them resolve as in the game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Core/Errors.h"
#include "engine/Scene/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::TemplateLibrary& templates = fuzz::QuietEngine(true).templates();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    templates.AddFromText("FuzzTemplate", text, "fuzz.json");
    const engine::Template* t = templates.TryLoad("FuzzTemplate");
    if (!t) return 0;
    try {
        auto tree = templates.Build(*t);
        if (!tree) fuzz::Broken("Build gave no tree and no error");
    } catch (const engine::ContentError&) {
        // Refused with a reason: what a bad template should do.
    }
    return 0;
}
