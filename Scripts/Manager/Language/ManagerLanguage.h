#pragma once
// The language service: every visible text is looked up here by key, in the language chosen in
// the profile, and every label asks here which font can draw that language.
//
// Texts are kept in their logical (reading) order for every language, Arabic included: the
// text renderer splits a text into direction runs and shapes each, so nothing is turned around
// here and "{0}" placeholders stay as they are written.
//
// Look-up rules:
//   - an empty key is the empty text;
//   - a language with no (or an empty) text for a key falls back to English, with a warning
//     on each such look-up;
//   - a key the table does not know at all shows the key itself, so a missing entry is visible
//     on screen but never breaks a screen; it is reported once per key.
//
// The component registers itself when it wakes unless a language service is registered
// already, and installs its look-up as ServiceUtils::Localize while it is the registered one.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Fonts.h"

class ManagerUserData;

// Fonts and the language codes each serves.
struct FontLanguage {
    engine::FontFace font;
    std::vector<std::string> languagesCode;
};

class ManagerLanguage : public engine::Component {
public:
    // The fallback language, and the one used while no profile is around.
    static constexpr const char* kFallbackLanguage = "en";
    // The languages the game ships, in the order the tables are checked against.
    static const std::vector<std::string>& LanguageCodes();

    // key -> (language code -> text)
    using TextTable = std::map<std::string, std::map<std::string, std::string>>;
    // code -> display name, in file order
    using LanguageList = std::vector<std::pair<std::string, std::string>>;

    // --- authored: the content files, relative to the content folder (or absolute)
    std::string fileLanguageList = "language/languages.json";
    std::string fileData = "language/texts.json";
    std::string fileFonts = "language/fonts.json";

    static void Describe(engine::TypeBuilder<ManagerLanguage>& t) {
        t.Field("fileLanguageList", &ManagerLanguage::fileLanguageList)
            .Field("fileData", &ManagerLanguage::fileData)
            .Field("fileFonts", &ManagerLanguage::fileFonts);
    }

    // Fonts read from fileFonts (or set by code before the component wakes). Until then the
    // default is Debian's DejaVu Sans Bold, which draws Latin, Vietnamese, Cyrillic and Arabic.
    engine::FontFace defaultFont{.path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    std::vector<FontLanguage> fonts;

    // --- look-up
    // The translation of `key` in the current language (see the rules above).
    std::string Get(const std::string& key);
    // The translation in a given language, with the same rules.
    std::string Get(const std::string& key, const std::string& langCode);
    // The font of the current language.
    const engine::FontFace& GetFont() const;
    // The font mapped to the code; the default font, with a warning, when there is none.
    const engine::FontFace& GetFont(const std::string& langCode) const;
    // Offered languages (code, display name) in the order of the language list.
    const LanguageList& languages() const { return _languages; }
    // The profile's language, or the fallback while there is no profile or it names none.
    std::string CurrentLanguage() const;

    // --- loading (done when the component wakes; public for tools and tests)
    // Each returns false and logs an error naming `source` when the text is unusable; what
    // could be read is kept.
    bool LoadLanguageList(std::string_view json, const std::string& source);
    bool LoadData(std::string_view json, const std::string& source);
    // Adds the keys of another texts file to what is loaded; a key already loaded is an error.
    bool AddData(std::string_view json, const std::string& source);
    bool LoadFonts(std::string_view json, const std::string& source);
    // Builds the code -> font map from `fonts`. A code listed under two fonts is an authoring
    // error: it is reported and the first font is kept. Returns false when any was reported.
    bool BuildFontMap();
    // Loads the three files named by the fields.
    void LoadAll();
    const TextTable& data() const { return _data; }

    // A content path made absolute: relative paths are read from the engine's content folder.
    static std::filesystem::path ResolveAssetPath(const std::string& relative);
    // A font file found on this machine: `path` itself when absolute, else under one of
    // `folders`, else the first of `alternatives` found the same way. Empty when none exists.
    static std::string FindFontFile(const std::string& path, const std::vector<std::string>& alternatives,
                                    const std::vector<std::string>& folders);

    // --- content checks
    // The "{...}" placeholders of a text, sorted ("{0}", "{1}", "{0:D2}").
    static std::vector<std::string> Placeholders(std::string_view text);
    // One line per problem: a key with a missing or empty text in one of `codes`, or whose
    // placeholders differ from its English text's.
    static std::vector<std::string> CheckTable(const TextTable& table, const std::vector<std::string>& codes);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ManagerUserData* UserData() const;

    TextTable _data;
    std::map<std::string, engine::FontFace> _hashFontLanguage;
    mutable ManagerUserData* _userData = nullptr;
    LanguageList _languages;
    // Keys already reported as missing from the table.
    std::set<std::string> _missingKeys;
    bool _registered = false;
};
