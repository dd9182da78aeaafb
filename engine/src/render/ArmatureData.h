#pragma once
// Parsed skeletal animation files.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

enum class BoneEase { Linear, QuadIn, QuadOut, QuadInOut, BackOut, SineInOut };

float applyBoneEase(BoneEase ease, float t);

struct BonePose {
    Vec2 position;
    float rotation = 0;  // degrees, clockwise
    Vec2 scale{1, 1};
    float opacity = 255;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into ArmatureData::bones, always before this bone
    std::string frame;
    Vec2 anchor{0.5f, 0.5f};
    BonePose rest;
    int z = 0;
};

struct Keyframe {
    int frame = 0;
    std::optional<Vec2> position;
    std::optional<float> rotation;
    std::optional<Vec2> scale;
    std::optional<float> opacity;
    BoneEase ease = BoneEase::Linear;
};

struct MovementData {
    std::string name;
    float frameRate = 30;
    int duration = 1;  // frames
    bool loop = false;
    std::map<int, std::vector<Keyframe>> tracks;  // bone index -> keys by frame
};

struct ArmatureData {
    std::string name;
    std::string file;  // full path
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    const MovementData* findMovement(const std::string& movement) const;
};

// The pose of a bone at a (fractional) frame of a movement.
BonePose poseAt(const BoneData& bone, const MovementData* movement, int boneIndex, float frame);

}  // namespace engine
