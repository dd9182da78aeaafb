/*
 * Backend that owns a renderer and always initialises, replacing its stored size only when both
 * configured dimensions are positive.
 */
#include "engine/NullBackend.h"

#include "engine/Renderer.h"

namespace engine {

NullBackend::NullBackend(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}
// Defined where Renderer is complete, as unique_ptr needs to delete it.
NullBackend::~NullBackend() = default;

bool NullBackend::init(const BackendConfig& config) {
    if (config.width > 0 && config.height > 0) size_ = Size(float(config.width), float(config.height));
    return true;
}

}  // namespace engine
