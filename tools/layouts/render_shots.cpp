// Draws layout files with the engine, offscreen, the way their screens put them on the
// window, and saves one PNG per shot. Built and run by tools/layouts/render_shots.sh,
// which writes the shot list (from tools/layouts/shots.py) as JSON:
//   [{"out": "...png", "layout": "...ExportJson", "backdrop": "", "at": [x, y] | null,
//     "anchor": [ax, ay] | null, "remove": [tags], "show": [tags], "show_names": [...],
//     "hide_names": [...], "move_names": {name: [x, y]}, "percent": {tag: n}, "z": {tag: n}}]
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AppDelegate.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/NullBackend.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"

namespace {

// Every sprite-frame atlas under the asset root, in path order (the game loads the
// same set at start).
std::vector<std::string> atlases(const std::string& assets) {
    std::vector<std::string> out;
    // The walk goes through all subfolders. A .plist counts as an atlas only if its text holds the
    // marker "verdalune-atlas", so other property lists are passed over. Paths are kept relative
    // to the root because the root is the search path they are later loaded from.
    for (const auto& e : std::filesystem::recursive_directory_iterator(assets)) {
        if (e.path().extension() != ".plist") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("verdalune-atlas") != std::string::npos)
            out.push_back(std::filesystem::relative(e.path(), assets).generic_string());
    }
    // The directory walk comes in no fixed order; sorting makes the loading order the same on each
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

// Starts the engine with an empty scene, which each shot then replaces with its own.
class Delegate : public engine::AppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        auto* d = engine::Director::getInstance();
        // The same size as the offscreen renderer made in main, so layout units and pixels match
        // one to one.
        d->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ShowAll);
        d->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A missing key or one that is not an array means no tags, and entries that are not integers are
// skipped, so a shot need only list what it changes.
bool contains(const rapidjson::Value& shot, const char* key, int tag) {
    if (!shot.HasMember(key) || !shot[key].IsArray()) return false;
    for (const auto& v : shot[key].GetArray())
        if (v.IsInt() && v.GetInt() == tag) return true;
    return false;
}

bool containsName(const rapidjson::Value& shot, const char* key, const std::string& name) {
    if (!shot.HasMember(key) || !shot[key].IsArray()) return false;
    for (const auto& v : shot[key].GetArray())
        if (v.IsString() && name == v.GetString()) return true;
    return false;
}

// Looks up one entry of an object such as "percent" or "move_names", or gives null if there is
// none. The pointer leads into the parsed shot list and is good only while that document lives.
// JSON keys are text, so callers turn tags into strings: tag 12 is found under "12".
const rapidjson::Value* member(const rapidjson::Value& shot, const char* key, const std::string& k) {
    if (!shot.HasMember(key) || !shot[key].IsObject()) return nullptr;
    auto it = shot[key].FindMember(k.c_str());
    return it == shot[key].MemberEnd() ? nullptr : &it->value;
}

// What the screen does to the freshly loaded layout before the first frame.
void prepare(engine::Node* node, const rapidjson::Value& shot) {
    // Works on a copy of the child list, because removeFromParent changes the node's own list
    // during the loop.
    std::vector<engine::Node*> kids = node->getChildren();
    for (engine::Node* c : kids) {
        // A removed child is not visited further, so its whole subtree goes with it. Only children
        // are tested, so the root itself cannot be removed this way.
        if (contains(shot, "remove", c->getTag())) {
            c->removeFromParent();
            continue;
        }
        prepare(c, shot);
    }
    const int tag = node->getTag();
    const std::string& name = node->getName();
    if (contains(shot, "show", tag) || containsName(shot, "show_names", name)) node->setVisible(true);
    // Comes after the show step, so a node named in both lists ends up hidden.
    if (containsName(shot, "hide_names", name)) node->setVisible(false);
    if (auto* v = member(shot, "move_names", name)) node->setPosition((*v)[0].GetFloat(), (*v)[1].GetFloat());
    // The percentage is applied only to loading bars; another kind of node with the same tag is
    // left alone.
    if (auto* v = member(shot, "percent", std::to_string(tag)))
        if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(node)) bar->setPercent(v->GetFloat());
    if (auto* v = member(shot, "z", std::to_string(tag))) node->setLocalZOrder(v->GetInt());
}

// Builds a new scene for one shot, draws it and saves the PNG. "layout" and "out" must be present
// as strings; the other keys are optional. A failure is reported on stderr and returns false,
// while a saved path goes to stdout.
bool shoot(engine::Application& app, const rapidjson::Value& shot) {
    const std::string layout = shot["layout"].GetString();
    const std::string out = shot["out"].GetString();
    engine::Scene* scene = engine::Scene::create();
    const std::string backdrop =
        shot.HasMember("backdrop") && shot["backdrop"].IsString() ? shot["backdrop"].GetString() : "";
    if (!backdrop.empty()) {
        engine::Sprite* bg = engine::Sprite::create(backdrop);
        if (!bg) {
            std::cerr << "render_shots: no backdrop " << backdrop << "\n";
            return false;
        }
        // The middle of the 1280 by 720 window.
        bg->setPosition(640, 360);
        scene->addChild(bg);
    }
    engine::ui::Widget* root = engine::ui::LayoutReader::load(layout);
    if (!root) {
        std::cerr << "render_shots: " << engine::ui::LayoutReader::lastError() << "\n";
        return false;
    }
    // Without "anchor" or "at", the root keeps what the layout file gave it.
    if (shot.HasMember("anchor") && shot["anchor"].IsArray())
        root->setAnchorPoint(engine::Vec2(shot["anchor"][0].GetFloat(), shot["anchor"][1].GetFloat()));
    if (shot.HasMember("at") && shot["at"].IsArray())
        root->setPosition(shot["at"][0].GetFloat(), shot["at"][1].GetFloat());
    prepare(root, shot);
    // Order 1 puts the layout above the backdrop, which was added at the default order.
    scene->addChild(root, 1);
    engine::Director::getInstance()->replaceScene(scene);
    // Three steps of 1/60 second move the scene on by 0.05 seconds before its pixels are read.
    for (int i = 0; i < 3; ++i) app.runFrame(1.0f / 60);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    engine::Renderer* r = engine::Director::getInstance()->getRenderer();
    // The order matters: readPixels fills the pixels, width and height that savePng then writes,
    // and the first step to fail stops the rest.
    if (!r || !r->readPixels(pixels, w, h) || !engine::savePng(out, pixels, w, h)) {
        std::cerr << "render_shots: cannot write " << out << "\n";
        return false;
    }
    std::cout << out << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: render_shots ASSETS SHOTS.json\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document shots;
    shots.Parse(ss.str().c_str());
    // A file that cannot be opened leaves the text empty, which is a parse error, so it ends here
    // as well.
    if (shots.HasParseError() || !shots.IsArray()) {
        std::cerr << "render_shots: bad shot list " << argv[2] << "\n";
        return 2;
    }
    // Set before anything is loaded, since atlas names are relative to this folder.
    engine::FileUtils::getInstance()->setSearchPaths({argv[1]});
    std::unique_ptr<engine::Renderer> renderer = engine::createOffscreenRenderer(1280, 720);
    if (!renderer) {
        std::cerr << "render_shots: no offscreen renderer\n";
        return 1;
    }
    // Declared before the application, so it is destroyed after it and outlives the reference
    // handed over.
    Delegate delegate;
    // Ownership of the renderer moves into the backend here, leaving the local pointer empty;
    // shoot() asks the Director for it instead.
    engine::Application app(delegate, std::make_unique<engine::NullBackend>(std::move(renderer)));
    engine::BackendConfig config;
    config.offscreen = true;
    if (!app.launch(config)) return 1;
    // Loaded once, ahead of the first shot, so all shots share the same sprite frames.
    for (const std::string& atlas : atlases(argv[1]))
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    int failed = 0;
    // A failed shot is counted and the rest are still drawn; the exit code is 1 if at least one
    // failed.
    for (const auto& shot : shots.GetArray()) failed += shoot(app, shot) ? 0 : 1;
    app.finish();
    return failed ? 1 : 0;
}
