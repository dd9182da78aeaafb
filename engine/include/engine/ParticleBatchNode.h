#pragma once
// A holder for particle systems that share one texture. Systems added to it
// draw as its children; the capacity is the number of particles it is meant
// to hold, kept for callers that size their effects by it.
#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture.h"

namespace engine {

class ParticleBatchNode : public Node {
public:
    // Null when the texture cannot be loaded.
    static ParticleBatchNode* create(const std::string& textureFile, int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture* texture, int capacity = 500);

    Texture* getTexture() const { return texture_.get(); }
    int getCapacity() const { return capacity_; }

protected:
    ParticleBatchNode() = default;

private:
    RefPtr<Texture> texture_;
    int capacity_ = 0;
};

}  // namespace engine
