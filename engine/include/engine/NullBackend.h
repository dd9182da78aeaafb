#pragma once
// No window and no sound. Optionally draws with a renderer it is given (for
// offscreen screenshots).
#include <memory>

#include "engine/Backend.h"
#include "engine/Renderer.h"

namespace engine {

class NullBackend : public Backend {
public:
    explicit NullBackend(std::unique_ptr<Renderer> renderer = nullptr);
    ~NullBackend() override;

    bool init(const BackendConfig& config) override;
    void pollEvents(Application& app) override {}
    Renderer* renderer() override { return renderer_.get(); }
    AudioEngine* audio() override { return nullptr; }
    void present() override {}
    Size frameSize() const override { return size_; }

private:
    std::unique_ptr<Renderer> renderer_;
    Size size_{1280, 720};
};

}  // namespace engine
