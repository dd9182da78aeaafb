#pragma once
// A point emitter of textured particles, configured from a particle file.
// Particles live in the emitter's own space: moving the node moves the
// whole cloud. Randomness comes from the system's own generator (fixed seed
// unless set), never from the game's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

struct ParticleConfig {
    std::string texture;  // full path, resolved against the particle file
    int maxParticles = 100;
    float duration = -1;  // seconds of emission; -1 = forever
    float emissionRate = 10;
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;  // degrees, 0 = right, counter-clockwise
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    Vec2 positionVar;
    float startSize = 16, startSizeVar = 0, endSize = 16;
    float startSpin = 0, endSpin = 0;
    float startColor[4] = {1, 1, 1, 1};
    float endColor[4] = {1, 1, 1, 0};
    bool additive = false;
};

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    // Null (with the error logged, naming the file and the key) when the file
    // is missing or malformed or its texture cannot be loaded.
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture);
    // Reads a particle file; false with a message naming the key at fault.
    static bool readConfig(const std::string& plist, ParticleConfig& out, std::string& error);

    const ParticleConfig& getConfig() const { return config_; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return config_.maxParticles; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setPosVar(const Vec2& var) { config_.positionVar = var; }
    void setGravity(const Vec2& g) { config_.gravity = g; }
    void setBlendAdditive(bool additive) { config_.additive = additive; }
    bool isBlendAdditive() const { return config_.additive; }
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }
    void setRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

    // Emitting (true until the duration has passed or stopSystem()).
    bool isActive() const { return active_; }
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Clears every particle and starts emitting again from time 0.
    void resetSystem();
    // Removes the node from its parent once it has stopped and is empty.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    ParticleSystem() = default;
    ~ParticleSystem() override = default;
    bool initWithConfig(const ParticleConfig& config, Texture* texture);

private:
    struct Particle {
        Vec2 pos, vel;
        float color[4], deltaColor[4];
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };
    float random01();   // [0, 1)
    float randomM11();  // [-1, 1)
    void emit();

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    uint32_t rng_ = 0x2545F491u;
};

}  // namespace engine
