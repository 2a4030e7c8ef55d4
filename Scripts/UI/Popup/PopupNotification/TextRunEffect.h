#pragma once
// Typewriter text: the label shows a growing prefix of its text, on unscaled time, until the
// whole text is out after `duration` seconds. Counted in characters (UTF-8 code points), so a
// letter is never cut in half.
#include <string>

#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiText.h"

class TextRunEffect : public engine::Component {
public:
    engine::Ref<engine::UiText> text;

    static void Describe(engine::TypeBuilder<TextRunEffect>& t) { t.Field("text", &TextRunEffect::text); }

    void Run(const std::string& str, float duration);
    // Advances by `unscaledDelta` seconds (Update does it every frame).
    void Advance(float unscaledDelta);
    // The characters shown after `elapsed` of `duration` for a text of `length` characters.
    static size_t VisibleCount(float elapsed, float duration, size_t length);

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    engine::UiText* Label();

    std::string _str;
    float _duration = 0.f;
    // Seconds since Run.
    float _timeLeft = 0.f;
    bool _running = false;
};
