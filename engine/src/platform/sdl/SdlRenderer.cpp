/*
 * Draws the engine's triangles, rectangles and clips with an SDL_Renderer, scaling the design area
 * to fit the window and centring it between black margins. beginFrame() fits the viewport and
 * selects a frame texture of that size, draws go there until endFrame(), and present() copies it
 * to the window; if the texture cannot be made, drawing goes straight to the window. toOutput()
 * hides that difference from the drawing methods. Engine textures are uploaded on first use and
 * kept with the Texture under this renderer's id. Design coordinates have y pointing up, SDL's
 * point down.
 */
#include "platform/sdl/SdlRenderer.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/Texture.h"
#include "render/QuadShape.h"

namespace engine {
namespace {

// Each renderer takes its own number, under which a Texture keeps that renderer's upload apart
// from others.
std::atomic<uint64_t> nextRendererId{1};

// The SDL texture of one engine texture on one renderer. SDL frees every
// texture with its renderer, so a texture that outlives the renderer must not
// free it again.
struct SdlTextureData final : Texture::BackendData {
    SDL_Texture* texture = nullptr;
    // Expires when the renderer's destructor drops alive_, the sign that SDL has taken the texture
    // with it.
    std::weak_ptr<bool> rendererAlive;
    ~SdlTextureData() override {
        if (texture && !rendererAlive.expired()) SDL_DestroyTexture(texture);
    }
};

SDL_BlendMode sdlBlend(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Blending of premultiplied texels: what linear filtering needs so that the
// edges of a scaled sprite do not darken towards its transparent border.
SDL_BlendMode premultipliedBlend(BlendMode mode) {
    // The colour is already multiplied by alpha, so the source factor is ONE. In the additive case
    // the target's alpha is left as it was.
    if (mode == BlendMode::Additive)
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A vertex colour for premultiplied texels: opacity scales the colour too.
Color4B premultiplied(Color4B c) {
    // Adding 127 rounds to the nearest step: 200 at alpha 128 gives 25727 / 255 = 100, and 255 at
    // alpha 255 stays 255.
    auto m = [&](uint8_t v) { return static_cast<uint8_t>((v * c.a + 127) / 255); };
    return {m(c.r), m(c.g), m(c.b), c.a};
}

}  // namespace

// Takes ownership of the SDL renderer, which the destructor destroys; the window stays with the
// caller.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, Size design, bool software)
    : renderer_(renderer),
      window_(window),
      design_(design),
      software_(software),
      id_(nextRendererId++),
      alive_(std::make_shared<bool>(true)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    if (!software_) {
        // Scaled sprites are filtered; that needs premultiplied texels and a
        // blend for them, which not every driver offers.
        if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
            // Both blends must be accepted, because one flag decides the texel format for all
            // textures and the blend of every textured draw.
            premultiplied_ = SDL_SetTextureBlendMode(probe, premultipliedBlend(BlendMode::Alpha)) == 0 &&
                             SDL_SetTextureBlendMode(probe, premultipliedBlend(BlendMode::Additive)) == 0;
            SDL_DestroyTexture(probe);
        }
    }
    if (!(info.flags & SDL_RENDERER_TARGETTEXTURE))
        Log::warning("renderer %s cannot draw into textures; screenshots of the window may be blank", info.name);
    updateViewport();
}

SdlRenderer::~SdlRenderer() {
    // Dropped before the renderer is destroyed, so that texture data released later does not free
    // SDL textures that are already gone.
    alive_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
}

// Tries hardware first unless told not to, then the software renderer. Returns null only when the
// last attempt fails too.
std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size design, bool forceSoftware) {
    SDL_Renderer* renderer = nullptr;
    if (!forceSoftware) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) Log::info("no hardware renderer (%s); using the software one", SDL_GetError());
    }
    bool software = false;
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!renderer) {
        Log::error("cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    // What SDL delivered is checked, since the constructor turns filtering off for a software
    // driver.
    if (!software) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, window, design, software));
}

const char* SdlRenderer::driverName() const {
    static thread_local SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    return info.name;
}

// Fits the design area into the window at one scale for both axes. A 1280x720 design in a
// 1920x1200 window gets min(1.5, 1.67) = 1.5, a viewport of 1920x1080, x = 0 and y = 60.
void SdlRenderer::updateViewport() {
    int ow = 0, oh = 0;
    // SDL reports the size of the current target, so the window must be selected first. It remains
    // the target afterwards.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // At least one pixel, which keeps the scale above zero for the division in outputToDesign().
    ow = std::max(ow, 1);
    oh = std::max(oh, 1);
    float scale = std::min(float(ow) / design_.width, float(oh) / design_.height);
    Viewport v;
    v.scale = scale;
    v.width = std::max(1, static_cast<int>(std::lround(design_.width * scale)));
    v.height = std::max(1, static_cast<int>(std::lround(design_.height * scale)));
    v.x = (ow - v.width) / 2;
    v.y = (oh - v.height) / 2;
    viewport_ = v;
}

// Undoes the letterbox offset, the scale and the y flip: in a 1280x720 design at scale 1.5 with y
// offset 60, pixel (960, 60) is design point (640, 720), on the top edge.
Vec2 SdlRenderer::outputToDesign(float px, float py) const {
    return {(px - float(viewport_.x)) / viewport_.scale, design_.height - (py - float(viewport_.y)) / viewport_.scale};
}

SDL_FPoint SdlRenderer::toOutput(Vec2 p) const {
    // Drawing into the frame texture needs no letterbox offset.
    float ox = frame_ ? 0.f : float(viewport_.x), oy = frame_ ? 0.f : float(viewport_.y);
    return {ox + p.x * viewport_.scale, oy + (design_.height - p.y) * viewport_.scale};
}

// Rounds the edges rather than the size, so rectangles that share an edge in design units also
// meet in pixels. The top-left corner comes from maxY because y is flipped.
SDL_Rect SdlRenderer::toOutputRect(const Rect& r) const {
    SDL_FPoint a = toOutput({r.minX(), r.maxY()});
    SDL_FPoint b = toOutput({r.maxX(), r.minY()});
    int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Must come before the frame's draws and clips: it settles the viewport and whether frame_ exists,
// and toOutput() depends on both.
void SdlRenderer::beginFrame(Color4B clearColor) {
    drawCalls_ = 0;
    updateViewport();
    // Blend mode and clips do not carry over from the last frame, even if a clip was left pushed.
    blend_ = BlendMode::Alpha;
    clips_.clear();
    {
        int fw = 0, fh = 0;
        if (frame_) SDL_QueryTexture(frame_, nullptr, nullptr, &fw, &fh);
        // The frame texture matches the viewport pixel for pixel, so a resized window or a new
        // design size needs a new one.
        if (!frame_ || fw != viewport_.width || fh != viewport_.height) {
            if (frame_) SDL_DestroyTexture(frame_);
            frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, viewport_.width,
                                       viewport_.height);
        }
        if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    }
    // A clip left active would confine the fill below to its rectangle.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!frame_) {
        // Margins stay black; the design area gets the clear colour.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (viewport_.width < ow || viewport_.height < oh) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        SDL_Rect area{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
        // Without blending the fill replaces what is there instead of mixing with it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, 255);
        SDL_RenderFillRect(renderer_, &area);
    } else {
        SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, 255);
        SDL_RenderClear(renderer_);
    }
}

void SdlRenderer::endFrame() {
    // SDL queues its draw commands; the flush hands them over. After this, readPixels() is
    // allowed.
    SDL_RenderFlush(renderer_);
    frameReady_ = true;
}

// The window is cleared first, which paints the margins black. Without a frame texture the picture
// is already in the window's buffer and only needs showing.
void SdlRenderer::present() {
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect area{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
        // The frame is copied as it is; its alpha may be below 255 and must not let the black
        // through.
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, frame_, nullptr, &area);
    }
    SDL_RenderPresent(renderer_);
}

// Uploads on first use and returns the stored texture afterwards. The result is null if the upload
// failed, and callers must then skip the draw.
SDL_Texture* SdlRenderer::textureFor(const Texture* texture) {
    if (auto* data = static_cast<SdlTextureData*>(texture->backendData(id_))) return data->texture;
    auto data = std::make_unique<SdlTextureData>();
    // Only a weak reference is kept, so a texture does not make a renderer look alive.
    data->rendererAlive = alive_;
    const Image& img = texture->image();
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!tex) {
        // Remembered as empty so that a texture too big for the device is
        // reported once, not every frame.
        Log::error("cannot upload texture %s (%dx%d): %s", texture->getPath().c_str(), img.width, img.height,
                   SDL_GetError());
    } else if (premultiplied_) {
        std::vector<uint8_t> px(img.rgba.size());
        // Four bytes per pixel: the colours are scaled by alpha with the same rounding as
        // premultiplied() uses for vertex colours, and alpha is copied.
        for (size_t i = 0; i < px.size(); i += 4) {
            const unsigned a = img.rgba[i + 3];
            px[i] = static_cast<uint8_t>((img.rgba[i] * a + 127) / 255);
            px[i + 1] = static_cast<uint8_t>((img.rgba[i + 1] * a + 127) / 255);
            px[i + 2] = static_cast<uint8_t>((img.rgba[i + 2] * a + 127) / 255);
            px[i + 3] = static_cast<uint8_t>(a);
        }
        SDL_UpdateTexture(tex, nullptr, px.data(), img.width * 4);
        // Linear filtering is asked for only here. Straight-alpha texels keep the default scale
        // mode, because filtering them would darken the edges.
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else {
        SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
    }
    data->texture = tex;
    // The Texture now owns the data; tex is a plain pointer and stays usable after the move.
    texture->setBackendData(id_, std::move(data));
    return tex;
}

namespace {

// An upright quad is a plain (possibly flipped and scaled) copy, which SDL
// draws far faster than general triangles.
bool asCopy(const Vertex* v, SDL_FRect& dst, SDL_FRect& uv, SDL_RendererFlip& flip) {
    quadshape::Upright q;
    if (!quadshape::asUpright(v, q)) return false;
    // A copy needs a source area. A quad that samples a single texel row or column goes to the
    // triangles instead.
    if (q.uAtMinX == q.uAtMaxX || q.vAtMinY == q.vAtMaxY) return false;
    dst = {q.min.x, q.max.y, q.max.x - q.min.x, q.max.y - q.min.y};  // top-left corner, y up
    uv = {std::min(q.uAtMinX, q.uAtMaxX), std::min(q.vAtMinY, q.vAtMaxY), std::abs(q.uAtMaxX - q.uAtMinX),
          std::abs(q.vAtMaxY - q.vAtMinY)};
    // The top edge normally shows the texture's top (smaller v).
    const bool flipX = q.uAtMinX > q.uAtMaxX, flipY = q.vAtMaxY > q.vAtMinY;
    flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
    return true;
}

// A turned (and possibly scaled or mirrored) upright rectangle: what a
// rotated sprite gives. SDL's copy with an angle handles it much faster than
// general triangles on the software renderer.
bool asTurnedCopy(const Vertex* v, SDL_FRect& dst, double& angle, SDL_FRect& uv, SDL_RendererFlip& flip) {
    // A copy is tinted as a whole, so all four corners must share one colour.
    if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
    // The corners run bottom left, bottom right, top right, top left. The texture region must be
    // an upright rectangle too, with v constant along the bottom and top and u along the sides.
    if (v[0].texCoord.y != v[1].texCoord.y || v[2].texCoord.y != v[3].texCoord.y ||
        v[1].texCoord.x != v[2].texCoord.x || v[3].texCoord.x != v[0].texCoord.x)
        return false;
    const Vec2 e1 = v[1].position - v[0].position;  // along the bottom edge
    const Vec2 e2 = v[3].position - v[0].position;  // up the left edge
    const float w = e1.length(), h = e2.length();
    // Edges of almost no length have no usable direction.
    if (w < 1e-3f || h < 1e-3f) return false;
    // Perpendicular edges and a parallelogram: no shear.
    if (std::abs(e1.x * e2.x + e1.y * e2.y) > 1e-3f * w * h) return false;
    // The fourth corner must lie where the two edges put it, within 0.01 units; otherwise the quad
    // is no rectangle.
    const Vec2 p2 = v[0].position + e1 + e2;
    if (std::abs(p2.x - v[2].position.x) > 1e-2f || std::abs(p2.y - v[2].position.y) > 1e-2f) return false;
    // The left edge must be the bottom edge turned a quarter counter-clockwise
    // (cross > 0); otherwise the quad is mirrored.
    const bool mirrored = e1.x * e2.y - e1.y * e2.x < 0;
    const float u0 = v[0].texCoord.x, u1 = v[1].texCoord.x, t0 = v[0].texCoord.y, t1 = v[2].texCoord.y;
    if (u0 == u1 || t0 == t1) return false;
    bool flipX = u1<u0, flipY = t1> t0;
    // The angle follows the bottom edge alone. In a mirrored quad the left edge points to the
    // other side of it, which a vertical flip reproduces.
    if (mirrored) flipY = !flipY;
    const Vec2 centre = (v[0].position + v[2].position) * 0.5f;
    // The rectangle as it was before turning, about the same centre, which is where SDL rotates
    // it. A bottom edge that points straight up, 90 degrees counter-clockwise, gives an angle of
    // -90.
    dst = {centre.x - w / 2, centre.y + h / 2, w, h};
    // Design y points up; SDL's angle turns clockwise on a y-down screen.
    angle = -std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979323846;
    uv = {std::min(u0, u1), std::min(t0, t1), std::abs(u1 - u0), std::abs(t1 - t0)};
    flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
    return true;
}

}  // namespace

// Tries to draw the whole batch as texture copies and otherwise sends it as triangles. A call
// counts as a draw call even if nothing gets drawn.
void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    ++drawCalls_;
    // applyClip() does not pass an empty clip to SDL, so draws under one must be dropped here.
    if (vertexCount <= 0 || (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0))) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = textureFor(texture);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, premultiplied_ ? premultipliedBlend(blend_) : sdlBlend(blend_));
    } else {
        // SDL takes the blend mode of untextured triangles from the renderer, not from a texture.
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend_));
    }

    // Batches of upright textured quads go through the copy path.
    if (tex && indices && indexCount == vertexCount / 4 * 6 && vertexCount % 4 == 0) {
        // Texture coordinates run from 0 to 1, while SDL copies from whole texels: u = 0.25 on a
        // width of 256 starts at texel 64.
        const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
        std::vector<Copy>& copies = copyScratch_;
        // All quads are tested before the first is drawn, so falling back to triangles cannot draw
        // part of the batch twice.
        copies.clear();
        bool allCopies = true;
        for (int q = 0; q < vertexCount / 4 && allCopies; ++q) {
            SDL_FRect dst, uv;
            SDL_RendererFlip flip;
            double angle = 0;
            if (!quadshape::isQuadIndices(indices + q * 6, q * 4) ||
                !(asCopy(vertices + q * 4, dst, uv, flip) || asTurnedCopy(vertices + q * 4, dst, angle, uv, flip))) {
                allCopies = false;
                break;
            }
            // dst.y is the top edge with y up, so the converted point is the top-left corner that
            // SDL expects.
            const SDL_FPoint topLeft = toOutput({dst.x, dst.y});
            SDL_FRect out{topLeft.x, topLeft.y, dst.w * viewport_.scale, dst.h * viewport_.scale};
            SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                         static_cast<int>(std::lround(uv.w * tw)), static_cast<int>(std::lround(uv.h * th))};
            copies.push_back({out, src, angle, flip});
        }
        if (allCopies) {
            for (size_t i = 0; i < copies.size(); ++i) {
                const Color4B c = premultiplied_ ? premultiplied(vertices[i * 4].color) : vertices[i * 4].color;
                SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(tex, c.a);
                SDL_RenderCopyExF(renderer_, tex, &copies[i].src, &copies[i].dst, copies[i].angle, nullptr,
                                  copies[i].flip);
            }
            // The tint belongs to the texture and would outlast this call, so it goes back to
            // neutral for later draws.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            return;
        }
    }

    // The buffer is a member, so its memory is reused from one draw to the next.
    scratch_.resize(static_cast<size_t>(vertexCount));
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const Vertex& v = vertices[i];
        scratch_[i].position = toOutput(v.position);
        // Untextured triangles keep their straight colour, because they are blended with
        // sdlBlend() and not the premultiplied mode.
        const Color4B c = tex && premultiplied_ ? premultiplied(v.color) : v.color;
        scratch_[i].color = {c.r, c.g, c.b, c.a};
        scratch_[i].tex_coord = {v.texCoord.x, v.texCoord.y};
    }
    // Without indices, each three vertices in a row form a triangle.
    SDL_RenderGeometry(renderer_, tex, scratch_.data(), vertexCount, indices, indices ? indexCount : 0);
}

void SdlRenderer::fillRect(const Rect& rect, Color4B color) {
    ++drawCalls_;
    if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
    SDL_FPoint a = toOutput({rect.minX(), rect.maxY()});
    // Kept as floats, unlike clip rectangles, which are rounded to whole pixels.
    SDL_FRect r{a.x, a.y, rect.size.width * viewport_.scale, rect.size.height * viewport_.scale};
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend_));
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
}

// An empty clip is not passed on: SDL keeps the former one, and drawTriangles() and fillRect()
// check for emptiness themselves.
void SdlRenderer::applyClip() {
    if (clips_.empty())
        SDL_RenderSetClipRect(renderer_, nullptr);
    else if (clips_.back().w > 0 && clips_.back().h > 0)
        SDL_RenderSetClipRect(renderer_, &clips_.back());
}

// Each entry is already cut to the one below it, so the top alone describes the visible area and a
// nested clip cannot widen it. Entries are in pixels of the current frame, so they are pushed
// after beginFrame().
void SdlRenderer::pushClip(const Rect& rect) {
    SDL_Rect r = toOutputRect(rect);
    if (!clips_.empty()) {
        SDL_Rect both{};
        // Clips that do not overlap become an empty rectangle, which hides everything until it is
        // popped.
        if (!SDL_IntersectRect(&clips_.back(), &r, &both)) both = {0, 0, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    // A pop with nothing pushed is ignored.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

// Gives the finished frame in design size, whatever the window's size, and fails until endFrame()
// has run once. The arguments may already have been changed when scaling fails.
bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!frameReady_) return false;
    const int vw = viewport_.width, vh = viewport_.height;
    std::vector<uint8_t> area(static_cast<size_t>(vw) * static_cast<size_t>(vh) * 4);
    int rc;
    if (frame_) {
        // Reading works on the current target, so the frame texture is selected for the read and
        // the window again afterwards.
        SDL_SetRenderTarget(renderer_, frame_);
        rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, area.data(), vw * 4);
        SDL_SetRenderTarget(renderer_, nullptr);
    } else {
        // Without a frame texture the margins are part of the target and must be left out.
        SDL_Rect r{viewport_.x, viewport_.y, vw, vh};
        rc = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, area.data(), vw * 4);
    }
    if (rc != 0) {
        Log::error("cannot read the frame back: %s", SDL_GetError());
        return false;
    }
    const int dw = static_cast<int>(design_.width), dh = static_cast<int>(design_.height);
    if (vw == dw && vh == dh) {
        rgba = std::move(area);
    } else {
        rgba.assign(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4, 0);
        // Both surfaces borrow the vectors' memory, so area and rgba must not be resized before
        // the surfaces are freed; freeing them leaves the pixels in place.
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(area.data(), vw, vh, 32, vw * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), dw, dh, 32, dw * 4, SDL_PIXELFORMAT_RGBA32);
        bool ok = src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
        if (src) SDL_FreeSurface(src);
        if (dst) SDL_FreeSurface(dst);
        if (!ok) {
            Log::error("cannot scale the frame to the design size: %s", SDL_GetError());
            return false;
        }
    }
    // The frame is opaque: blending may leave alpha below 255 where the
    // clear colour was covered by translucent draws.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    width = dw;
    height = dh;
    return true;
}

}  // namespace engine
