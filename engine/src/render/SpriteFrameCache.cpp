/*
 * Keeps sprite frames by name and fills them from atlas files, which pair a property list with one
 * texture. Loading checks the header, then the texture, then each frame, and stores an entry that
 * remembers the full path of its atlas. That path lets a whole atlas be removed again and tells
 * whether a new frame displaces one of another file. Frames share one namespace across atlases, so
 * the last one stored under a name wins.
 */
#include "engine/SpriteFrameCache.h"

#include <set>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "render/AssetPath.h"
#include "render/Plist.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

// An error in the header or texture returns false before any frame is stored. An error in a single
// frame skips only that frame: the rest are stored and the file is marked as loaded, yet the
// result is still false.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    std::string full, text;
    if (!assetpath::readText(plistFile, full, text)) {
        Log::error("cannot read atlas %s", plistFile.c_str());
        return false;
    }
    std::string error;
    std::optional<plist::Value> root = plist::parse(text, error);
    // Parsed text with the wrong kind of root becomes an error too, so the next test reports both
    // cases.
    if (root && root->kind != plist::Value::Kind::Dict) error = "the root is not a dictionary";
    if (!root || !error.empty()) {
        Log::error("atlas %s: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    auto fail = [&](const std::string& why) {
        Log::error("atlas %s: %s", plistFile.c_str(), why.c_str());
        return false;
    };
    std::optional<std::string> format = plist::getString(*root, "format", error);
    if (!format) return fail(error);
    if (*format != "verdalune-atlas") return fail("format is \"" + *format + "\", expected \"verdalune-atlas\"");
    std::optional<int64_t> version = plist::getInteger(*root, "version", error);
    if (!version) return fail(error);
    if (*version != 1) return fail("unsupported version " + std::to_string(*version));
    std::optional<std::string> textureName = plist::getString(*root, "texture", error);
    if (!textureName) return fail(error);
    // Checked before the name is joined to the atlas's folder below, so the path that gets loaded
    // is built only from a name that passed.
    if (!assetpath::staysInside(*textureName))
        return fail("texture \"" + *textureName + "\" must name a file in the atlas's folder");
    std::optional<std::string> sizeText = plist::getString(*root, "size", error);
    if (!sizeText) return fail(error);
    double size[2];
    if (!plist::parseNumberList(*sizeText, 2, size)) return fail("size \"" + *sizeText + "\" is not {W,H}");
    const plist::Value* frames = plist::getDict(*root, "frames", error);
    if (!frames) return fail(error);

    const std::string texturePath = assetpath::folderOf(full) + *textureName;
    Texture* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) return fail("texture " + *textureName + " cannot be loaded");
    // The frame rectangles are in pixels of the picture the atlas was made for. With a picture of
    // another size they would cut out the wrong parts.
    if (texture->getPixelsWide() != int(size[0]) || texture->getPixelsHigh() != int(size[1]))
        return fail("size " + *sizeText + " does not match " + *textureName + " (" +
                    std::to_string(texture->getPixelsWide()) + "x" + std::to_string(texture->getPixelsHigh()) + ")");

    bool allGood = true;
    std::set<std::string> seen;
    for (const auto& [frameName, entry] : frames->dict) {
        const std::string& name = frameName;  // a lambda cannot capture a structured binding everywhere yet
        auto bad = [&](const std::string& why) {
            Log::error("atlas %s: frame \"%s\": %s", plistFile.c_str(), name.c_str(), why.c_str());
            allGood = false;
        };
        if (entry.kind != plist::Value::Kind::Dict) {
            bad("not a dictionary");
            continue;
        }
        // Holds x, y, w, h in that order. The loop stops at the first bad key, so a frame logs one
        // error at most, and v is read only when all four were filled.
        int64_t v[4];
        const char* keys[4] = {"x", "y", "w", "h"};
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) {
            std::optional<int64_t> n = plist::getInteger(entry, keys[i], error);
            if (!n) {
                bad(error);
                ok = false;
            } else {
                v[i] = *n;
            }
        }
        if (!ok) continue;
        // Tested on the integers, before the conversion to float. On a texture 128 wide, x 100
        // with w 28 ends at 128 and passes, while w 29 is refused.
        if (v[2] <= 0 || v[3] <= 0 || v[0] < 0 || v[1] < 0 || v[0] + v[2] > texture->getPixelsWide() ||
            v[1] + v[3] > texture->getPixelsHigh()) {
            bad("rectangle {" + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," +
                std::to_string(v[3]) + "} is empty or leaves the texture");
            continue;
        }
        if (!seen.insert(name).second)
            Log::warning("atlas %s: frame \"%s\" is listed twice; the later one is kept", plistFile.c_str(),
                         name.c_str());
        auto it = frames_.find(name);
        // Reloading the same atlas is silent, and so is replacing a frame added by hand, whose
        // source is empty.
        if (it != frames_.end() && !it->second.source.empty() && it->second.source != full)
            Log::warning("sprite frame %s of %s replaces the one of %s", name.c_str(), plistFile.c_str(),
                         it->second.source.c_str());
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(float(v[0]), float(v[1]), float(v[2]), float(v[3])));
        frames_[name] = Entry{frame, full};
    }
    loaded_.insert(full);
    return allGood;
}

// The empty source marks a frame that belongs to no atlas, so removeSpriteFramesFromFile leaves it
// alone.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = Entry{frame, std::string()};
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

// Same lookup as findSpriteFrame, but a miss is logged; use the other one when a miss is normal.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) Log::error("Invalid spriteFrameName: %s", name.c_str());
    return frame;
}

std::vector<SpriteFrame*> SpriteFrameCache::getFrameSeries(const std::string& prefix, int count) const {
    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= count; ++i)
        if (SpriteFrame* frame = getSpriteFrameByName(prefix + std::to_string(i) + ".png")) frames.push_back(frame);
    return frames;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loaded_.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    // Without this return an unresolved path would equal the empty source of frames added by hand
    // and erase them all.
    if (full.empty()) return;
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second.source == full ? frames_.erase(it) : std::next(it);
    loaded_.erase(full);
}

// A count of 1 means that only the cache still holds the frame. loaded_ is not touched here.
void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();)
        it = it->second.frame->getReferenceCount() == 1 ? frames_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loaded_.clear();
}

}  // namespace engine
