#include "Manager/Language/MultiLanguage.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

// ---------------------------------------------------------------- lifecycle

void MultiLanguage::Awake() {
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerLanguage = ServiceLocator::GetService<ManagerLanguage>();
}

void MultiLanguage::Start() {
    _text = gameObject()->GetComponent<engine::UiText>();
    if (!_text) engine::Log::Warning("MultiLanguage on \"{}\" has no text to show \"{}\".", gameObject()->name(), key);
    if (_managerEvents) {
        _managerEvents->AddListener(gameObject(), EventId::LanguageChanged,
                                    EventAction::Bind(this, &MultiLanguage::UpdateText));
        _subscribed = true;
    }
    _ready = true;
    UpdateText();
}

void MultiLanguage::OnDestroy() {
    _ready = false;
    if (!_subscribed) return;
    _subscribed = false;
    // Only this label's listener: other components of the object keep theirs. The bus may be
    // gone already when the whole process is shutting down.
    if (ServiceLocator::ServiceAvailable<ManagerEvents>() &&
        ServiceLocator::GetService<ManagerEvents>() == _managerEvents)
        _managerEvents->RemoveListener(EventId::LanguageChanged, EventAction::Bind(this, &MultiLanguage::UpdateText));
}

// ---------------------------------------------------------------- text

void MultiLanguage::UpdateText() {
    if (!_ready) return;
    engine::UiText* text = _text.Get();
    if (!text) return;
    if (key.empty()) {
        text->SetText(_ext);
        return;
    }
    std::string translated = _managerLanguage ? _managerLanguage->Get(key) : key;
    if (!_arguments.empty()) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        for (const std::string& a : _arguments) store.push_back(a);
        try {
            translated = fmt::vformat(translated, store);
        } catch (const fmt::format_error&) {
            // Shown unfilled: the content check reports texts whose fields differ from English.
        }
    }
    if (upper) translated = ToUpper(translated);
    if (_managerLanguage) text->SetFont(_managerLanguage->GetFont());
    text->SetText(translated + _ext);
}

void MultiLanguage::SetKey(std::string newKey) {
    key = std::move(newKey);
    UpdateText();
}

void MultiLanguage::SetFormatArguments(std::vector<std::string> arguments) {
    _arguments = std::move(arguments);
    UpdateText();
}

void MultiLanguage::SetExtText(std::string str) {
    _ext = std::move(str);
    UpdateText();
}

// ---------------------------------------------------------------- upper case

char32_t MultiLanguage::ToUpper(char32_t c) {
    // Case pairs where the capital is the even code point and the small letter the odd one.
    auto evenPair = [c](char32_t first, char32_t last) { return c >= first && c <= last && (c - first) % 2 == 1; };
    // ... and where the capital is the odd one (`first` is the first small letter).
    auto oddPair = [c](char32_t first, char32_t last) { return c >= first && c <= last && (c - first) % 2 == 0; };

    if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - 0x20 : c;
    // Latin-1: à..þ except ÷; ÿ has its capital far away. ß has no single capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;  // micro sign
    // Latin Extended-A. The dotless i sits inside a run of pairs but is not paired with İ.
    if (c == 0x131) return U'I';
    if (evenPair(0x100, 0x137) || evenPair(0x14A, 0x177)) return c - 1;
    if (oddPair(0x13A, 0x148) || oddPair(0x17A, 0x17E)) return c - 1;
    if (c == 0x17F) return U'S';  // long s
    // Latin Extended-B letters of Vietnamese and its neighbours.
    if (c == 0x1A1 || c == 0x1B0 || c == 0x1A3 || c == 0x1A5 || c == 0x1A8 || c == 0x1AD || c == 0x1B4 || c == 0x1B6)
        return c - 1;
    if (evenPair(0x1DE, 0x1EF) || evenPair(0x1F8, 0x21F) || evenPair(0x222, 0x233)) return c - 1;
    if (oddPair(0x1CE, 0x1DC)) return c - 1;
    // Latin Extended Additional: the Vietnamese letters with two marks (ạ..ỹ) live here.
    if (evenPair(0x1E00, 0x1E95) || evenPair(0x1EA0, 0x1EFF)) return c - 1;
    // Greek.
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (evenPair(0x460, 0x481) || evenPair(0x48A, 0x4BF) || evenPair(0x4D0, 0x52F)) return c - 1;
    if (oddPair(0x4C2, 0x4CE)) return c - 1;
    if (c == 0x4CF) return 0x4C0;
    // Fullwidth Latin.
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    return c;
}

namespace {

// One code point from `s` at `i` (advanced past it); false for a byte that does not start a
// well-formed sequence, which the caller copies as it is.
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int length = 0;
    if (b0 < 0x80) {
        out = b0;
        i += 1;
        return true;
    }
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        out = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        out = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        out = b0 & 0x07;
    } else
        return false;
    if (i + length > s.size()) return false;
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        out = (out << 6) | (b & 0x3F);
    }
    i += length;
    return true;
}

void EncodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string MultiLanguage::ToUpper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        char32_t c = 0;
        if (!DecodeUtf8(utf8, i, c)) {
            out += utf8[start];
            i = start + 1;
            continue;
        }
        const char32_t u = ToUpper(c);
        if (u == c)
            out.append(utf8.substr(start, i - start));
        else
            EncodeUtf8(u, out);
    }
    return out;
}
