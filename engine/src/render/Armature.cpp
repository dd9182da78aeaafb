/*
 * Loads skeletal armatures from JSON and plays them as a tree of sprite-carrying bones. The reader
 * validates a document and throws on the first problem; the manager catches that, makes sure the
 * sprite atlas is loaded and registers the data by armature name. An armature then shares that
 * data and takes its sprite frames from the cache. On each update the animation first advances its
 * frame counter and fires events, then the bones are posed from keyframes, and drawing uses the
 * stored transforms. Posing relies on the reader's order, parents before children, and on its
 * strictly increasing keyframes.
 */
#include "engine/Armature.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ArmatureDataManager.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "render/ArmatureData.h"
#include "render/AssetPath.h"
#include "render/Quad.h"

namespace engine {

// ---------------------------------------------------------------- data

float applyBoneEase(BoneEase ease, float t) {
    // Each curve maps 0 to 0 and 1 to 1, so a bone meets its keyframes exactly whichever ease is
    // chosen.
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case BoneEase::Linear:
            return t;
        case BoneEase::QuadIn:
            return t * t;
        case BoneEase::QuadOut:
            return t * (2 - t);
        case BoneEase::QuadInOut:
            // Both halves meet at 0.5: the second gives -1 + (4 - 1) * 0.5 = 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case BoneEase::BackOut: {
            const float s = 1.70158f;
            float u = t - 1;
            // This curve passes its target before settling: t = 0.5 gives about 1.09. Interpolated
            // values can therefore leave the range of their two keys.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case BoneEase::SineInOut:
            return -0.5f * (std::cos(pi * t) - 1);
    }
    return t;
}

// The result points into `movements`, so it stays valid only while that vector is unchanged and
// the data is alive.
const MovementData* ArmatureData::findMovement(const std::string& movement) const {
    for (const MovementData& m : movements)
        if (m.name == movement) return &m;
    return nullptr;
}

namespace {

// Key values replace the rest pose instead of adding to it. A member the key leaves out comes from
// the rest pose, not from the previous key.
BonePose keyPose(const BoneData& bone, const Keyframe& k) {
    BonePose p = bone.rest;
    if (k.position) p.position = *k.position;
    if (k.rotation) p.rotation = *k.rotation;
    if (k.scale) p.scale = *k.scale;
    if (k.opacity) p.opacity = *k.opacity;
    return p;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Bones without a track, or with an empty one, hold their rest pose. Before the first key and
// after the last, the nearest key's pose is held, so nothing is extrapolated.
BonePose poseAt(const BoneData& bone, const MovementData* movement, int boneIndex, float frame) {
    if (!movement) return bone.rest;
    auto it = movement->tracks.find(boneIndex);
    if (it == movement->tracks.end() || it->second.empty()) return bone.rest;
    const std::vector<Keyframe>& keys = it->second;
    if (frame <= float(keys.front().frame)) return keyPose(bone, keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Keys are sorted, so the first key beyond `frame` ends the wanted span and the key before
        // it starts it.
        if (frame < float(keys[i].frame)) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            // The ease belongs to the key being approached. With keys at 0 and 10, frame 5 and
            // QuadIn, t is 0.25, so a rotation from 0 to 40 stands at 10. The divisor cannot be
            // zero because the reader demands increasing frames.
            float t = applyBoneEase(b.ease, (frame - float(a.frame)) / float(b.frame - a.frame));
            BonePose pa = keyPose(bone, a), pb = keyPose(bone, b), p;
            p.position = {lerp(pa.position.x, pb.position.x, t), lerp(pa.position.y, pb.position.y, t)};
            // Angles are blended as plain numbers, not by the shortest way round: 350 to 10 turns
            // back through 180.
            p.rotation = lerp(pa.rotation, pb.rotation, t);
            p.scale = {lerp(pa.scale.x, pb.scale.x, t), lerp(pa.scale.y, pb.scale.y, t)};
            // An overshooting ease could push opacity past its limits, and drawing later narrows
            // it to a byte.
            p.opacity = std::clamp(lerp(pa.opacity, pb.opacity, t), 0.f, 255.f);
            return p;
        }
    }
    return keyPose(bone, keys.back());
}

// ---------------------------------------------------------------- reading

namespace {

using Json = rapidjson::Value;

// `pointer` is the slash-separated path of the offending value in the document; it is empty for
// the root.
struct ReadError {
    std::string pointer, message;
};

// Being noreturn, it lets the readers below go on without checking for failure, and lets a
// function returning a value end with it.
[[noreturn]] void fail(const std::string& pointer, std::string message) {
    throw ReadError{pointer, std::move(message)};
}

// `obj` must already be known to be a JSON object, since rapidjson asserts that in FindMember.
// Callers pass it through object() first. `at` is the path of `obj`, not of the member.
const Json& member(const Json& obj, const std::string& at, const char* key) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) fail(at, std::string("missing member \"") + key + "\"");
    return it->value;
}

const Json* optionalMember(const Json& obj, const char* key) {
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

std::string str(const Json& v, const std::string& at) {
    if (!v.IsString()) fail(at, "expected a string");
    // Taking the length from rapidjson keeps strings with embedded zero characters whole.
    return std::string(v.GetString(), v.GetStringLength());
}

float num(const Json& v, const std::string& at) {
    if (!v.IsNumber()) fail(at, "expected a number");
    double d = v.GetDouble();
    if (!std::isfinite(d)) fail(at, "expected a finite number");
    return static_cast<float>(d);
}

int integer(const Json& v, const std::string& at) {
    // IsInt depends on how the number was written: 3 is accepted, while 3.0 and values beyond 32
    // bits are refused.
    if (!v.IsInt()) fail(at, "expected an integer");
    return v.GetInt();
}

Vec2 pair(const Json& v, const std::string& at) {
    if (!v.IsArray() || v.Size() != 2) fail(at, "expected an array of two numbers");
    return {num(v[0], at + "/0"), num(v[1], at + "/1")};
}

// Hands its argument back so that the check can wrap an expression where it is used.
const Json& object(const Json& v, const std::string& at) {
    if (!v.IsObject()) fail(at, "expected an object");
    return v;
}

BoneEase easeNamed(const std::string& name, const std::string& at) {
    static const std::pair<const char*, BoneEase> names[] = {
        {"linear", BoneEase::Linear},       {"quadIn", BoneEase::QuadIn},   {"quadOut", BoneEase::QuadOut},
        {"quadInOut", BoneEase::QuadInOut}, {"backOut", BoneEase::BackOut}, {"sineInOut", BoneEase::SineInOut}};
    // Names must match exactly, including case.
    for (auto& [n, e] : names)
        if (name == n) return e;
    fail(at, "unknown ease \"" + name + "\"");
}

// Reads the pose members present in `obj` into the optional fields.
void readPoseMembers(const Json& obj, const std::string& at, Keyframe& k) {
    // Members that are absent leave their optional empty, which is how keyPose() knows to use the
    // rest value.
    if (const Json* v = optionalMember(obj, "position")) k.position = pair(*v, at + "/position");
    if (const Json* v = optionalMember(obj, "rotation")) k.rotation = num(*v, at + "/rotation");
    if (const Json* v = optionalMember(obj, "scale")) k.scale = pair(*v, at + "/scale");
    if (const Json* v = optionalMember(obj, "opacity")) {
        k.opacity = num(*v, at + "/opacity");
        if (*k.opacity < 0 || *k.opacity > 255) fail(at + "/opacity", "must be within 0..255");
    }
}

// Builds the whole armature in a fresh object and throws ReadError at the first problem, so a bad
// document leaves no trace in the manager. The atlas name goes out through `atlas` because loading
// it is the caller's work.
std::shared_ptr<ArmatureData> readArmature(const Json& doc, const std::string& fullPath, std::string& atlas) {
    object(doc, "");
    if (str(member(doc, "", "format"), "/format") != "verdalune-armature")
        fail("/format", "expected \"verdalune-armature\"");
    if (integer(member(doc, "", "version"), "/version") != 1) fail("/version", "unsupported version");
    atlas = str(member(doc, "", "atlas"), "/atlas");
    // The caller appends this name to the armature's folder, so it has to be checked before it
    // leaves this function.
    if (!assetpath::staysInside(atlas)) fail("/atlas", "must name a file in the armature's folder");

    auto data = std::make_shared<ArmatureData>();
    data->file = fullPath;
    const Json& arm = object(member(doc, "", "armature"), "/armature");
    data->name = str(member(arm, "/armature", "name"), "/armature/name");
    if (data->name.empty()) fail("/armature/name", "must not be empty");
    const Json& bones = member(arm, "/armature", "bones");
    if (!bones.IsArray()) fail("/armature/bones", "expected an array");

    // Bones are stored parents first, whatever order the file uses.
    struct Raw {
        BoneData bone;
        std::string parent;
        std::string at;
    };
    // The path is kept with each bone because parent errors are found only after all bones are
    // read.
    std::vector<Raw> raw;
    for (rapidjson::SizeType i = 0; i < bones.Size(); ++i) {
        const std::string at = "/armature/bones/" + std::to_string(i);
        const Json& b = object(bones[i], at);
        Raw r;
        r.at = at;
        r.bone.name = str(member(b, at, "name"), at + "/name");
        if (r.bone.name.empty()) fail(at + "/name", "must not be empty");
        // Parents and tracks refer to bones by name, so a duplicate would make those references
        // ambiguous.
        for (const Raw& other : raw)
            if (other.bone.name == r.bone.name) fail(at + "/name", "bone \"" + r.bone.name + "\" is declared twice");
        if (const Json* v = optionalMember(b, "parent")) r.parent = str(*v, at + "/parent");
        if (const Json* v = optionalMember(b, "frame")) r.bone.frame = str(*v, at + "/frame");
        if (const Json* v = optionalMember(b, "anchor")) r.bone.anchor = pair(*v, at + "/anchor");
        if (const Json* v = optionalMember(b, "z")) r.bone.z = integer(*v, at + "/z");
        Keyframe rest;
        readPoseMembers(b, at, rest);
        // The bone's own default pose fills in whatever the file does not give.
        r.bone.rest = keyPose(r.bone, rest);
        raw.push_back(std::move(r));
    }
    std::vector<bool> placed(raw.size(), false);
    std::map<std::string, int> index;
    // Each pass places the bones whose parent is already placed. For hand (parent arm), arm
    // (parent body), body, the passes place body, then arm, then hand, giving indices 0, 1 and 2.
    while (data->bones.size() < raw.size()) {
        bool progress = false;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (placed[i]) continue;
            // -1 marks a root; an armature may have several.
            int parent = -1;
            if (!raw[i].parent.empty()) {
                auto it = index.find(raw[i].parent);
                if (it == index.end()) continue;
                parent = it->second;
            }
            // Copied rather than moved, because the error check below still compares the names in
            // `raw`.
            BoneData bone = raw[i].bone;
            bone.parent = parent;
            // The index is taken before the push, so it equals the position the bone is about to
            // get.
            index[bone.name] = static_cast<int>(data->bones.size());
            data->bones.push_back(std::move(bone));
            placed[i] = progress = true;
        }
        // A pass that places nothing would repeat forever, so the first unplaced bone is reported.
        // A bone that names itself as parent ends up here too.
        if (!progress) {
            for (size_t i = 0; i < raw.size(); ++i)
                if (!placed[i]) {
                    bool known = false;
                    for (const Raw& r : raw) known = known || r.bone.name == raw[i].parent;
                    fail(raw[i].at + "/parent", known ? "bones form a cycle" : "no bone \"" + raw[i].parent + "\"");
                }
        }
    }

    const Json& movements = member(doc, "", "movements");
    if (!movements.IsArray()) fail("/movements", "expected an array");
    for (rapidjson::SizeType i = 0; i < movements.Size(); ++i) {
        const std::string at = "/movements/" + std::to_string(i);
        const Json& m = object(movements[i], at);
        MovementData md;
        md.name = str(member(m, at, "name"), at + "/name");
        md.frameRate = num(member(m, at, "frameRate"), at + "/frameRate");
        if (md.frameRate <= 0) fail(at + "/frameRate", "must be positive");
        md.duration = integer(member(m, at, "duration"), at + "/duration");
        // Looping playback subtracts the duration until the frame falls below it, which would
        // never end with zero.
        if (md.duration <= 0) fail(at + "/duration", "must be positive");
        if (const Json* v = optionalMember(m, "loop")) {
            if (!v->IsBool()) fail(at + "/loop", "expected a boolean");
            md.loop = v->GetBool();
        }
        if (data->findMovement(md.name)) fail(at + "/name", "movement \"" + md.name + "\" is declared twice");
        const Json& tracks = object(member(m, at, "tracks"), at + "/tracks");
        for (auto t = tracks.MemberBegin(); t != tracks.MemberEnd(); ++t) {
            const std::string boneName(t->name.GetString(), t->name.GetStringLength());
            const std::string tat = at + "/tracks/" + boneName;
            // Tracks are keyed by the bone's index in the stored order, not its place in the file,
            // as poseAt() looks them up that way.
            auto bi = index.find(boneName);
            if (bi == index.end()) fail(tat, "no bone \"" + boneName + "\"");
            if (!t->value.IsArray()) fail(tat, "expected an array of keyframes");
            std::vector<Keyframe> keys;
            for (rapidjson::SizeType k = 0; k < t->value.Size(); ++k) {
                const std::string kat = tat + "/" + std::to_string(k);
                const Json& kj = object(t->value[k], kat);
                Keyframe key;
                key.frame = integer(member(kj, kat, "frame"), kat + "/frame");
                // The end frame itself is allowed: a movement of 20 frames takes keys from 0 to
                // 20. One that plays once comes to rest on that last key.
                if (key.frame < 0 || key.frame > md.duration) fail(kat + "/frame", "outside the movement");
                // Equal frames are refused as well, since poseAt() divides by the distance between
                // neighbouring keys.
                if (!keys.empty() && key.frame <= keys.back().frame)
                    fail(kat + "/frame", "keyframes must come in increasing frame order");
                readPoseMembers(kj, kat, key);
                if (const Json* v = optionalMember(kj, "ease"))
                    key.ease = easeNamed(str(*v, kat + "/ease"), kat + "/ease");
                keys.push_back(key);
            }
            // If the document lists a bone twice, the later track replaces the earlier one.
            md.tracks[bi->second] = std::move(keys);
        }
        data->movements.push_back(std::move(md));
    }
    return data;
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

ArmatureDataManager::ArmatureDataManager() = default;
ArmatureDataManager::~ArmatureDataManager() = default;

// The two maps change only after reading, parsing, validation and the atlas have all succeeded, so
// a failed reload keeps the armature loaded before.
bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    std::string full, text;
    if (!assetpath::readText(file, full, text)) {
        Log::error("cannot read armature file %s", file.c_str());
        return false;
    }
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        Log::error("armature file %s: %s at byte %zu", file.c_str(), rapidjson::GetParseError_En(doc.GetParseError()),
                   doc.GetErrorOffset());
        return false;
    }
    std::shared_ptr<ArmatureData> data;
    std::string atlas;
    try {
        data = readArmature(doc, full, atlas);
    } catch (const ReadError& e) {
        Log::error("armature file %s: %s: %s", file.c_str(), e.pointer.empty() ? "/" : e.pointer.c_str(),
                   e.message.c_str());
        return false;
    }
    // The atlas is looked up beside the armature file, wherever that file was found.
    const std::string atlasPath = assetpath::folderOf(full) + atlas;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (!frames->isSpriteFramesWithFileLoaded(atlasPath) && !frames->addSpriteFramesWithFile(atlasPath)) {
        Log::error("armature file %s: its atlas %s cannot be loaded", file.c_str(), atlas.c_str());
        return false;
    }
    // A missing sprite frame is logged but does not fail the load; the bone still moves its
    // children and simply is not drawn.
    for (const BoneData& bone : data->bones)
        if (!bone.frame.empty() && !frames->findSpriteFrame(bone.frame))
            Log::error("armature file %s: bone \"%s\": Invalid spriteFrameName: %s", file.c_str(), bone.name.c_str(),
                       bone.frame.c_str());
    // When a file is loaded again under a changed armature name, this keeps the old name from
    // lingering.
    if (auto old = files_.find(full); old != files_.end()) armatures_.erase(old->second);
    files_[full] = data->name;
    // std::move only casts here, so `data->name` is still readable for the key; the pointer is
    // emptied by the assignment itself.
    armatures_[data->name] = std::move(data);
    return true;
}

// Files that are not registered are ignored. The atlas frames stay in the sprite frame cache.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    auto it = files_.find(full);
    if (it == files_.end()) return;
    armatures_.erase(it->second);
    files_.erase(it);
}

// Returns null for an unknown name. Sharing ownership lets existing armatures outlive the removal
// or replacement of their data here.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureDataManager::clear() {
    armatures_.clear();
    files_.clear();
}

// ---------------------------------------------------------------- animation

ArmatureAnimation::ArmatureAnimation(Armature* armature) : armature_(armature) {}

// The second argument has no effect: the switch is immediate, without blending. An unknown name is
// logged and leaves the current movement running.
void ArmatureAnimation::play(const std::string& name, int, int loop) {
    const MovementData* movement = armature_->getArmatureData().findMovement(name);
    if (!movement) {
        Log::error("armature %s has no movement \"%s\"", armature_->getArmatureName().c_str(), name.c_str());
        return;
    }
    movement_ = movement;
    // A negative `loop` takes the movement's own setting, 0 plays once and a positive value
    // repeats.
    loop_ = loop < 0 ? movement->loop : loop != 0;
    frame_ = 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    // START is not fired from here but from the next update, before any time is added.
    startPending_ = true;
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const ArmatureData& data = armature_->getArmatureData();
    if (index < 0 || index >= static_cast<int>(data.movements.size())) {
        Log::error("armature %s has no movement number %d", armature_->getArmatureName().c_str(), index);
        return;
    }
    play(data.movements[static_cast<size_t>(index)].name, durationTo, loop);
}

// The movement and frame are kept, so the bones hold their current pose. A START not yet fired is
// dropped.
void ArmatureAnimation::stop() {
    playing_ = false;
    startPending_ = false;
}

void ArmatureAnimation::pause() { paused_ = true; }
// This undoes only a pause; after stop() a new play() is needed.
void ArmatureAnimation::resume() { paused_ = false; }

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    // A static string gives the returned reference something to refer to when no movement is set.
    static const std::string none;
    return movement_ ? movement_->name : none;
}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(armature_->getArmatureData().movements.size());
}

void ArmatureAnimation::fire(MovementEventType type) {
    if (!callback_ || !movement_) return;
    // The listener may stop, replay or remove the armature.
    RefPtr<Armature> keep(armature_);
    // The name and callback are copied because the listener may start another movement or replace
    // the callback while it is running.
    const std::string id = movement_->name;
    MovementEventCallback callback = callback_;
    callback(armature_, type, id);
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_ || !movement_) return;
    // Remembered so that a switch made by a listener can be noticed after each event.
    const MovementData* movement = movement_;
    if (startPending_) {
        startPending_ = false;
        fire(MovementEventType::START);
        // The START listener may have stopped or switched playback. A replay of the same movement
        // keeps the pointer equal, and only `startPending_` reveals it.
        if (!playing_ || movement_ != movement || startPending_) return;
    }
    // Seconds times frames per second: 0.5 s at 24 frames per second and speed 1 advances 12
    // frames.
    frame_ += dt * movement_->frameRate * speed_;
    const float duration = float(movement_->duration);
    if (frame_ < duration) return;
    if (!loop_) {
        // The state is settled before the event, so a listener that calls play() does not have its
        // new start overwritten.
        frame_ = duration;
        playing_ = false;
        complete_ = true;
        fire(MovementEventType::COMPLETE);
        return;
    }
    // One event per wrap, even when a long frame covers several.
    while (frame_ >= duration && playing_ && movement_ == movement && !startPending_) {
        // Subtracting keeps the remainder, so timing does not drift: with a duration of 20, frame
        // 45 becomes 25, then 5, with an event each time. It comes before the event so that a
        // replay's frame 0 stands.
        frame_ -= duration;
        fire(MovementEventType::LOOP_COMPLETE);
    }
}

// ---------------------------------------------------------------- armature

struct Armature::Bone {
    // Null when the bone names no sprite or its frame was not found.
    RefPtr<SpriteFrame> frame;
    // Maps the bone's own space to the armature's, with all parent transforms included.
    AffineTransform toArmature;
    float opacity = 255;  // 0..255, cascaded from the parent bones
};

Armature::Armature() : animation_(std::make_unique<ArmatureAnimation>(this)) {}
// Defined here because destroying the bones needs the full definition of Bone.
Armature::~Armature() = default;

Armature* Armature::create(const std::string& name) {
    std::shared_ptr<const ArmatureData> data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        Log::error("no armature named \"%s\" has been loaded", name.c_str());
        return nullptr;
    }
    auto* armature = new Armature();
    // On success the caller gets an autoreleased object and must retain it to keep it. On failure
    // the initial reference is given up at once.
    if (armature->initWithData(std::move(data))) return autoreleased(armature);
    armature->release();
    return nullptr;
}

bool Armature::initWithData(std::shared_ptr<const ArmatureData> data) {
    if (!Node::init()) return false;
    data_ = std::move(data);
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Draw order is a separate list of indices, because `bones_` itself must stay parents
        // first for pose().
        drawOrder_.push_back(i);
        if (!data_->bones[i].frame.empty())
            bones_[i].frame = SpriteFrameCache::getInstance()->findSpriteFrame(data_->bones[i].frame);
    }
    // Stability keeps bones of equal z in stored order: z values 1, 0, 1 draw as bones 1, 0, 2.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [&](size_t a, size_t b) { return data_->bones[a].z < data_->bones[b].z; });
    // Gives the bones valid transforms before the first update arrives.
    pose();
    scheduleUpdate();
    return true;
}

const std::string& Armature::getArmatureName() const { return data_->name; }

// Names come in draw order, back to front, which can differ from the stored order.
std::vector<std::string> Armature::getBoneNames() const {
    std::vector<std::string> names;
    for (size_t i : drawOrder_) names.push_back(data_->bones[i].name);
    return names;
}

// Gives the transform from the latest pose(), so a play() shows only after the next update. `out`
// is untouched when the bone is unknown.
bool Armature::getBoneTransform(const std::string& bone, AffineTransform& out) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (data_->bones[i].name == bone) {
            out = bones_[i].toArmature;
            return true;
        }
    return false;
}

// Recomputes all bones in one forward pass. This works because a parent has a lower index and is
// already finished when its child reads it.
void Armature::pose() {
    const MovementData* movement = animation_->currentMovement();
    const float frame = animation_->getCurrentFrame();
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& bd = data_->bones[i];
        BonePose p = poseAt(bd, movement, static_cast<int>(i), frame);
        // Scale, then clockwise rotation, then translation to the parent.
        const float rad = p.rotation * std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        // At 90 degrees and unit scale the first four values are 0, -1, 1, 0, which turns the x
        // axis towards negative y.
        AffineTransform local{p.scale.x * cs, -p.scale.x * sn, p.scale.y * sn,
                              p.scale.y * cs, p.position.x,    p.position.y};
        Bone& b = bones_[i];
        b.opacity = p.opacity;
        if (bd.parent >= 0) {
            // The local transform applies first, then the parent's, which already contains all its
            // ancestors.
            b.toArmature = local.concat(bones_[static_cast<size_t>(bd.parent)].toArmature);
            // Opacities multiply down the tree: 128 under a parent at 128 gives about 64.
            b.opacity = p.opacity * bones_[static_cast<size_t>(bd.parent)].opacity / 255.f;
        } else {
            b.toArmature = local;
        }
    }
}

void Armature::update(float dt) {
    // A listener may drop the last other reference during the animation step; without this one,
    // pose() would run on a destroyed object.
    RefPtr<Armature> keep(this);
    animation_->update(dt);
    pose();
}

void Armature::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    if (opacity == 0) return;
    for (size_t i : drawOrder_) {
        const Bone& b = bones_[i];
        // Invisible bones are skipped one by one; their children have already been given the
        // cascaded opacity.
        if (!b.frame || b.opacity <= 0) continue;
        const Size size = b.frame->getOriginalSize();
        const Vec2 anchor = data_->bones[i].anchor;
        // The anchor is a fraction of the sprite's original size and lands on the bone's origin:
        // 0.5, 0.5 on a 40 by 20 sprite gives a rectangle starting at -20, -10.
        const Rect local(-anchor.x * size.width, -anchor.y * size.height, size.width, size.height);
        // Bone and node opacity combine and are rounded: 128 with 200 gives 100.
        const auto alpha = static_cast<uint8_t>(std::lround(b.opacity * opacity / 255.f));
        quad::draw(renderer, b.frame->getTexture(), b.frame->getRect(), local, b.toArmature.concat(world),
                   quad::tint(color, alpha));
    }
}

}  // namespace engine
