#pragma once
// A label: binds the text widget on its object to a translation key and shows it again when the
// player changes language. Screens put numbers after a translated word with SetExtText
// (" 7" after "Level"); with no key the widget shows that extra text alone.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiText.h"

class ManagerEvents;
class ManagerLanguage;

class MultiLanguage : public engine::Component {
public:
    // --- authored
    std::string key;
    // Shown in capitals (for the scripts that have them).
    bool upper = false;

    static void Describe(engine::TypeBuilder<MultiLanguage>& t) {
        t.Field("key", &MultiLanguage::key).Field("upper", &MultiLanguage::upper);
    }

    // Nothing before the label has started; see the header comment for what is shown.
    void UpdateText();
    void SetKey(std::string newKey);
    void SetExtText(std::string str);
    // Fills the translation's numbered fields ("Day {0}") with these texts; a translation whose
    // fields do not match shows unfilled.
    void SetFormatArguments(std::vector<std::string> arguments);
    const std::string& ext() const { return _ext; }
    bool ready() const { return _ready; }

    // Upper case of a UTF-8 text for Latin (Vietnamese included), Greek and Cyrillic letters;
    // every other character (Arabic, Thai, Devanagari, CJK, combining marks, bytes that are not
    // UTF-8) is kept as it is.
    static std::string ToUpper(std::string_view utf8);
    static char32_t ToUpper(char32_t codePoint);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ManagerEvents* _managerEvents = nullptr;
    ManagerLanguage* _managerLanguage = nullptr;
    engine::Ref<engine::UiText> _text;
    std::string _ext;
    std::vector<std::string> _arguments;
    bool _ready = false;
    bool _subscribed = false;
};
