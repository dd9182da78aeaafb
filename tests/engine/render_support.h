/*
 * Lets a rendering test write its own input files, load them through the engine by plain name, and
 * then check the pixels that come back. ScratchAssets does this by swapping the search paths of
 * the shared FileUtils instance for as long as it lives. The free functions work on tightly packed
 * RGBA8 bytes, the layout that writePng fills and readPixels returns.
 */
#pragma once
// Shared pieces of the rendering tests: a scratch asset folder searched
// before the real assets, picture writers and pixel reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Types.h"

namespace render_test {

// Saves the search paths when built and restores them when destroyed. Two live at once must
// therefore end in reverse order, or the older paths come back too early.
class ScratchAssets {
public:
    ScratchAssets() {
        char pattern[] = "/tmp/verdalune-render-XXXXXX";
        // mkdtemp overwrites the X's in place with a unique suffix, so the pattern must be a
        // writable array.
        dir_ = mkdtemp(pattern);
        saved_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir_, VERDALUNE_SOURCE_ASSETS});
    }
    ~ScratchAssets() {
        engine::FileUtils::getInstance()->setSearchPaths(saved_);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary) << text;
    }
    // A picture whose pixel at (x, y) is fill(x, y).
    template <class Fill>
    void writePng(const std::string& name, int w, int h, Fill fill) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                engine::Color4B c = fill(x, y);
                uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        // A failed ASSERT marks the test as failed but returns from writePng alone; the caller
        // carries on.
        ASSERT_TRUE(engine::savePng(path(name), px, w, h)) << name;
    }
    void writeSolidPng(const std::string& name, int w, int h, engine::Color4B c) const {
        writePng(name, w, h, [c](int, int) { return c; });
    }

private:
    std::string dir_;
    std::vector<std::string> saved_;
};

// Pixel (x, y) of an RGBA8 picture, top row first.
inline engine::Color4B pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is not compared. The differences are taken as int, so 0 against 255 is 255 and does not
// wrap round.
inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string str(engine::Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// What a failed expectation on a log should show.
inline std::string firstLine(const engine::Log::Capture& log) {
    std::vector<std::string> lines = log.lines();
    return lines.empty() ? "(nothing logged)" : lines.front();
}

}  // namespace render_test
