#pragma once
// Sprite frames by name, filled from atlas descriptions (a property list
// beside its PNG). Names are global: a later atlas replaces a frame of the
// same name, with a warning.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Reads the atlas and its texture (from the texture cache when it is
    // already loaded). Every problem is logged with the file and the place.
    // A file that cannot be read or parsed, or whose texture is missing or
    // of another size than declared, adds nothing and returns false. A bad
    // frame entry is skipped (the others are added) and also gives false.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null and the log line "Invalid spriteFrameName: NAME" when absent.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Null without logging: for callers that try a name before a file.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    // The numbered frames "<prefix>1.png" .. "<prefix><count>.png" of an
    // animation, in order; a missing one is logged as above and left out.
    std::vector<SpriteFrame*> getFrameSeries(const std::string& prefix, int count) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void removeSpriteFrameByName(const std::string& name);
    // The frames this atlas added (and that no later atlas replaced).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t frameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string source;  // full path of the atlas, or "" when added by hand
    };
    std::map<std::string, Entry> frames_;
    std::set<std::string> loaded_;  // full paths of atlases read
};

}  // namespace engine
