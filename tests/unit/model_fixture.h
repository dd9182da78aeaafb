/*
 * Prepares the save files that the model reads and compares them after an action. SetUp() runs the
 * base fixture, points the file search at the shipped assets, then writes a known player and empty
 * bags. A test replaces the files it cares about; each setter writes a file whole, so a second
 * call drops the rows of the first. Bushes and plots are separate files tied by the bush key, and
 * a test that sets one must set the other to match. saves() and changedSince() then show which
 * files an action touched.
 */
#pragma once
// The model classes over a temporary save folder: the shipped catalogues, the
// shipped save defaults, and helpers that write the plots, bushes, bags and
// player a test needs, then snapshot every save file.
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Model/CPlayer.h"
#include "data_fixture.h"

namespace modeltest {

class ModelTest : public datatest::DataTest {
public:
    // The defaults describe a closed plot without a bush. {2, 1, "0_1"} is an open plot planted
    // with the bush "0_1", and {1, 0, "", 3, 400} one on offer from level 3 for 400 gold.
    struct Plot {
        int type = 0;
        int state = 0;
        std::string seed = "null";
        int level = 1;
        int gold = 0;
    };

    void SetUp() override {
        DataTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
        CDataRW::create();
        // Level 10, 1000 gold and 50 diamonds are the balances that tests count from: an extension
        // for 400 gold must leave 600.
        setPlayer(10, 0, 1000, 50);
        putSave("landseeddata.json", "[]\n");
        putSave("bagseeddata.json", "[]\n");
        putSave("bagplantdata.json", "[]\n");
        putSave("bagfertilizer.json", "[]\n");
    }

    // Plots 0..23: those given, then closed ones.
    void setPlots(const std::map<int, Plot>& plots) {
        std::string json = "{\"chinese\":[";
        // Writes all 24 rows whatever the map holds; a key outside 0..23 is never looked up.
        for (int i = 0; i < 24; ++i) {
            const auto it = plots.find(i);
            const Plot p = it == plots.end() ? Plot{} : it->second;
            char row[256];
            std::snprintf(
                row, sizeof row,
                "%s{\"id\":%d,\"type\":%d,\"landstate\":%d,\"landSeed\":\"%s\",\"landLv\":%d,\"landGold\":%d}",
                i ? "," : "", i, p.type, p.state, p.seed.c_str(), p.level, p.gold);
            json += row;
        }
        putSave("landdata.json", json + "]}\n");
    }

    // One bush of tea 1 (thresholds 1, 2 and 4 hours) under `key`, planted `hoursAgo` before now.
    static std::string bushJson(const std::string& key, int growState, int status, double hoursAgo) {
        char row[512];
        // The clock is in seconds and the thresholds in hours. A bush planted 1.5 hours ago gets
        // kNow - 5400, past the bud at 1 hour and short of the seedling at 2. growState is written
        // as given and may lag behind that.
        std::snprintf(row, sizeof row,
                      "{\"key\":\"%s\",\"name\":\"云雾绿茶\",\"toBud\":1.0,\"toSeeding\":2.0,\"toPlant\":4.0,"
                      "\"toPlantAgain\":1.0,\"seasonCount\":1,\"teaNum\":10,\"income\":3,\"experience\":7,"
                      "\"growState\":%d,\"nowSeason\":1,\"picKey\":1,\"timeChange\":%.1f,\"status\":%d}",
                      key.c_str(), growState, static_cast<double>(kNow) - hoursAgo * 3600, status);
        return row;
    }
    void setBushes(const std::vector<std::string>& rows) {
        std::string json = "[";
        for (size_t i = 0; i < rows.size(); ++i) json += (i ? "," : "") + rows[i];
        putSave("landseeddata.json", json + "]\n");
    }
    // Plot 0 planted with the bush "0_1".
    void plantedPlot0(int growState, int status, double hoursAgo) {
        // The key joins plot and tea, here plot 0 and tea 1. Both files are written so that plot
        // and bush agree.
        setPlots({{0, {2, 1, "0_1"}}});
        setBushes({bushJson("0_1", growState, status, hoursAgo)});
    }

    void setPlayer(int level, int experience, int gold, int diamonds) {
        char row[256];
        std::snprintf(row, sizeof row,
                      "{\"chinese\":[{\"userid\":1,\"userlevel\":%d,\"userex\":%d,\"usergold\":%d,\"TongScore\":0,"
                      "\"YinScore\":0,\"JinScore\":0,\"BaiJinScore\":0,\"userdiamond\":%d,\"VIPExp\":0}]}\n",
                      level, experience, gold, diamonds);
        putSave("userdata.json", row);
    }
    // Serves the seed bag and the leaf bag alike, as both are written with these members. It gives
    // one bare row, so the caller adds the brackets.
    static std::string bagRow(int key, int num, int price = 4, int lock = 0) {
        char row[160];
        std::snprintf(row, sizeof row,
                      "{\"key\":%d,\"name\":\"云雾绿茶\",\"num\":%d,\"price\":%d,\"level\":1,\"lock\":%d}", key, num,
                      price, lock);
        return row;
    }
    void setFertilizer(int key, int num, double hours) {
        char row[256];
        std::snprintf(row, sizeof row,
                      "[{\"key\":%d,\"name\":\"草木灰肥\",\"curtailTime\":%.1f,\"price\":1,\"num\":%d,"
                      "\"instruction\":\"\",\"type\":1}]\n",
                      key, hours, num);
        // The array holds this one fertilizer, so any earlier one is gone.
        putSave("bagfertilizer.json", row);
    }

    // Every file of the save folder, byte for byte.
    std::map<std::string, std::string> saves() const {
        std::map<std::string, std::string> all;
        for (const auto& entry : datatest::fs::directory_iterator(saveDir_))
            if (entry.is_regular_file()) all[entry.path().filename().string()] = datatest::readText(entry.path());
        return all;
    }

    // The names of the files that differ from a snapshot (or appeared, or went).
    std::vector<std::string> changedSince(const std::map<std::string, std::string>& before) const {
        const auto now = saves();
        std::vector<std::string> changed;
        // Finds new and altered files; the loop after it finds the removed ones. From {a, b} to {b
        // altered, c} this gives b and c, then a.
        for (const auto& [name, bytes] : now) {
            const auto it = before.find(name);
            if (it == before.end() || it->second != bytes) changed.push_back(name);
        }
        for (const auto& [name, bytes] : before)
            if (!now.count(name)) changed.push_back(name);
        return changed;
    }

    static CPlayer::State player() { return CPlayer::current(); }
    // Lets a function that is handed the fixture as a ModelTest& write any save file, as the
    // refusal cases do with broken JSON.
    void put(const std::string& name, const std::string& text) { putSave(name, text); }
};

}  // namespace modeltest
