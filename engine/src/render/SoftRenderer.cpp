#include "render/SoftRenderer.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/QuadShape.h"

namespace engine {
namespace {

using Box = SoftRenderer::Box;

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

inline void blendAny(BlendMode mode, uint8_t* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (mode == BlendMode::Alpha)
        blend<BlendMode::Alpha>(d, r, g, b, a);
    else
        blend<BlendMode::Additive>(d, r, g, b, a);
}

// A texel (bytes R, G, B, A) tinted by a vertex colour.
inline void blendTexel(BlendMode mode, uint8_t* d, const uint8_t* s, Color4B c) {
    blendAny(mode, d, mul255(s[0], c.r), mul255(s[1], c.g), mul255(s[2], c.b), mul255(s[3], c.a));
}

// Straight-alpha "over" of a packed texel on an opaque pixel, two channels
// at a time. Opaque texels only write, clear ones touch nothing.
inline void over(uint32_t s, uint32_t* dp) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        *dp = s;
        return;
    }
    const uint32_t d = *dp, ia = 255 - a;
    uint32_t rb = (s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t g = ((s >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    *dp = rb | (g << 8) | 0xff000000u;
}

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

int pixelEdge(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

struct Target {
    uint8_t* px;
    int w;
    uint8_t* at(int x, int y) const { return px + (static_cast<size_t>(y) * w + x) * 4; }
};

void fillBox(const Target& t, const Box& box, Color4B c, BlendMode mode) {
    if (box.empty() || c.a == 0) return;
    if (mode == BlendMode::Alpha && c.a == 255) {
        const uint8_t bytes[4] = {c.r, c.g, c.b, 255};
        uint32_t packed;
        std::memcpy(&packed, bytes, 4);
        for (int y = box.y0; y < box.y1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(t.at(box.x0, y));
            std::fill(row, row + (box.x1 - box.x0), packed);
        }
        return;
    }
    if (mode == BlendMode::Alpha) {
        // A translucent fill (the shade behind every dialog covers the whole
        // window): the colour's share once, the destination's share from a
        // table, with the same rounding as blend().
        const unsigned ia = 255 - c.a;
        uint8_t keep[256];
        for (unsigned v = 0; v < 256; ++v) keep[v] = uint8_t(mul255(v, ia));
        const uint8_t r = uint8_t(mul255(c.r, c.a)), g = uint8_t(mul255(c.g, c.a)), b = uint8_t(mul255(c.b, c.a));
        for (int y = box.y0; y < box.y1; ++y) {
            uint8_t* d = t.at(box.x0, y);
            for (int x = box.x0; x < box.x1; ++x, d += 4) {
                d[0] = uint8_t(r + keep[d[0]]);
                d[1] = uint8_t(g + keep[d[1]]);
                d[2] = uint8_t(b + keep[d[2]]);
                d[3] = uint8_t(c.a + keep[d[3]]);
            }
        }
        return;
    }
    for (int y = box.y0; y < box.y1; ++y) {
        uint8_t* d = t.at(box.x0, y);
        for (int x = box.x0; x < box.x1; ++x, d += 4) blendAny(mode, d, c.r, c.g, c.b, c.a);
    }
}

// Texel index of each pixel centre from `from` to `to` along an edge running
// from `edge0` to `edge1`, the texture coordinate going from t0 to t1.
void texelIndices(std::vector<int>& out, int from, int to, float edge0, float edge1, float t0, float t1, int size) {
    out.resize(static_cast<size_t>(std::max(0, to - from)));
    const float span = edge1 - edge0;
    for (int p = from; p < to; ++p) {
        float t = t0 + (float(p) + 0.5f - edge0) / span * (t1 - t0);
        out[p - from] = std::clamp(static_cast<int>(std::floor(t * float(size))), 0, size - 1);
    }
}

// An upright quad (vertices in output pixels): a row-by-row copy.
void copyUpright(const Target& t, const Box& clip, const Image& img, const Vertex* v, BlendMode mode) {
    quadshape::Upright q;
    quadshape::asUpright(v, q);  // in output space min.y is the top edge
    const Box box = intersect(clip, {pixelEdge(q.min.x), pixelEdge(q.min.y), pixelEdge(q.max.x), pixelEdge(q.max.y)});
    if (box.empty()) return;
    thread_local std::vector<int> cols, rows;
    texelIndices(cols, box.x0, box.x1, q.min.x, q.max.x, q.uAtMinX, q.uAtMaxX, img.width);
    texelIndices(rows, box.y0, box.y1, q.min.y, q.max.y, q.vAtMinY, q.vAtMaxY, img.height);
    const Color4B c = v[0].color;
    const int n = box.x1 - box.x0;
    const bool plain = c == Color4B{255, 255, 255, 255} && mode == BlendMode::Alpha;
    // Unscaled, unflipped rows (most sprites) walk the texture directly.
    const bool consecutive = cols[n - 1] - cols[0] == n - 1;
    for (int y = box.y0; y < box.y1; ++y) {
        const uint8_t* srow = img.rgba.data() + static_cast<size_t>(rows[y - box.y0]) * img.width * 4;
        uint8_t* d = t.at(box.x0, y);
        if (plain) {
            auto* d32 = reinterpret_cast<uint32_t*>(d);
            const auto* s32 = reinterpret_cast<const uint32_t*>(srow);
            if (consecutive) {
                s32 += cols[0];
                for (int x = 0; x < n; ++x) over(s32[x], d32 + x);
            } else {
                for (int x = 0; x < n; ++x) over(s32[cols[x]], d32 + x);
            }
        } else {
            for (int x = 0; x < n; ++x, d += 4) blendTexel(mode, d, srow + cols[x] * 4, c);
        }
    }
}

// A turned (or sheared) quad with one colour: each row is a span between
// the parallelogram's edges, stepping through the texture at a constant rate.
bool parallelogram(const Target& t, const Box& clip, const Image& img, const Vertex* v, BlendMode mode) {
    if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
    const Vec2 p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[3].position;
    const float ex = p1.x - p0.x, ey = p1.y - p0.y, fx = p3.x - p0.x, fy = p3.y - p0.y;
    if (std::abs(p0.x + ex + fx - p2.x) > 0.01f || std::abs(p0.y + ey + fy - p2.y) > 0.01f) return false;
    const float det = ex * fy - ey * fx;
    if (std::abs(det) < 1e-6f) return true;  // degenerate: nothing to draw
    // Pixel -> (s, t) in 0..1 along the two edges, then to texture coordinates.
    const float sx = fy / det, sy = -fx / det, tx = -ey / det, ty = ex / det;
    const Vec2 uv0 = v[0].texCoord, du = v[1].texCoord - v[0].texCoord, dv = v[3].texCoord - v[0].texCoord;
    const Box box = intersect(clip, {pixelEdge(std::min({p0.x, p1.x, p2.x, p3.x})),
                                     pixelEdge(std::min({p0.y, p1.y, p2.y, p3.y})),
                                     pixelEdge(std::max({p0.x, p1.x, p2.x, p3.x})),
                                     pixelEdge(std::max({p0.y, p1.y, p2.y, p3.y}))});
    if (box.empty()) return true;
    const Color4B c = v[0].color;
    const bool plain = c == Color4B{255, 255, 255, 255} && mode == BlendMode::Alpha;
    const float W = float(img.width), H = float(img.height);
    const auto* src = reinterpret_cast<const uint32_t*>(img.rgba.data());
    for (int y = box.y0; y < box.y1; ++y) {
        const float cy = float(y) + 0.5f - p0.y;
        // Keep 0 <= k * X + k0 < 1 for both s and t, X = pixel centre - p0.x.
        float lo = float(box.x0), hi = float(box.x1);
        auto limit = [&](float k, float k0) {
            if (k == 0) {
                if (k0 < 0 || k0 >= 1) hi = lo - 1;
                return;
            }
            float a = -k0 / k + p0.x, b = (1 - k0) / k + p0.x;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(sx, sy * cy);
        limit(tx, ty * cy);
        const int x0 = std::max(box.x0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int x1 = std::min(box.x1, static_cast<int>(std::ceil(hi - 0.5f)));
        if (x1 <= x0) continue;
        const float cx0 = float(x0) + 0.5f - p0.x;
        const float s = sx * cx0 + sy * cy, tt = tx * cx0 + ty * cy;
        float u = (uv0.x + du.x * s + dv.x * tt) * W, w = (uv0.y + du.y * s + dv.y * tt) * H;
        const float stepU = (du.x * sx + dv.x * tx) * W, stepW = (du.y * sx + dv.y * tx) * H;
        auto* d = reinterpret_cast<uint32_t*>(t.at(0, y));
        for (int x = x0; x < x1; ++x, u += stepU, w += stepW) {
            const int ix = std::clamp(static_cast<int>(u), 0, img.width - 1);
            const int iy = std::clamp(static_cast<int>(w), 0, img.height - 1);
            const uint32_t texel = src[static_cast<size_t>(iy) * img.width + ix];
            if (plain)
                over(texel, d + x);
            else
                blendTexel(mode, reinterpret_cast<uint8_t*>(d + x), reinterpret_cast<const uint8_t*>(&texel), c);
        }
    }
    return true;
}

void triangle(const Target& t, const Box& clip, const Image* img, const Vertex& va, const Vertex& vb,
              const Vertex& vc, BlendMode mode) {
    const Vertex* v[3] = {&va, &vb, &vc};
    float area = (vb.position.x - va.position.x) * (vc.position.y - va.position.y) -
                 (vb.position.y - va.position.y) * (vc.position.x - va.position.x);
    if (std::abs(area) < 1e-6f) return;
    if (area < 0) {  // one winding for the edge tests below
        std::swap(v[1], v[2]);
        area = -area;
    }
    const Vec2 p[3] = {v[0]->position, v[1]->position, v[2]->position};
    const Box box = intersect(clip, {pixelEdge(std::min({p[0].x, p[1].x, p[2].x})),
                                     pixelEdge(std::min({p[0].y, p[1].y, p[2].y})),
                                     pixelEdge(std::max({p[0].x, p[1].x, p[2].x})) + 1,
                                     pixelEdge(std::max({p[0].y, p[1].y, p[2].y})) + 1});
    if (box.empty()) return;
    // Edge i is opposite vertex i; w_i > 0 inside. Pixels exactly on an edge
    // belong to it only for top and left edges, so shared edges draw once.
    struct Edge {
        float a, b, c;
        bool inclusive;
    } e[3];
    for (int i = 0; i < 3; ++i) {
        const Vec2& s = p[(i + 1) % 3];
        const Vec2& q = p[(i + 2) % 3];
        e[i].a = s.y - q.y;
        e[i].b = q.x - s.x;
        e[i].c = s.x * q.y - s.y * q.x;
        e[i].inclusive = (e[i].a == 0 && e[i].b < 0) || e[i].a > 0;
    }
    const bool uniform = va.color == vb.color && va.color == vc.color;
    const float inv = 1.0f / area;
    for (int y = box.y0; y < box.y1; ++y) {
        const float cy = float(y) + 0.5f;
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
            uint8_t* d = t.at(x, y);
            if (!img) {
                blendAny(mode, d, c.r, c.g, c.b, c.a);
                continue;
            }
            const float u = l0 * v[0]->texCoord.x + l1 * v[1]->texCoord.x + l2 * v[2]->texCoord.x;
            const float s = l0 * v[0]->texCoord.y + l1 * v[1]->texCoord.y + l2 * v[2]->texCoord.y;
            const int ix = std::clamp(static_cast<int>(std::floor(u * float(img->width))), 0, img->width - 1);
            const int iy = std::clamp(static_cast<int>(std::floor(s * float(img->height))), 0, img->height - 1);
            blendTexel(mode, d, img->rgba.data() + (static_cast<size_t>(iy) * img->width + ix) * 4, c);
        }
    }
}

void drawCommand(const Target& t, const Box& band, const SoftRenderer::Command& cmd, const Vertex* verts,
                 const int* idx) {
    const Box clip = intersect(cmd.clip, band);
    if (clip.empty()) return;
    if (cmd.fill) {
        fillBox(t, intersect(clip, cmd.fillBox), cmd.fillColor, cmd.blend);
        return;
    }
    const Image* img = cmd.texture ? &cmd.texture->image() : nullptr;
    const Vertex* v = verts + cmd.firstVertex;
    const int* ix = idx + cmd.firstIndex;
    for (int i = 0; i + 2 < cmd.indexCount;) {
        // Quads in the usual layout take the copy and span paths.
        if (img && i % 6 == 0 && i + 6 <= cmd.indexCount && ix[i] % 4 == 0 && ix[i] + 4 <= cmd.vertexCount &&
            quadshape::isQuadIndices(ix + i, ix[i])) {
            quadshape::Upright q;
            if (quadshape::asUpright(v + ix[i], q)) {
                copyUpright(t, clip, *img, v + ix[i], cmd.blend);
                i += 6;
                continue;
            }
            if (parallelogram(t, clip, *img, v + ix[i], cmd.blend)) {
                i += 6;
                continue;
            }
        }
        const int a = ix[i], b = ix[i + 1], c = ix[i + 2];
        if (a >= 0 && b >= 0 && c >= 0 && a < cmd.vertexCount && b < cmd.vertexCount && c < cmd.vertexCount)
            triangle(t, clip, img, v[a], v[b], v[c], cmd.blend);
        i += 3;
    }
}

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Bands per thread: small enough that an uneven picture still spreads well.
constexpr int kBandsPerThread = 4;
// Frames with fewer draws than this (the clear included) are drawn on the
// main thread alone; even a lone full-screen picture gains from the bands.
constexpr size_t kParallelFrom = 2;

}  // namespace

SoftRenderer::SoftRenderer(int outputWidth, int outputHeight, Size design, int threads)
    : w_(std::max(1, outputWidth)), h_(std::max(1, outputHeight)), design_(design) {
    px_.assign(static_cast<size_t>(w_) * h_ * 4, 0);
    updateViewport();
    helpers_ = (threads > 0 ? threads : std::min(usableCores(), 4)) - 1;
}

SoftRenderer::~SoftRenderer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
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

SoftRenderer::Box SoftRenderer::outputBox(const Rect& r) const {
    const Vec2 a = toOutput({r.minX(), r.maxY()}), b = toOutput({r.maxX(), r.minY()});
    return {pixelEdge(a.x), pixelEdge(a.y), pixelEdge(b.x), pixelEdge(b.y)};
}

void SoftRenderer::beginFrame(Color4B clearColor) {
    updateViewport();
    blend_ = BlendMode::Alpha;
    clips_.clear();
    clip_ = {0, 0, w_, h_};
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    keep_.clear();
    // The clear itself is the first draw: margins black, the design area
    // in the clear colour.
    Command black;
    black.fill = true;
    black.blend = BlendMode::Alpha;
    black.clip = clip_;
    black.fillBox = clip_;
    black.fillColor = {0, 0, 0, 255};
    if (viewport_.x0 > 0 || viewport_.y0 > 0) commands_.push_back(black);
    Command clear = black;
    clear.fillBox = viewport_;
    clear.fillColor = {clearColor.r, clearColor.g, clearColor.b, 255};
    commands_.push_back(clear);
}

void SoftRenderer::pushClip(const Rect& rect) {
    clips_.push_back(clip_);
    clip_ = intersect(clip_, outputBox(rect));
}

void SoftRenderer::popClip() {
    if (clips_.empty()) return;
    clip_ = clips_.back();
    clips_.pop_back();
}

void SoftRenderer::fillRect(const Rect& rect, Color4B color) {
    if (clip_.empty() || color.a == 0) return;
    Command cmd;
    cmd.fill = true;
    cmd.blend = blend_;
    cmd.clip = clip_;
    cmd.fillBox = outputBox(rect);
    cmd.fillColor = color;
    commands_.push_back(cmd);
}

void SoftRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
    if (vertexCount <= 0 || clip_.empty()) return;
    if (texture && texture->image().empty()) return;
    Command cmd;
    cmd.texture = texture;
    cmd.blend = blend_;
    cmd.clip = clip_;
    cmd.firstVertex = static_cast<int>(vertices_.size());
    cmd.vertexCount = vertexCount;
    cmd.firstIndex = static_cast<int>(indices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        Vertex v = vertices[i];
        v.position = toOutput(v.position);
        vertices_.push_back(v);
    }
    if (indices) {
        indices_.insert(indices_.end(), indices, indices + indexCount);
        cmd.indexCount = indexCount;
    } else {
        for (int i = 0; i < vertexCount; ++i) indices_.push_back(i);
        cmd.indexCount = vertexCount;
    }
    if (texture && (keep_.empty() || keep_.back().get() != texture)) keep_.emplace_back(const_cast<Texture*>(texture));
    commands_.push_back(cmd);
}

void SoftRenderer::rasterise(const Box& band) {
    const Target t{px_.data(), w_};
    for (const Command& cmd : commands_) drawCommand(t, band, cmd, vertices_.data(), indices_.data());
}

void SoftRenderer::workerLoop() {
    uint64_t seen = 0;
    while (true) {
        int band;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && nextBand_ < bands_); });
            if (stopping_) return;
            band = nextBand_++;
            if (nextBand_ >= bands_) seen = generation_;
        }
        rasterise({0, h_ * band / bands_, w_, h_ * (band + 1) / bands_});
        std::lock_guard<std::mutex> lock(mutex_);
        if (--bandsLeft_ == 0) done_.notify_all();
    }
}

void SoftRenderer::endFrame() {
    if (helpers_ <= 0 || commands_.size() < kParallelFrom) {
        rasterise({0, 0, w_, h_});
    } else {
        if (workers_.empty())
            for (int i = 0; i < helpers_; ++i) workers_.emplace_back([this] { workerLoop(); });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            bands_ = (helpers_ + 1) * kBandsPerThread;
            nextBand_ = 0;
            bandsLeft_ = bands_;
            ++generation_;
        }
        wake_.notify_all();
        while (true) {
            int band;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (nextBand_ >= bands_) break;
                band = nextBand_++;
            }
            rasterise({0, h_ * band / bands_, w_, h_ * (band + 1) / bands_});
            std::lock_guard<std::mutex> lock(mutex_);
            --bandsLeft_;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return bandsLeft_ == 0; });
    }
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    keep_.clear();
    frameReady_ = true;
}

bool SoftRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!frameReady_) return false;
    const int vw = viewport_.x1 - viewport_.x0, vh = viewport_.y1 - viewport_.y0;
    const int dw = static_cast<int>(design_.width), dh = static_cast<int>(design_.height);
    rgba.resize(static_cast<size_t>(dw) * dh * 4);
    const Target t{px_.data(), w_};
    if (vw == dw && vh == dh) {
        for (int y = 0; y < dh; ++y)
            std::memcpy(rgba.data() + static_cast<size_t>(y) * dw * 4, t.at(viewport_.x0, viewport_.y0 + y),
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
                const uint8_t* a = t.at(viewport_.x0 + x0, viewport_.y0 + y0);
                const uint8_t* b = t.at(viewport_.x0 + x1, viewport_.y0 + y0);
                const uint8_t* c = t.at(viewport_.x0 + x0, viewport_.y0 + y1);
                const uint8_t* d = t.at(viewport_.x0 + x1, viewport_.y0 + y1);
                uint8_t* o = rgba.data() + (static_cast<size_t>(y) * dw + x) * 4;
                for (int k = 0; k < 3; ++k) {
                    const float top = a[k] + (b[k] - a[k]) * fx, bottom = c[k] + (d[k] - c[k]) * fx;
                    o[k] = static_cast<uint8_t>(std::lround(top + (bottom - top) * fy));
                }
            }
        }
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    width = dw;
    height = dh;
    return true;
}

}  // namespace engine
