/*
 * Small value types for 2D vectors and colours, with the arithmetic on them. What needs a square
 * root or trigonometry runs at run time only; the rest is constexpr. Positive y is up, as Up and
 * Rotate show.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, with no tolerance, so equal results from different calculations may still
    // differ in the last bit.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; the limit must then be squared too.
    constexpr float SqrLength() const { return x * x + y * y; }
    // {3, 4} has length 5 and gives {0.6, 0.8}. A length of 1e-6 or less gives zero, so callers
    // can't count on a unit vector.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t isn't clamped: from {0, 0} to {10, 0}, t = 1.5 gives {15, 0}.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

    static constexpr Vec2 Zero() { return {0.f, 0.f}; }
    static constexpr Vec2 One() { return {1.f, 1.f}; }
    static constexpr Vec2 Up() { return {0.f, 1.f}; }
    static constexpr Vec2 Down() { return {0.f, -1.f}; }
    static constexpr Vec2 Left() { return {-1.f, 0.f}; }
    static constexpr Vec2 Right() { return {1.f, 0.f}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Rotates a vector counter-clockwise by degrees about the view axis.
inline Vec2 Rotate(Vec2 v, float degrees) {
    // For 90 degrees c is about 0 and s about 1, so {1, 0} turns into about {0, 1}.
    float r = degrees * 3.14159265358979f / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
};

}  // namespace engine
