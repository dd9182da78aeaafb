#include "render/SoftRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Texture.h"
#include "render/QuadShape.h"

namespace engine {
namespace {

// a * b / 255, rounded.
inline unsigned mul255(unsigned a, unsigned b) {
    unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

template <BlendMode Mode>
inline void blend(uint8_t* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 0) return;
    if constexpr (Mode == BlendMode::Alpha) {
        if (a == 255) {
            d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b), d[3] = 255;
            return;
        }
        const unsigned ia = 255 - a;
        d[0] = uint8_t(mul255(r, a) + mul255(d[0], ia));
        d[1] = uint8_t(mul255(g, a) + mul255(d[1], ia));
        d[2] = uint8_t(mul255(b, a) + mul255(d[2], ia));
        d[3] = uint8_t(a + mul255(d[3], ia));
    } else {
        d[0] = uint8_t(std::min(255u, d[0] + mul255(r, a)));
        d[1] = uint8_t(std::min(255u, d[1] + mul255(g, a)));
        d[2] = uint8_t(std::min(255u, d[2] + mul255(b, a)));
    }
}

// A texel tinted by a colour (white opaque is the common, cheap case).
template <BlendMode Mode, bool Tinted>
inline void blendTexel(uint8_t* d, const uint8_t* s, Color4B c) {
    if constexpr (Tinted)
        blend<Mode>(d, mul255(s[0], c.r), mul255(s[1], c.g), mul255(s[2], c.b), mul255(s[3], c.a));
    else
        blend<Mode>(d, s[0], s[1], s[2], s[3]);
}

SoftRenderer::Box intersect(const SoftRenderer::Box& a, const SoftRenderer::Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

int pixelEdge(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// Texel index of each output pixel centre from `from` (inclusive) to `to`
// along an edge running from `edge0` to `edge1` in output pixels, where the
// texture coordinate goes from t0 to t1 (0..1) over `size` texels.
void texelIndices(std::vector<int>& out, int from, int to, float edge0, float edge1, float t0, float t1, int size) {
    out.resize(static_cast<size_t>(std::max(0, to - from)));
    const float span = edge1 - edge0;
    for (int p = from; p < to; ++p) {
        float t = t0 + (float(p) + 0.5f - edge0) / span * (t1 - t0);
        out[p - from] = std::clamp(static_cast<int>(std::floor(t * float(size))), 0, size - 1);
    }
}

// Straight-alpha "over" of one packed RGBA texel (bytes R, G, B, A in
// memory) on an opaque destination, two channels at a time.
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    const uint32_t ia = 255 - a;
    uint32_t rb = (s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t g = ((s >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    return rb | (g << 8) | 0xff000000u;
}

template <BlendMode Mode, bool Tinted>
void copyRows(uint8_t* px, int stride, const Image& img, const SoftRenderer::Box& box, const std::vector<int>& cols,
              const std::vector<int>& rows, Color4B c) {
    const int n = box.x1 - box.x0;
    // Unscaled, unflipped rows (most sprites) walk the texture directly.
    const bool consecutive = n > 0 && cols[n - 1] - cols[0] == n - 1;
    for (int y = box.y0; y < box.y1; ++y) {
        uint8_t* d = px + static_cast<size_t>(y) * stride + static_cast<size_t>(box.x0) * 4;
        const uint8_t* srow = img.rgba.data() + static_cast<size_t>(rows[y - box.y0]) * img.width * 4;
        if constexpr (Mode == BlendMode::Alpha && !Tinted) {
            auto* d32 = reinterpret_cast<uint32_t*>(d);
            const auto* s32 = reinterpret_cast<const uint32_t*>(srow);
            if (consecutive) {
                s32 += cols[0];
                for (int x = 0; x < n; ++x) d32[x] = over(s32[x], d32[x]);
            } else {
                for (int x = 0; x < n; ++x) d32[x] = over(s32[cols[x]], d32[x]);
            }
        } else {
            for (int x = box.x0; x < box.x1; ++x, d += 4)
                blendTexel<Mode, Tinted>(d, srow + cols[x - box.x0] * 4, c);
        }
    }
}

}  // namespace

SoftRenderer::SoftRenderer(int outputWidth, int outputHeight, Size design)
    : w_(std::max(1, outputWidth)), h_(std::max(1, outputHeight)), design_(design) {
    px_.assign(static_cast<size_t>(w_) * h_ * 4, 0);
    updateViewport();
}

void SoftRenderer::setDesignSize(Size design) {
    if (design.width > 0 && design.height > 0) design_ = design;
}

void SoftRenderer::updateViewport() {
    scale_ = std::min(w_ / design_.width, h_ / design_.height);
    const int vw = std::max(1, static_cast<int>(std::lround(design_.width * scale_)));
    const int vh = std::max(1, static_cast<int>(std::lround(design_.height * scale_)));
    viewport_ = {(w_ - vw) / 2, (h_ - vh) / 2, (w_ - vw) / 2 + vw, (h_ - vh) / 2 + vh};
    vx_ = float(viewport_.x0);
    vy_ = float(viewport_.y0);
}

void SoftRenderer::beginFrame(Color4B clearColor) {
    updateViewport();
    blend_ = BlendMode::Alpha;
    clips_.clear();
    clip_ = {0, 0, w_, h_};
    const uint8_t clear[4] = {clearColor.r, clearColor.g, clearColor.b, 255};
    const uint8_t black[4] = {0, 0, 0, 255};
    uint32_t c32, b32;
    std::memcpy(&c32, clear, 4);
    std::memcpy(&b32, black, 4);
    auto* px = reinterpret_cast<uint32_t*>(px_.data());
    for (int y = 0; y < h_; ++y) {
        uint32_t* row = px + static_cast<size_t>(y) * w_;
        if (y < viewport_.y0 || y >= viewport_.y1) {
            std::fill(row, row + w_, b32);
            continue;
        }
        std::fill(row, row + viewport_.x0, b32);
        std::fill(row + viewport_.x0, row + viewport_.x1, c32);
        std::fill(row + viewport_.x1, row + w_, b32);
    }
}

void SoftRenderer::pushClip(const Rect& rect) {
    Pt a = toOutput({rect.minX(), rect.maxY()}), b = toOutput({rect.maxX(), rect.minY()});
    Box box{pixelEdge(a.x), pixelEdge(a.y), pixelEdge(b.x), pixelEdge(b.y)};
    clips_.push_back(clip_);
    clip_ = intersect(clip_, box);
}

void SoftRenderer::popClip() {
    if (clips_.empty()) return;
    clip_ = clips_.back();
    clips_.pop_back();
}

void SoftRenderer::fillRect(const Rect& rect, Color4B color) {
    Pt a = toOutput({rect.minX(), rect.maxY()}), b = toOutput({rect.maxX(), rect.minY()});
    Box box = intersect(clip_, {pixelEdge(a.x), pixelEdge(a.y), pixelEdge(b.x), pixelEdge(b.y)});
    if (box.empty() || color.a == 0) return;
    for (int y = box.y0; y < box.y1; ++y) {
        uint8_t* d = px_.data() + (static_cast<size_t>(y) * w_ + box.x0) * 4;
        for (int x = box.x0; x < box.x1; ++x, d += 4) {
            if (blend_ == BlendMode::Alpha)
                blend<BlendMode::Alpha>(d, color.r, color.g, color.b, color.a);
            else
                blend<BlendMode::Additive>(d, color.r, color.g, color.b, color.a);
        }
    }
}

void SoftRenderer::copyQuad(const Texture& tex, const Vertex* v) {
    quadshape::Upright q;
    quadshape::asUpright(v, q);
    const Pt tl = toOutput({q.min.x, q.max.y}), br = toOutput({q.max.x, q.min.y});
    Box box = intersect(clip_, {pixelEdge(tl.x), pixelEdge(tl.y), pixelEdge(br.x), pixelEdge(br.y)});
    if (box.empty()) return;
    const Image& img = tex.image();
    static thread_local std::vector<int> cols, rows;
    texelIndices(cols, box.x0, box.x1, tl.x, br.x, q.uAtMinX, q.uAtMaxX, img.width);
    texelIndices(rows, box.y0, box.y1, tl.y, br.y, q.vAtMaxY, q.vAtMinY, img.height);
    const Color4B c = v[0].color;
    const bool tinted = !(c == Color4B{255, 255, 255, 255});
    const int stride = w_ * 4;
    if (blend_ == BlendMode::Alpha) {
        if (tinted)
            copyRows<BlendMode::Alpha, true>(px_.data(), stride, img, box, cols, rows, c);
        else
            copyRows<BlendMode::Alpha, false>(px_.data(), stride, img, box, cols, rows, c);
    } else {
        copyRows<BlendMode::Additive, true>(px_.data(), stride, img, box, cols, rows, c);
    }
}

// A turned (or sheared) quad with one colour: each row is a span between the
// parallelogram's edges, stepping through the texture at a constant rate.
bool SoftRenderer::parallelogram(const Texture& tex, const Vertex* v) {
    if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
    const Pt p0 = toOutput(v[0].position), p1 = toOutput(v[1].position), p3 = toOutput(v[3].position);
    const Pt p2 = toOutput(v[2].position);
    const float ex = p1.x - p0.x, ey = p1.y - p0.y, fx = p3.x - p0.x, fy = p3.y - p0.y;
    if (std::abs(p0.x + ex + fx - p2.x) > 0.01f || std::abs(p0.y + ey + fy - p2.y) > 0.01f) return false;
    const float det = ex * fy - ey * fx;
    if (std::abs(det) < 1e-6f) return true;  // degenerate: nothing to draw
    // Screen -> (s, t) in 0..1 along the two edges, then to texture coords.
    const float is_x = fy / det, is_y = -fx / det, it_x = -ey / det, it_y = ex / det;
    const Vec2 uv0 = v[0].texCoord, du = v[1].texCoord - v[0].texCoord, dv = v[3].texCoord - v[0].texCoord;
    Box box{pixelEdge(std::min({p0.x, p1.x, p2.x, p3.x})), pixelEdge(std::min({p0.y, p1.y, p2.y, p3.y})),
            pixelEdge(std::max({p0.x, p1.x, p2.x, p3.x})), pixelEdge(std::max({p0.y, p1.y, p2.y, p3.y}))};
    box = intersect(clip_, box);
    if (box.empty()) return true;
    const Image& img = tex.image();
    const Color4B c = v[0].color;
    const bool plain = c == Color4B{255, 255, 255, 255} && blend_ == BlendMode::Alpha;
    const float W = float(img.width), H = float(img.height);
    for (int y = box.y0; y < box.y1; ++y) {
        const float cy = float(y) + 0.5f - p0.y;
        // s(x) = is_x * (x - p0.x) + is_y * cy; inside when 0 <= s < 1 and 0 <= t < 1.
        float lo = float(box.x0), hi = float(box.x1);
        auto limit = [&](float kx, float k0) {  // keep 0 <= kx * X + k0 < 1 with X = cx - p0.x
            if (kx == 0) {
                if (k0 < 0 || k0 >= 1) hi = lo - 1;
                return;
            }
            float a = (0 - k0) / kx + p0.x, b = (1 - k0) / kx + p0.x;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(is_x, is_y * cy);
        limit(it_x, it_y * cy);
        const int x0 = std::max(box.x0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int x1 = std::min(box.x1, static_cast<int>(std::ceil(hi - 0.5f)));
        if (x1 <= x0) continue;
        const float cx0 = float(x0) + 0.5f - p0.x;
        float sv = is_x * cx0 + is_y * cy, tv = it_x * cx0 + it_y * cy;
        float u = (uv0.x + du.x * sv + dv.x * tv) * W, t = (uv0.y + du.y * sv + dv.y * tv) * H;
        const float stepU = (du.x * is_x + dv.x * it_x) * W, stepT = (du.y * is_x + dv.y * it_x) * H;
        auto* d = reinterpret_cast<uint32_t*>(px_.data()) + static_cast<size_t>(y) * w_;
        const auto* src = reinterpret_cast<const uint32_t*>(img.rgba.data());
        for (int x = x0; x < x1; ++x, u += stepU, t += stepT) {
            const int tx = std::clamp(static_cast<int>(u), 0, img.width - 1);
            const int ty = std::clamp(static_cast<int>(t), 0, img.height - 1);
            const uint32_t texel = src[static_cast<size_t>(ty) * img.width + tx];
            if (plain) {
                d[x] = over(texel, d[x]);
            } else {
                uint8_t* dp = reinterpret_cast<uint8_t*>(d + x);
                const auto* sp = reinterpret_cast<const uint8_t*>(&texel);
                if (blend_ == BlendMode::Alpha)
                    blendTexel<BlendMode::Alpha, true>(dp, sp, c);
                else
                    blendTexel<BlendMode::Additive, true>(dp, sp, c);
            }
        }
    }
    return true;
}

void SoftRenderer::triangle(const Texture* tex, const Vertex& va, const Vertex& vb, const Vertex& vc) {
    Pt p[3] = {toOutput(va.position), toOutput(vb.position), toOutput(vc.position)};
    const Vertex* v[3] = {&va, &vb, &vc};
    float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (std::abs(area) < 1e-6f) return;
    if (area < 0) {  // one winding for the edge tests below
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    Box box{pixelEdge(std::min({p[0].x, p[1].x, p[2].x})), pixelEdge(std::min({p[0].y, p[1].y, p[2].y})),
            pixelEdge(std::max({p[0].x, p[1].x, p[2].x})) + 1, pixelEdge(std::max({p[0].y, p[1].y, p[2].y})) + 1};
    box = intersect(clip_, box);
    if (box.empty()) return;

    // Edge i is opposite vertex i. w_i > 0 inside; pixels exactly on an edge
    // belong to it only for top and left edges, so shared edges draw once.
    struct Edge {
        float a, b, c;
        bool inclusive;
    } e[3];
    for (int i = 0; i < 3; ++i) {
        const Pt& s = p[(i + 1) % 3];
        const Pt& t = p[(i + 2) % 3];
        e[i].a = s.y - t.y;
        e[i].b = t.x - s.x;
        e[i].c = s.x * t.y - s.y * t.x;
        // With y down and this winding, a top edge runs right (a == 0, b < 0)
        // and a left edge runs up the screen.
        e[i].inclusive = (e[i].a == 0 && e[i].b < 0) || e[i].a > 0;
    }
    const bool uniform = va.color == vb.color && va.color == vc.color;
    const Image* img = tex ? &tex->image() : nullptr;
    const float inv = 1.0f / area;
    for (int y = box.y0; y < box.y1; ++y) {
        const float cy = float(y) + 0.5f;
        uint8_t* row = px_.data() + static_cast<size_t>(y) * w_ * 4;
        for (int x = box.x0; x < box.x1; ++x) {
            const float cx = float(x) + 0.5f;
            float w[3];
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                w[i] = e[i].a * cx + e[i].b * cy + e[i].c;
                inside = w[i] > 0 || (w[i] == 0 && e[i].inclusive);
            }
            if (!inside) continue;
            const float l0 = w[0] * inv, l1 = w[1] * inv, l2 = w[2] * inv;
            Color4B c = v[0]->color;
            if (!uniform) {
                auto mix = [&](uint8_t Color4B::*m) {
                    return uint8_t(std::clamp(l0 * float(v[0]->color.*m) + l1 * float(v[1]->color.*m) +
                                                  l2 * float(v[2]->color.*m) + 0.5f,
                                              0.f, 255.f));
                };
                c = {mix(&Color4B::r), mix(&Color4B::g), mix(&Color4B::b), mix(&Color4B::a)};
            }
            uint8_t* d = row + x * 4;
            if (!img) {
                if (blend_ == BlendMode::Alpha)
                    blend<BlendMode::Alpha>(d, c.r, c.g, c.b, c.a);
                else
                    blend<BlendMode::Additive>(d, c.r, c.g, c.b, c.a);
                continue;
            }
            const float u = l0 * v[0]->texCoord.x + l1 * v[1]->texCoord.x + l2 * v[2]->texCoord.x;
            const float t = l0 * v[0]->texCoord.y + l1 * v[1]->texCoord.y + l2 * v[2]->texCoord.y;
            const int tx = std::clamp(static_cast<int>(std::floor(u * float(img->width))), 0, img->width - 1);
            const int ty = std::clamp(static_cast<int>(std::floor(t * float(img->height))), 0, img->height - 1);
            const uint8_t* s = img->rgba.data() + (static_cast<size_t>(ty) * img->width + tx) * 4;
            if (blend_ == BlendMode::Alpha)
                blendTexel<BlendMode::Alpha, true>(d, s, c);
            else
                blendTexel<BlendMode::Additive, true>(d, s, c);
        }
    }
}

void SoftRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
    if (vertexCount <= 0 || clip_.empty()) return;
    if (texture && texture->image().empty()) return;
    std::vector<int> sequential;
    if (!indices) {
        sequential.resize(static_cast<size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i) sequential[i] = i;
        indices = sequential.data();
        indexCount = vertexCount;
    }
    for (int i = 0; i + 2 < indexCount;) {
        // Quads in the usual layout take the copy path.
        if (texture && i % 6 == 0 && i + 6 <= indexCount && indices[i] % 4 == 0 && indices[i] + 4 <= vertexCount &&
            quadshape::isQuadIndices(indices + i, indices[i])) {
            quadshape::Upright q;
            if (quadshape::asUpright(vertices + indices[i], q)) {
                copyQuad(*texture, vertices + indices[i]);
                i += 6;
                continue;
            }
            if (parallelogram(*texture, vertices + indices[i])) {
                i += 6;
                continue;
            }
        }
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= 0 && b >= 0 && c >= 0 && a < vertexCount && b < vertexCount && c < vertexCount)
            triangle(texture, vertices[a], vertices[b], vertices[c]);
        i += 3;
    }
}

bool SoftRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!frameReady_) return false;
    const int vw = viewport_.x1 - viewport_.x0, vh = viewport_.y1 - viewport_.y0;
    const int dw = static_cast<int>(design_.width), dh = static_cast<int>(design_.height);
    rgba.resize(static_cast<size_t>(dw) * dh * 4);
    if (vw == dw && vh == dh) {
        for (int y = 0; y < dh; ++y)
            std::memcpy(rgba.data() + static_cast<size_t>(y) * dw * 4,
                        px_.data() + (static_cast<size_t>(viewport_.y0 + y) * w_ + viewport_.x0) * 4,
                        static_cast<size_t>(dw) * 4);
    } else {
        // Bilinear resampling of the letterboxed area to the design size.
        for (int y = 0; y < dh; ++y) {
            const float sy = std::clamp((float(y) + 0.5f) * vh / dh - 0.5f, 0.f, float(vh - 1));
            const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, vh - 1);
            const float fy = sy - y0;
            for (int x = 0; x < dw; ++x) {
                const float sx = std::clamp((float(x) + 0.5f) * vw / dw - 0.5f, 0.f, float(vw - 1));
                const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, vw - 1);
                const float fx = sx - x0;
                auto at = [&](int xx, int yy) {
                    return px_.data() + (static_cast<size_t>(viewport_.y0 + yy) * w_ + viewport_.x0 + xx) * 4;
                };
                const uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
                uint8_t* o = rgba.data() + (static_cast<size_t>(y) * dw + x) * 4;
                for (int k = 0; k < 3; ++k) {
                    const float top = a[k] + (b[k] - a[k]) * fx, bottom = c[k] + (d[k] - c[k]) * fx;
                    o[k] = static_cast<uint8_t>(std::lround(top + (bottom - top) * fy));
                }
                o[3] = 255;
            }
        }
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    width = dw;
    height = dh;
    return true;
}

}  // namespace engine
