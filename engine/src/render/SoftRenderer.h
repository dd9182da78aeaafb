#pragma once
// A renderer drawing into memory on the CPU, for offscreen frames
// (screenshots, headless runs). Design space is mapped to the output with
// show-all letterboxing like the window renderer. Texels are sampled nearest;
// upright quads are copied row by row, everything else is rasterised as
// triangles with the top-left rule, so the two halves of a quad never
// overlap.
#include <cstdint>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class SoftRenderer final : public Renderer {
public:
    SoftRenderer(int outputWidth, int outputHeight, Size design);

    void beginFrame(Color4B clearColor) override;
    void endFrame() override { frameReady_ = true; }
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void fillRect(const Rect& rect, Color4B color) override;
    void setBlendMode(BlendMode mode) override { blend_ = mode; }
    void pushClip(const Rect& rect) override;
    void popClip() override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    void setDesignSize(Size design);
    int outputWidth() const { return w_; }
    int outputHeight() const { return h_; }

    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, end exclusive
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

private:
    struct Pt {
        float x, y;
    };
    Pt toOutput(Vec2 p) const { return {vx_ + p.x * scale_, vy_ + (design_.height - p.y) * scale_}; }
    void updateViewport();
    void copyQuad(const Texture& tex, const Vertex* v);
    bool parallelogram(const Texture& tex, const Vertex* v);
    void triangle(const Texture* tex, const Vertex& a, const Vertex& b, const Vertex& c);

    int w_, h_;
    Size design_;
    float scale_ = 1, vx_ = 0, vy_ = 0;
    Box viewport_;
    std::vector<uint8_t> px_;  // RGBA8, top row first
    std::vector<Box> clips_;   // effective clip per level
    Box clip_;                 // current effective clip
    BlendMode blend_ = BlendMode::Alpha;
    bool frameReady_ = false;
};

}  // namespace engine
