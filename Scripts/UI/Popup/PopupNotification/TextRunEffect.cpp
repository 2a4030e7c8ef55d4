/*
 * Types a text into a label: Run stores the text and clears the label, then every Update passes
 * the unscaled frame time to Advance, which writes a longer prefix until the duration is reached.
 */
#include "UI/Popup/PopupNotification/TextRunEffect.h"

#include <algorithm>
#include <cmath>

#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

namespace {
// Byte length of the first `count` code points of a UTF-8 text.
size_t PrefixBytes(const std::string& s, size_t count) {
    // Each step takes a lead byte and then its continuation bytes. For "aé" and a count of 2, i
    // goes 0, 1, 3.
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < count; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

size_t CodePoints(const std::string& s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

engine::UiText* TextRunEffect::Label() {
    if (!text.Get()) text = gameObject()->GetComponent<engine::UiText>();
    return text.Get();
}

void TextRunEffect::Start() {
    if (ServiceLocator::ServiceAvailable<ManagerLanguage>())
        if (engine::UiText* label = Label()) label->SetFont(ServiceLocator::GetService<ManagerLanguage>()->GetFont());
}

void TextRunEffect::Run(const std::string& str, float duration) {
    _str = str;
    _duration = duration;
    _timeLeft = 0.f;
    _running = true;
    if (engine::UiText* label = Label()) label->SetText("");
}

size_t TextRunEffect::VisibleCount(float elapsed, float duration, size_t length) {
    // Returning here for an empty text also keeps length - 1 below from wrapping around.
    if (elapsed >= duration || length == 0) return length;
    const float n = std::floor(elapsed / duration * static_cast<float>(length));
    // The last character is held back until the time is up: 10 characters over 1 s show 5 at 0.55
    // s and 9 at 0.99 s.
    return static_cast<size_t>(std::clamp(n, 0.f, static_cast<float>(length - 1)));
}

void TextRunEffect::Advance(float unscaledDelta) {
    if (!_running) return;
    _timeLeft += unscaledDelta;
    const size_t shown = VisibleCount(_timeLeft, _duration, CodePoints(_str));
    if (engine::UiText* label = Label()) label->SetText(std::string_view(_str).substr(0, PrefixBytes(_str, shown)));
    if (_timeLeft >= _duration) _running = false;
}

void TextRunEffect::Update(float) { Advance(engine::Engine::Get().time().unscaledDeltaTime); }
