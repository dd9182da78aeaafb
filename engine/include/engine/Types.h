/*
 * Supplies the points, sizes, rectangles, colours and affine maps that are copied by value, with
 * no shared state or allocation. A Rect joins a Vec2 and a Size, and AffineTransform works on
 * both: apply maps one point, and applyRect maps four corners and boxes the result. Maps chain
 * through concat from child outwards, and inverse leads back the other way. Default values are
 * usable as they are: zero geometry, white colours (opaque for Color4B) and the identity map.
 */
#pragma once
// Plain value types shared by every part of the engine. Design space: origin
// bottom-left, y up, 1280 x 720 units.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, without a tolerance, so values computed by different routes may
    // differ.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // All four edges are inclusive, so a point on the border shared by two adjacent rectangles
    // lies in both.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching edges count: (0, 0, 10, 10) and (10, 0, 5, 5) intersect here, although
    // intersection() gives them zero size.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    Rect intersection(const Rect& o) const {
        float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
        float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
        // Disjoint rectangles would otherwise get a negative width or height.
        if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Colours have constructors so that Color3B(r, g, b) reads the same with every
// compiler, not only those that construct aggregates from parentheses.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    constexpr bool operator==(const Color4B&) const = default;
};

// Row-vector affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this followed by `then` (child-to-parent composed with parent-to-world).
    constexpr AffineTransform concat(const AffineTransform& t) const {
        // Order matters: scaling by 2 and then moving by (10, 0) takes (1, 0) to (12, 0), while
        // moving first gives (22, 0).
        return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
                c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A map that flattens an axis, such as a scale of 0, has no inverse; returning identity
        // avoids dividing by zero.
        if (det == 0) return identity();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is negated and sent through the inverted linear part. With scale 2 and tx 10,
        // the new tx is -5, so 12 maps back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Rect applyRect(const Rect& r) const {
        // Rotation can make any corner the extreme one, so all four are mapped. A quarter turn (b
        // = 1, c = -1, a = d = 0) takes a 4 x 2 rectangle at the origin to x -2..0, y 0..4.
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
};

}  // namespace engine
