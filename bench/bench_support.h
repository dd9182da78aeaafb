#pragma once
// What the game benchmarks share: leaving the engine and the game as a fresh
// process would find them, so the next benchmark starts clean.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "View/GameManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "engine/ReleasePool.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

// A fresh writable folder named after `purpose`, the shipped assets, the wall
// clock fixed, the preferences of that folder. Returns the folder.
inline std::string setUpGame(const std::string& purpose) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("verdalune-" + purpose + "-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
    files->setWritablePath(dir);
    engine::Clock::set(1700000000);
    engine::Preferences::reset();
    return dir;
}

inline void tearDownGame(const std::string& writableDir) {
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    CGameManager::getInstance()->reset();
    engine::ReleasePool::getInstance()->clear();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::Clock::useSystemTime();
    std::filesystem::remove_all(writableDir);
}
