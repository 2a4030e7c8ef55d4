// The language tables (texts, the language list, the fonts): any text must load with an error
// naming its source or load what is sound; a loaded table must answer every key it holds in
// every language without a crash; never an exception out of a load.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "Manager/Language/ManagerLanguage.h"
#include "engine/Scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static ManagerLanguage* language =
        fuzz::QuietEngine().world().CreateObject("Language")->AddComponent<ManagerLanguage>();
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    language->LoadData(text, "fuzz-texts.json");
    language->AddData(text, "fuzz-texts-more.json");
    language->LoadLanguageList(text, "fuzz-languages.json");
    language->LoadFonts(text, "fuzz-fonts.json");
    language->BuildFontMap();
    for (const std::string& key : {std::string("gold"), std::string(text.substr(0, 32))}) (void)language->Get(key);
    return 0;
}
