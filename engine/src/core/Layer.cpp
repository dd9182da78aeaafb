/*
 * Creates layers and scenes in two steps: construct, run init, then either hand out an
 * autoreleased object or delete it and return null. Each init first stretches the node over the
 * window size; a colored layer then replaces that size with its own and splits its RGBA value into
 * node color and opacity.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// Layers and scenes cover the design area, placed by their bottom-left corner.
void fillDesignArea(Node* n) {
    n->setIgnoreAnchorPointForPosition(true);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setContentSize(Director::getInstance()->getWinSize());
}

template <class T>
T* made(T* object) {
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    return autoreleased(object);
}

}  // namespace

Layer* Layer::create() { return made(new Layer()); }

bool Layer::init() {
    fillDesignArea(this);
    return true;
}

Scene* Scene::create() { return made(new Scene()); }

bool Scene::init() {
    fillDesignArea(this);
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    return autoreleased(l);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init(), which sets the size to the whole window and would overwrite this
    // one.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    const Size& s = getContentSize();
    // The arguments already include the ancestors' color and opacity from Node::visit(), so the
    // node's own fields are not read here.
    Color4B c{color.r, color.g, color.b, opacity};
    Vertex v[4] = {{world.apply({0, 0}), {0, 0}, c},
                   {world.apply({s.width, 0}), {1, 0}, c},
                   {world.apply({s.width, s.height}), {1, 1}, c},
                   {world.apply({0, s.height}), {0, 1}, c}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, v, 4, idx, 6);
}

}  // namespace engine
