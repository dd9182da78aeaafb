/*
 * Reads a particle description from a property list, simulates the particles on the CPU and draws
 * them as one batch of textured quads. Loading runs from readConfig through the texture cache to
 * createWithConfig, and a fault along the way gives a null result. After that, update adds, ages
 * and removes entries of particles_, and draw turns what is left into vertices without changing
 * the simulation. Positions are kept in the node's own space, so moving the node moves particles
 * already in flight.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleBatchNode.h"
#include "engine/TextureCache.h"
#include "render/AssetPath.h"
#include "render/Plist.h"

namespace engine {

// Stops at the first fault with a message in `error`. Values are gathered in a local config and
// copied to `out` at the very end, so a failed read leaves the caller's config untouched.
bool ParticleSystem::readConfig(const std::string& plistFile, ParticleConfig& out, std::string& error) {
    std::string full, text;
    if (!assetpath::readText(plistFile, full, text)) {
        error = "cannot read the file";
        return false;
    }
    std::optional<plist::Value> root = plist::parse(text, error);
    if (!root) return false;
    if (root->kind != plist::Value::Kind::Dict) {
        error = "the root is not a dictionary";
        return false;
    }
    auto format = plist::getString(*root, "format", error);
    if (!format) return false;
    if (*format != "verdalune-particles") {
        error = "format is \"" + *format + "\", expected \"verdalune-particles\"";
        return false;
    }
    auto version = plist::getInteger(*root, "version", error);
    if (!version) return false;
    if (*version != 1) {
        error = "unsupported version " + std::to_string(*version);
        return false;
    }
    auto texture = plist::getString(*root, "texture", error);
    if (!texture) return false;
    if (!assetpath::staysInside(*texture)) {
        error = "texture \"" + *texture + "\" must name a file in the particle file's folder";
        return false;
    }
    ParticleConfig c;
    // The texture name is resolved against the folder of the path readText put in `full`, not
    // against plistFile as the caller wrote it.
    c.texture = assetpath::folderOf(full) + *texture;
    auto maxParticles = plist::getInteger(*root, "maxParticles", error);
    if (!maxParticles) return false;
    // The range is tested on the 64-bit value, before the cast to int could cut off high bits and
    // let a huge number pass.
    if (*maxParticles < 0 || *maxParticles > 100000) {
        error = "maxParticles " + std::to_string(*maxParticles) + " is outside 0..100000";
        return false;
    }
    c.maxParticles = static_cast<int>(*maxParticles);

    struct Real {
        const char* key;
        float* field;
    };
    // Each row ties a key to the field it fills. All of these keys are required: getNumber fails
    // on a missing one, so a new row makes existing files without that key unreadable.
    const Real reals[] = {{"duration", &c.duration},
                          {"emissionRate", &c.emissionRate},
                          {"life", &c.life},
                          {"lifeVar", &c.lifeVar},
                          {"angle", &c.angle},
                          {"angleVar", &c.angleVar},
                          {"speed", &c.speed},
                          {"speedVar", &c.speedVar},
                          {"gravityX", &c.gravity.x},
                          {"gravityY", &c.gravity.y},
                          {"positionVarX", &c.positionVar.x},
                          {"positionVarY", &c.positionVar.y},
                          {"startSize", &c.startSize},
                          {"startSizeVar", &c.startSizeVar},
                          {"endSize", &c.endSize},
                          {"startSpin", &c.startSpin},
                          {"endSpin", &c.endSpin}};
    for (const Real& r : reals) {
        auto v = plist::getNumber(*root, r.key, error);
        if (!v) return false;
        // The plist reader uses strtod, which accepts words such as "inf" and "nan"; one of those
        // would spread through every position it touches.
        if (!std::isfinite(*v)) {
            error = std::string("key \"") + r.key + "\" is not a finite number";
            return false;
        }
        *r.field = static_cast<float>(*v);
    }
    // A negative duration is let through on purpose of the format: update treats it as emission
    // without a time limit.
    if (c.emissionRate < 0 || c.life < 0) {
        error = "emissionRate and life must not be negative";
        return false;
    }
    for (auto [key, field] : {std::pair{"startColor", c.startColor}, std::pair{"endColor", c.endColor}}) {
        auto s = plist::getString(*root, key, error);
        if (!s) return false;
        double rgba[4];
        if (!plist::parseNumberList(*s, 4, rgba)) {
            error = std::string("key \"") + key + "\" is not {r,g,b,a}";
            return false;
        }
        // draw multiplies these by a channel of up to 255 and casts to a byte, so 1.2 would give
        // 306, which does not fit.
        for (int i = 0; i < 4; ++i) field[i] = static_cast<float>(std::clamp(rgba[i], 0.0, 1.0));
    }
    auto additive = plist::getBool(*root, "additive", error);
    if (!additive) return false;
    c.additive = *additive;
    out = c;
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleConfig config;
    std::string error;
    if (!readConfig(plistFile, config, error)) {
        Log::error("particle file %s: %s", plistFile.c_str(), error.c_str());
        return nullptr;
    }
    Texture* texture = TextureCache::getInstance()->addImage(config.texture);
    if (!texture) {
        Log::error("particle file %s: texture cannot be loaded", plistFile.c_str());
        return nullptr;
    }
    return createWithConfig(config, texture);
}

// On success the object is handed to autoreleased; when init fails, the reference that came with
// `new` is dropped here, so nothing is left for the caller to free.
ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    auto* system = new ParticleSystem();
    if (system->initWithConfig(config, texture)) return autoreleased(system);
    system->release();
    return nullptr;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture* texture) {
    if (!Node::init()) return false;
    config_ = config;
    texture_ = texture;
    setAnchorPoint({0.5f, 0.5f});
    // The reservation is capped, so a file asking for 100000 particles does not take all that
    // memory up front; the vector grows if they really appear.
    particles_.reserve(static_cast<size_t>(std::min(config_.maxParticles, 4096)));
    scheduleUpdate();
    return true;
}

// A negative count becomes 0. Surplus particles are cut from the end of the vector, which need not
// be the newest, because update reorders entries when it removes one.
void ParticleSystem::setTotalParticles(int count) {
    config_.maxParticles = std::max(0, count);
    if (particles_.size() > static_cast<size_t>(config_.maxParticles))
        particles_.resize(static_cast<size_t>(config_.maxParticles));
}

float ParticleSystem::random01() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 itself
    // is not reached. The state must not be zero, since xorshift maps zero to zero for ever.
    return float(rng_ >> 8) / float(1u << 24);
}

float ParticleSystem::randomM11() { return random01() * 2.f - 1.f; }

// Rates of change are the distance from start to end value divided by this particle's own life:
// size 10 to 0 over 2 seconds gives -5 per second.
void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p{};
    // The lower bound keeps the divisions by timeToLive below finite when life is 0 or the
    // variation takes it negative.
    p.timeToLive = std::max(0.001f, c.life + c.lifeVar * randomM11());
    p.pos = {c.positionVar.x * randomM11(), c.positionVar.y * randomM11()};
    const float angle = (c.angle + c.angleVar * randomM11()) * std::numbers::pi_v<float> / 180.f;
    const float speed = c.speed + c.speedVar * randomM11();
    p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
    for (int i = 0; i < 4; ++i) {
        p.color[i] = c.startColor[i];
        p.deltaColor[i] = (c.endColor[i] - c.startColor[i]) / p.timeToLive;
    }
    p.size = std::max(0.f, c.startSize + c.startSizeVar * randomM11());
    p.deltaSize = (std::max(0.f, c.endSize) - p.size) / p.timeToLive;
    p.rotation = c.startSpin;
    p.deltaRotation = (c.endSpin - c.startSpin) / p.timeToLive;
    particles_.push_back(p);
}

// Only emission ends here; living particles go on until their time runs out. The counter is
// cleared so that a leftover fraction does not count towards a later start.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Emission comes before ageing, so a new particle is already moved and aged by the full dt in the
// frame it appears. One that lives no longer than dt is gone before it is drawn.
void ParticleSystem::update(float dt) {
    if (dt <= 0) return;
    if (active_ && config_.emissionRate > 0) {
        // Emission that would exceed the duration is cut at its end.
        float emitTime = dt;
        if (config_.duration >= 0) emitTime = std::clamp(config_.duration - elapsed_, 0.f, dt);
        // The counter carries fractions between frames. At 30 per second and dt 0.016 it grows by
        // 0.48: nothing for two frames, then 1.44 emits one particle and leaves 0.44.
        emitCounter_ += emitTime * config_.emissionRate;
        while (emitCounter_ >= 1.f && particles_.size() < static_cast<size_t>(config_.maxParticles)) {
            emit();
            emitCounter_ -= 1.f;
        }
        // A full system does not bank emissions for later.
        if (particles_.size() >= static_cast<size_t>(config_.maxParticles)) emitCounter_ = std::min(emitCounter_, 1.f);
    }
    if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle takes the dead one's place, which is cheap but changes the order.
            // The index stays put because the moved particle has not been aged yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity is advanced first and the new velocity moves the particle; swapping the two
        // lines would change every path under gravity.
        p.vel += config_.gravity * dt;
        p.pos += p.vel * dt;
        for (int k = 0; k < 4; ++k) p.color[k] = std::clamp(p.color[k] + p.deltaColor[k] * dt, 0.f, 1.f);
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Leaving the parent may drop the last reference to this object while its own method is
        // still running, so one is held until the block ends.
        RefPtr<ParticleSystem> keep(this);
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    if (particles_.empty() || !texture_ || opacity == 0) return;
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles_.size() * 4);
    indices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        // Spin is clockwise, like node rotation.
        const float rad = -p.rotation * std::numbers::pi_v<float> / 180.f;
        // Both terms already contain half the size, so the corners are plain sums. Without
        // rotation they are (-half,-half), (half,-half), (half,half), (-half,half), the order in
        // which quadshape recognises an upright quad.
        const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        const Vec2 corners[4] = {{-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {cs - sn, sn + cs}, {-cs - sn, -sn + cs}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        Color4B c{static_cast<uint8_t>(p.color[0] * color.r), static_cast<uint8_t>(p.color[1] * color.g),
                  static_cast<uint8_t>(p.color[2] * color.b), static_cast<uint8_t>(p.color[3] * opacity)};
        // Indices count from this particle's first vertex: the second quad gets 4, 5, 6, 4, 6, 7.
        const int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) vertices_.push_back({world.apply(p.pos + corners[k]), uv[k], c});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    renderer.setBlendMode(config_.additive ? BlendMode::Additive : BlendMode::Alpha);
    renderer.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    // The blend mode is renderer state that outlasts the call, so it goes back to Alpha for
    // whatever is drawn next.
    renderer.setBlendMode(BlendMode::Alpha);
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& textureFile, int capacity) {
    Texture* texture = TextureCache::getInstance()->addImage(textureFile);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture* texture, int capacity) {
    auto* node = new ParticleBatchNode();
    // A null texture is refused together with a failed init, after the node exists, so both cases
    // share one release. A negative capacity becomes 0 below.
    if (!texture || !node->init()) {
        node->release();
        return nullptr;
    }
    node->texture_ = texture;
    node->capacity_ = std::max(0, capacity);
    return autoreleased(node);
}

}  // namespace engine
