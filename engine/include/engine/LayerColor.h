#pragma once
// A layer filled with one colour (for barriers and dimmed backgrounds).
#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
