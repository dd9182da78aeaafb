#pragma once
// A renderer drawing into memory on the CPU, for offscreen frames
// (screenshots, headless runs). Design space is mapped to the output with
// show-all letterboxing like the window renderer. Draws are recorded during
// the frame and rasterised at its end in horizontal bands, by several threads
// when the machine has the cores; each band replays every draw in order, so
// the picture is the same as drawing them one by one. Texels are sampled
// nearest; upright quads are copied row by row, turned quads are drawn as
// parallelogram spans, upright untextured quads filled as boxes, other
// triangles with the top-left rule so the halves of a quad never overlap.
// Rows blend several pixels at a time with the per-pixel rule's roundings.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

class SoftRenderer final : public Renderer {
public:
    // `threads` 0: one per usable core, at most four.
    SoftRenderer(int outputWidth, int outputHeight, Size design, int threads = 0);
    ~SoftRenderer() override;

    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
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
    // A draw kept until the end of the frame; vertices in output pixels.
    struct Command {
        const Texture* texture = nullptr;  // null: untextured, or a fill
        BlendMode blend = BlendMode::Alpha;
        Box clip;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool fill = false;
        Box fillBox;
        Color4B fillColor;
    };

private:
    Vec2 toOutput(Vec2 p) const { return {vx_ + p.x * scale_, vy_ + (design_.height - p.y) * scale_}; }
    Box outputBox(const Rect& r) const;
    void updateViewport();
    void rasterise(const Box& band);
    void workerLoop();

    int w_, h_;
    Size design_;
    float scale_ = 1, vx_ = 0, vy_ = 0;
    Box viewport_;
    std::vector<uint8_t> px_;  // RGBA8, top row first
    std::vector<Box> clips_;   // effective clip per level
    Box clip_;                 // current effective clip
    BlendMode blend_ = BlendMode::Alpha;
    bool frameReady_ = false;
    bool wide_ = false;  // AVX2 blends (VERDALUNE_SOFT_SIMD=sse2 turns them off)

    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<RefPtr<Texture>> keep_;  // alive until the frame is drawn

    // Band workers: the main thread takes bands too.
    int helpers_ = 0;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t generation_ = 0;
    int bands_ = 0, nextBand_ = 0, bandsLeft_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
