#pragma once
// A skeleton of bones, each drawing one sprite frame, posed by the movement
// its animation plays. The armature's origin is the node's position.
#include <memory>
#include <string>
#include <vector>

#include "engine/ArmatureAnimation.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

struct ArmatureData;

class Armature : public Node {
public:
    // The armature of that name from a file read by ArmatureDataManager;
    // null (and a logged error) when none is registered.
    static Armature* create(const std::string& name);

    ArmatureAnimation* getAnimation() { return animation_.get(); }
    const std::string& getArmatureName() const;
    const ArmatureData& getArmatureData() const { return *data_; }
    // Bone names in drawing order.
    std::vector<std::string> getBoneNames() const;
    // The bone's transform to the armature's space in the current pose; false
    // when there is no such bone.
    bool getBoneTransform(const std::string& bone, AffineTransform& out) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    Armature();
    ~Armature() override;
    bool initWithData(std::shared_ptr<const ArmatureData> data);

private:
    struct Bone;
    void pose();

    std::shared_ptr<const ArmatureData> data_;
    std::vector<Bone> bones_;        // in declaration order (parents first)
    std::vector<size_t> drawOrder_;  // by z, ties in declaration order
    std::unique_ptr<ArmatureAnimation> animation_;
};

}  // namespace engine
