/*
 * Gives each test built on DataTest its own save and asset folders under a fresh temporary
 * directory. SetUp points the shared FileUtils at them, resets the preferences and fixes the
 * clock; TearDown restores the shared objects and deletes the directory. Tests place input with
 * putSave and putAsset, call the store, then compare the returned records, the text from save or
 * the lines in log_. A derived fixture that needs other search paths must set them after
 * DataTest::SetUp, which overwrites them.
 */
#pragma once
// A temporary writable directory and asset root for the data-store tests, with
// the wall clock frozen and the log captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Data/CDataRW.h"
#include "Data/JsonValue.h"
#include "Data/StoreDetail.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ReleasePool.h"

namespace datatest {

namespace fs = std::filesystem;

// mkdtemp replaces the X characters in the buffer it is given, so the template has to be a
// writable string and not a literal.
inline fs::path makeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "verdalune-data-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    return fs::path(made);
}

// A missing file reads as empty text, just like an empty one; hasSave tells the two apart.
inline std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The compact form of a readable JSON text, for stating expected file contents.
inline std::string canon(const std::string& json) {
    data::JsonParseResult r = data::parseJson(json, data::JsonDialect::Writer);
    EXPECT_TRUE(r.ok) << "bad expectation: " << json << " : " << r.error;
    return data::writeCompact(r.value);
}

template <class R>
ItemRef hold(const R& rec) {
    ItemRef h(CItemProperty::create());
    data::HolderAccess<R>::set(*h, rec);
    return h;
}

class DataTest : public ::testing::Test {
protected:
    static constexpr int64_t kNow = 1'700'000'000;

    void SetUp() override {
        root_ = makeTempDir();
        saveDir_ = root_ / "save";
        assetDir_ = root_ / "assets";
        // The save folder is not made here; putSave creates it when a test first needs it.
        fs::create_directories(assetDir_ / "data");
        auto* fu = engine::FileUtils::getInstance();
        oldSearch_ = fu->getSearchPaths();
        // What the program had before any of these fixtures ran (theirs are all removed).
        static const std::string original = fu->getWritablePath();
        oldWritable_ = original;
        fu->setWritablePath(saveDir_.string());
        fu->setSearchPaths({assetDir_.string()});
        engine::Preferences::reset();
        engine::Clock::set(kNow);
    }

    void TearDown() override {
        // Pooled objects go first, while the test's paths and clock are still in place.
        engine::ReleasePool::getInstance()->clear();
        auto* fu = engine::FileUtils::getInstance();
        fu->setSearchPaths(oldSearch_);
        if (!oldWritable_.empty()) fu->setWritablePath(oldWritable_);
        engine::Preferences::reset();
        engine::Clock::useSystemTime();
        std::error_code ec;
        // With an error code the removal does not throw, so a leftover file cannot fail a test
        // that passed.
        fs::remove_all(root_, ec);
    }

    void putSave(const std::string& name, const std::string& text) { writeText(saveDir_ / name, text); }
    std::string save(const std::string& name) const { return readText(saveDir_ / name); }
    bool hasSave(const std::string& name) const { return fs::exists(saveDir_ / name); }
    void putAsset(const std::string& rel, const std::string& text) { writeText(assetDir_ / rel, text); }

    fs::path root_, saveDir_, assetDir_;
    engine::Log::Capture log_;

private:
    std::vector<std::string> oldSearch_;
    std::string oldWritable_;
};

}  // namespace datatest
