#pragma once
// A picture held in memory, drawable by any renderer. The pixels stay on the
// CPU side; a renderer uploads them on first use and keeps its copy in the
// texture's backend slot, which dies with the texture.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Texture : public Ref {
public:
    // Renderer-side data attached to a texture.
    struct BackendData {
        virtual ~BackendData() = default;
    };

    // Takes the pixels; returns null for an empty image. Deferred-release state.
    static Texture* create(Image image, std::string path = {});

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSize() const { return {float(image_.width), float(image_.height)}; }
    const Image& image() const { return image_; }
    // Full path the texture was loaded from; empty for generated textures.
    const std::string& getPath() const { return path_; }

    // The slot belongs to one renderer at a time, identified by a number no
    // other renderer of the process ever uses (addresses can be reused).
    BackendData* backendData(uint64_t owner) const { return owner == backendOwner_ ? backend_.get() : nullptr; }
    void setBackendData(uint64_t owner, std::unique_ptr<BackendData> data) const {
        backend_ = std::move(data);
        backendOwner_ = owner;
    }

private:
    Texture(Image image, std::string path) : image_(std::move(image)), path_(std::move(path)) {}

    Image image_;
    std::string path_;
    mutable std::unique_ptr<BackendData> backend_;
    mutable uint64_t backendOwner_ = 0;
};

}  // namespace engine
