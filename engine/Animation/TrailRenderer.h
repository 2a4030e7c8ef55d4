#pragma once
// A fading trail behind a moving object (bullets): the object's recent positions, drawn as
// a ribbon of the sprite stretched from point to point, or as a chain of dots. A point is
// kept while it is younger than `time`; its width and colour go from the start values (new)
// to the end values (old), so the end colour's alpha fades it out. Nothing is drawn for an
// object that stands still once its points have aged away.
//
// Pooled objects: enabling the trail clears it, and the first step after that starts from
// wherever the object is then, so a reused bullet never streaks from its old place.
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteLookup.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    // --- authored (template fields of the same names)
    std::string sprite;         // ribbon: stretched along each piece; dots: drawn at each point
    float time = 0.25f;         // seconds a point lives
    float minDistance = 0.05f;  // world units moved before a new point
    float startWidth = 0.2f;
    float endWidth = 0.f;
    Color startColor = Color::White();
    Color endColor = {1.f, 1.f, 1.f, 0.f};
    bool dots = false;
    bool emitting = true;
    bool unscaledTime = false;
    int maxPoints = 48;

    // Room for a trail of the default length is made with the component (a pooled bullet's
    // trail is built before the battle), so a trail's first flight allocates nothing.
    TrailRenderer();

    static void Describe(TypeBuilder<TrailRenderer>& t);

    struct Point {
        Vec2 position;
        float age = 0.f;
    };
    // Oldest first.
    const std::vector<Point>& Points() const { return points_; }
    // Nothing left to draw.
    bool IsIdle() const { return points_.empty(); }
    // Forgets every point (a teleport); the next step starts a new trail.
    void Clear();

    // One drawn picture: corners as DrawContext::AddQuad takes them.
    struct Piece {
        Vec2 corners[4];
        Color color;
    };
    // What Draw adds to the frame, oldest first.
    void BuildPieces(std::vector<Piece>& out) const;
    // Ages the points by `seconds` and records the object's position. LateUpdate calls it.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void LateUpdate(float deltaTime) override;
    void Draw(DrawContext& context) override;

private:
    float WidthAt(float age) const;
    Color ColorAt(float age) const;

    std::vector<Point> points_;
    Vec2 lastEmit_;
    bool fresh_ = true;
    std::vector<Piece> pieces_;
    mutable std::vector<Point> path_;
    SpriteLookup lookup_;
};

}  // namespace engine
