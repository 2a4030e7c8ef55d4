/*
 * Each step adds to one clock, derives scale, alpha and frame from the elapsed share t, and has
 * the world destroy the object once t reaches 1.
 */
#include "UI/CommonElements/UiBurst.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void UiBurst::Update(float) { Advance(engine::Engine::Get().time().unscaledDeltaTime); }

void UiBurst::Advance(float unscaledDelta) {
    _time += unscaledDelta;
    // A duration of zero or less counts as finished at once, which also avoids dividing by it.
    const float t = duration > 0.f ? std::clamp(_time / duration, 0.f, 1.f) : 1.f;
    const float scale = startScale + (endScale - startScale) * (1.f - (1.f - t) * (1.f - t));
    gameObject()->SetLocalScale({scale, scale});
    if (engine::UiImage* picture = image.Get()) {
        picture->color.a = 1.f - t * t;
        // At t = 1 the index would equal the frame count, hence the cap: of 4 frames, t = 0.5
        // shows index 2 and t = 1 stays on 3.
        if (!frames.empty())
            picture->SetSprite(frames[std::min(frames.size() - 1, static_cast<size_t>(t * frames.size()))]);
    }
    if (t >= 1.f) engine::Engine::Get().world().Destroy(gameObject());
}
