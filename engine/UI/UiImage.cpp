/*
 * Turns an image's settings into screen rectangles with matching texture coordinates and hands
 * them to the UI draw list. Draw resolves the sprite name, works out the sprite's size in
 * reference pixels, passes it to Layout and adds one quad request per returned piece. Layout
 * changes nothing and needs no backend, only the RectTransform and the public fields. Its
 * coordinates run 0..1 across the sprite, and AddSprite maps them into the atlas page.
 */
#include "engine/UI/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFieldTraits.h"

namespace engine {
namespace {
// Drawn for an image without a sprite of its own: a plain rectangle of its color.
constexpr const char* kWhiteSprite = "widget_white";
}  // namespace

void UiImage::Describe(TypeBuilder<UiImage>& t) {
    DescribeGraphic(t);
    t.Field("sprite", &UiImage::sprite)
        .Field("type", &UiImage::type)
        .Field("border", &UiImage::border)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("preserveAspect", &UiImage::preserveAspect);
}

void UiImage::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

UiImage::Pieces UiImage::Layout(Vec2 spriteSize) const {
    Pieces out;
    auto* rt = rectTransform();
    if (!rt) return out;
    Rect r = rt->GetScreenRect();
    // An empty result means there is nothing to draw. Returning here also keeps the height from
    // being zero in the w / h division below.
    if (r.width <= 0.f || r.height <= 0.f) return out;
    // Borders are in canvas units and r is in output pixels, so they need this factor. The
    // absolute value keeps border widths from turning negative under a negative scale.
    const float scale = std::abs(rt->ScreenMapping().scaleX);
    switch (type) {
        case UiImageType::Simple: {
            if (preserveAspect && spriteSize.x > 0.f && spriteSize.y > 0.f) {
                float aspect = spriteSize.x / spriteSize.y;
                float w = r.width, h = r.height;
                // The side with room to spare shrinks. A 200x100 rectangle with a square sprite
                // has w / h = 2 > 1, so w becomes 100 and the picture starts 50 pixels in.
                if (w / h > aspect)
                    w = h * aspect;
                else
                    h = w / aspect;
                r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
            }
            out.push_back({r, 0, 0, 1, 1});
            break;
        }
        case UiImageType::Sliced: {
            // Without a size the texture coordinates below would divide by zero, so the whole
            // picture is stretched instead.
            if (spriteSize.x <= 0.f || spriteSize.y <= 0.f) {
                out.push_back({r, 0, 0, 1, 1});
                break;
            }
            float l = border.left * scale, rr = border.right * scale, t = border.top * scale, b = border.bottom * scale;
            // Borders wider than the rectangle shrink together, so the corners still meet.
            if (l + rr > r.width && l + rr > 0.f) {
                // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5. Nothing is left
                // for the middle column, and empty pieces are skipped below.
                float k = r.width / (l + rr);
                l *= k, rr *= k;
            }
            if (t + b > r.height && t + b > 0.f) {
                float k = r.height / (t + b);
                t *= k, b *= k;
            }
            const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
            const float ys[4] = {r.y, r.y + t, r.y + r.height - b, r.y + r.height};
            // The unscaled borders divide by the sprite's size, both in reference pixels: a left
            // border of 10 on a 40 wide sprite ends at u = 0.25. Shrunk corners therefore squeeze
            // their texels rather than crop them.
            const float us[4] = {0, border.left / spriteSize.x, 1 - border.right / spriteSize.x, 1};
            const float vs[4] = {0, border.top / spriteSize.y, 1 - border.bottom / spriteSize.y, 1};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                    if (piece.width <= 0.f || piece.height <= 0.f) continue;
                    out.push_back({piece, us[i], vs[j], us[i + 1], vs[j + 1]});
                }
            break;
        }
        case UiImageType::Filled: {
            // The field is public and can be set without SetFillAmount, so it is clamped again
            // here.
            float a = std::clamp(fillAmount, 0.f, 1.f);
            if (a <= 0.f) break;
            if (fillMethod == UiFillMethod::Horizontal) {
                // The picture is uncovered, not squeezed. With a width of 200 and a = 0.25, origin
                // 0 shows the left 50 pixels with u 0..0.25, and any other origin the right 50
                // with u 0.75..1.
                float w = r.width * a;
                if (fillOrigin == 0)
                    out.push_back({{r.x, r.y, w, r.height}, 0, 0, a, 1});
                else
                    out.push_back({{r.x + r.width - w, r.y, w, r.height}, 1 - a, 0, 1, 1});
            } else {
                float h = r.height * a;
                // Screen y goes down: the bottom part is the end of the picture.
                if (fillOrigin == 0)
                    out.push_back({{r.x, r.y + r.height - h, r.width, h}, 0, 1 - a, 1, 1});
                else
                    out.push_back({{r.x, r.y, r.width, h}, 0, 0, 1, a});
            }
            break;
        }
    }
    return out;
}

void UiImage::Draw(UiDrawList& list) {
    // Laying out only (the null renderer): asking for a sprite would rasterise every sprite
    // for nothing.
    if (!Engine::Exists() || !list.backend) return;
    RenderSystem& rs = Engine::Get().renderer();
    // Built once, so that name can refer to either string without a copy on each draw.
    static const std::string kWhite = kWhiteSprite;
    const std::string& name = sprite.empty() ? kWhite : sprite;
    if (!rs.FindSprite(name)) {
        // Reported once per name (the lookup remembers it).
        lookup_.Resolve(rs.sprites(), name, [&] {
            // A missing default sprite stays silent, since only a name set on this image is worth
            // reporting.
            if (!sprite.empty() && !rs.sprites().Folder().empty())
                Log::Error("UiImage on '{}': no sprite named '{}'.", gameObject()->name(), sprite);
        });
        return;
    }
    int id = lookup_.Resolve(rs.sprites(), name, [] {});
    if (id < 0) return;
    const Sprite& s = rs.sprites().Get(id);
    // World size times pixels per unit gives the unit the borders use: 0.5 at 100 per unit is 50
    // pixels.
    Vec2 size{s.worldSize.x * s.pixelsPerUnit, s.worldSize.y * s.pixelsPerUnit};
    for (const Piece& p : Layout(size)) list.AddSprite(s, p.screen, drawColor(), p.u0, p.v0, p.u1, p.v1);
}

}  // namespace engine
