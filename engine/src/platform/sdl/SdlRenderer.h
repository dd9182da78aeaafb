#pragma once
// The window's renderer on SDL2's 2D API. Design space is mapped to the
// window with show-all letterboxing: one uniform scale, the design area
// centred, black margins. Frames are drawn into a texture of the letterboxed
// area and copied to the window when presented, so the last frame can be read
// back at any time (renderers without texture targets draw straight to the
// window and cannot).
#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // A renderer for the window: hardware when available (unless
    // `forceSoftware`), software otherwise. Null when SDL refuses both.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size design, bool forceSoftware);
    ~SdlRenderer() override;

    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void fillRect(const Rect& rect, Color4B color) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void setBlendMode(BlendMode mode) override { blend_ = mode; }
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    // Shows the last finished frame in the window.
    void present();
    void setDesignSize(Size design) { design_ = design; }

    // Where the design area lies on the output, in output pixels.
    struct Viewport {
        float scale = 1;
        int x = 0, y = 0, width = 0, height = 0;
    };
    Viewport viewport() const { return viewport_; }
    // Output pixel -> design point (y up).
    Vec2 outputToDesign(float px, float py) const;
    bool isSoftware() const { return software_; }
    bool filtersPremultiplied() const { return premultiplied_; }
    const char* driverName() const;
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, Size design, bool software);
    void updateViewport();
    SDL_Texture* textureFor(const Texture* texture);
    SDL_FPoint toOutput(Vec2 p) const;
    SDL_Rect toOutputRect(const Rect& r) const;
    void applyClip();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // window mode: the letterboxed area, owned
    Size design_;
    bool software_ = false;
    bool premultiplied_ = false;  // textures uploaded premultiplied, filtered linearly
    bool frameReady_ = false;
    Viewport viewport_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<SDL_Rect> clips_;  // effective (intersected) clip per level
    std::vector<SDL_Vertex> scratch_;
    struct Copy {
        SDL_FRect dst;
        SDL_Rect src;
        double angle;
        SDL_RendererFlip flip;
    };
    std::vector<Copy> copyScratch_;
    uint64_t id_;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
