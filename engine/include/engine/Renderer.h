#pragma once
// What a node needs to draw itself. Coordinates handed to a renderer are in
// design space (origin bottom-left, y up); the backend maps them to the window
// with show-all letterboxing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;  // design space
    Vec2 texCoord;  // 0..1, origin top-left of the texture
    Color4B color;  // tint and opacity, multiplied with the texel
};

enum class BlendMode { Alpha, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color4B clearColor) = 0;
    virtual void endFrame() = 0;

    // Triangles with a texture (or untextured when texture is null).
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    virtual void fillRect(const Rect& rect, Color4B color) = 0;

    // Applies to the draws that follow; every frame starts with Alpha.
    virtual void setBlendMode(BlendMode mode) {}

    // Clip rectangles nest: the effective clip is the intersection of the stack.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;

    // RGBA8 pixels of the last finished frame at design resolution, top row first.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // Draws asked for since the frame began (triangle batches and filled
    // rectangles), for the frame statistics.
    int drawCalls() const { return drawCalls_; }

protected:
    int drawCalls_ = 0;
};

}  // namespace engine
