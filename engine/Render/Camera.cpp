/*
 * Maps between world units, y up, and output pixels, y down, around the position of the camera's
 * object. ViewHalfHeight settles the zoom; PixelsPerUnit derives from it, and both point
 * conversions and the view box follow, so they agree as long as SetPixelSize has been given the
 * current output.
 */
#include "engine/Render/Camera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("minViewWidth", &Camera::minViewWidth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain);
}

Camera* Camera::Main() {
    // Engine::Get() is reached only after this check, so callers may ask without a running engine
    // and get nullptr.
    if (!Engine::Exists()) return nullptr;
    Engine& e = Engine::Get();
    return e.renderer().MainCamera(e.world());
}

void Camera::Awake() {
    // Conversions are right from the start, not only after the first frame is drawn.
    if (Engine::Exists()) {
        auto size = Engine::Get().renderer().OutputSize();
        SetPixelSize(size.width, size.height);
    }
}

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel each way keeps aspect() from dividing by zero and PixelsPerUnit() above
    // zero, which ScreenToWorldPoint divides by.
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

float Camera::ViewHalfHeight() const {
    // The tiny floor keeps a zero or negative size from reaching the division in PixelsPerUnit().
    float half = std::max(orthographicSize, 1e-4f);
    // At 1080 x 1920 the aspect is 0.5625, so a minViewWidth of 20 needs a half height of 10 /
    // 0.5625 = 17.8, which replaces the default 15.
    if (minViewWidth > 0.f) half = std::max(half, minViewWidth * 0.5f / aspect());
    return half;
}

Vec2 Camera::Center() const { return gameObject() ? gameObject()->position() : Vec2{}; }

Rect Camera::ViewRect() const {
    Vec2 c = Center();
    float hw = ViewHalfWidth(), hh = ViewHalfHeight();
    return {c.x - hw, c.y - hh, 2.f * hw, 2.f * hh};
}

// With the defaults, a point one unit right of and above the centre lands at (540 + 64, 960 - 64)
// = (604, 896); ScreenToWorldPoint undoes exactly these steps.
Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    Vec2 c = Center();
    float ppu = PixelsPerUnit();
    return {(world.x - c.x) * ppu + 0.5f * static_cast<float>(pixelWidth_),
            0.5f * static_cast<float>(pixelHeight_) - (world.y - c.y) * ppu};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 c = Center();
    float ppu = PixelsPerUnit();
    return {c.x + (screen.x - 0.5f * static_cast<float>(pixelWidth_)) / ppu,
            c.y + (0.5f * static_cast<float>(pixelHeight_) - screen.y) / ppu};
}

}  // namespace engine
