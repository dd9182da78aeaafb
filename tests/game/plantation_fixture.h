/*
 * Writes plot and bush save files, starts the main scene on them and gives tests short ways to
 * find, tap and inspect what appears. The files have to be written before start(), since the scene
 * is built from them. Plots and bushes are tied together by a key made of plot index and picture
 * key, which must be equal in both files. After the start, lookups go from the game manager to the
 * land layer, then to the plot, its bush and the bush's bubble.
 */
#pragma once
// The plantation inside the real main scene, with save files written before
// the start so each test chooses its plots and bushes.
#include <cstdio>
#include <string>
#include <vector>

#include "Model/Seed/CSeed.h"
#include "Model/Seed/CSeedPromptStatus.h"
#include "View/ChineseWord.h"
#include "View/GameLayer.h"
#include "View/LandLayer.h"
#include "View/RoleLayer.h"
#include "View/Store.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Touch.h"
#include "shell_fixture.h"

class PlantationFixture : public ShellFixture {
protected:
    // The defaults describe a closed, empty plot. Tests use type 2 for a usable plot, type 1 for
    // one that can be opened, and state 1 for a planted one.
    struct Plot {
        int type = 0;
        int state = 0;
        std::string seed;
    };
    struct Bush {
        std::string key;
        int picKey = 1;
        // Ages in hours at which the bush reaches states 1, 2 and 3. With these defaults 1.5 hours
        // gives state 1, 3 hours state 2 and 5 hours state 3.
        double toBud = 1, toSeeding = 2, toPlant = 4;
        int growState = 0;
        int status = 0;
        double hoursAgo = 0;  // timeChange = start time minus this
        int teaNum = 10, income = 3, experience = 7;
    };

    static Bush bushOf(int growState = 0, int status = 0, double hoursAgo = 0, int picKey = 1) {
        Bush b;
        b.growState = growState;
        b.status = status;
        b.hoursAgo = hoursAgo;
        b.picKey = picKey;
        return b;
    }

    void SetUp() override {
        ShellFixture::SetUp();
        // The bushes of a test start from the times it writes, not from the first-build reset.
        UtilTools::setPlainIntegerForKey("bifp", 1);
    }

    // Plot rows 0..n-1; the file may hold fewer than 24.
    void writePlots(const std::vector<Plot>& plots) {
        std::string json = "{\"chinese\":[";
        for (size_t i = 0; i < plots.size(); ++i) {
            char row[256];
            std::snprintf(row, sizeof row,
                          "%s{\"id\":%zu,\"type\":%d,\"landstate\":%d,\"landSeed\":\"%s\",\"landLv\":1,\"landGold\":0}",
                          i ? "," : "", i, plots[i].type, plots[i].state, plots[i].seed.c_str());
            json += row;
        }
        writeFile("landdata.json", json + "]}");
    }

    // `n` usable empty plots, then closed ones up to 24.
    void writeFreePlots(int n) {
        std::vector<Plot> plots(24);
        for (int i = 0; i < n; ++i) plots[static_cast<size_t>(i)].type = 2;
        writePlots(plots);
    }

    // Ages become absolute times relative to kStartTime: hoursAgo 2.5 stores a time 9000 seconds
    // earlier. Every bush is in season 1 of 1, so its first harvest withers it.
    void writeBushes(const std::vector<Bush>& bushes) {
        std::string json = "[";
        for (size_t i = 0; i < bushes.size(); ++i) {
            const Bush& b = bushes[i];
            char row[512];
            std::snprintf(row, sizeof row,
                          "%s{\"key\":\"%s\",\"name\":\"tea\",\"toBud\":%.6f,\"toSeeding\":%.6f,\"toPlant\":%.6f,"
                          "\"toPlantAgain\":1.5,\"seasonCount\":1,\"teaNum\":%d,\"income\":%d,\"experience\":%d,"
                          "\"growState\":%d,\"nowSeason\":1,\"picKey\":%d,\"timeChange\":%.1f,\"status\":%d}",
                          i ? "," : "", b.key.c_str(), b.toBud, b.toSeeding, b.toPlant, b.teaNum, b.income,
                          b.experience, b.growState, b.picKey, static_cast<double>(kStartTime) - b.hoursAgo * 3600,
                          b.status);
            json += row;
        }
        writeFile("landseeddata.json", json + "]");
    }

    // Plots 0..n-1 planted with the given bushes (key "i_1"), the rest closed.
    void plantBushes(std::vector<Bush> bushes, int extraFree = 0) {
        std::vector<Plot> plots(24);
        for (size_t i = 0; i < bushes.size(); ++i) {
            // Any key the caller set is overwritten. The vector is taken by value, so the caller's
            // bushes stay as they were.
            bushes[i].key = std::to_string(i) + "_" + std::to_string(bushes[i].picKey);
            plots[i] = {2, 1, bushes[i].key};
        }
        // Free plots follow directly after the planted ones: two bushes and extraFree 1 plant
        // plots 0 and 1 and open plot 2. Together they must not exceed 24.
        for (int i = 0; i < extraFree; ++i) plots[bushes.size() + static_cast<size_t>(i)].type = 2;
        writePlots(plots);
        writeBushes(bushes);
    }

    bool start() { return startMainLaterRun() != nullptr; }

    static CLandLayer* lands() { return CGameManager::getInstance()->getLandLayer(); }
    static CGameLayer* map() { return CGameManager::getInstance()->getGameLayer(); }
    static CRoleLayer* role() { return CGameManager::getInstance()->getRoleLayer(); }
    static CStore* store() { return CGameManager::getInstance()->getStore(); }
    // This lookup and the two below return null when a link is missing, so a test can ask for the
    // bubble of an empty plot without a crash.
    static CLand* plot(int i) { return lands() ? lands()->landAt(i) : nullptr; }
    static CSeed* bush(int i) { return plot(i) ? plot(i)->getSeed() : nullptr; }
    static CSeedPromptStatus* bubbleOf(int i) { return bush(i) ? bush(i)->getPromptStatus() : nullptr; }
    static landseedmessage saved(const std::string& key) { return CDataRW::readLandSeedMessage(key); }

    // The node must not be null; tapPlot and tapBubble check that before they call it.
    static engine::Vec2 worldCentre(const engine::Node* n) {
        const engine::Rect r = n->getWorldBoundingBox();
        return engine::Vec2(r.midX(), r.midY());
    }
    // Returns false for a missing plot, so ASSERT_TRUE around it also catches a scene that did not
    // load.
    bool tapPlot(int i) { return plot(i) && tapAt(worldCentre(plot(i))); }
    bool tapAt(engine::Vec2 p) { return tap(p.x, p.y); }
    bool tapBubble(int i) { return bubbleOf(i) && tapAt(worldCentre(bubbleOf(i))); }
    static bool frameIs(const engine::Sprite* s, const std::string& frame) {
        return s && s->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame));
    }
};
