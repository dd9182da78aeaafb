/*
 * Builds the save files of a plantation as JSON text and gives tests short ways to the plots and
 * panels of the running scene. writeLands writes the land file itself, while bushJson, seedJson
 * and fertilizerJson return single records that a test joins with array() and writes. A plot
 * refers to its bush by key, so the seed of a Plot and the key of its bushJson record must be the
 * same text.
 */
#pragma once
// Main scene with a chosen plantation: plots, bushes and bag written before the
// scene starts, then helpers to reach the plot panels and read the saves back.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Model/Seed/CSeed.h"
#include "View/Fertilizer.h"
#include "View/LandLayer.h"
#include "View/MenuLayer.h"
#include "View/RoleLayer.h"
#include "View/Store.h"
#include "engine/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "shell_fixture.h"

class PlotFixture : public ShellFixture {
protected:
    struct Plot {
        // The defaults give an open plot with nothing growing; type 0 is a closed one.
        Plot(int t = 2, int s = 0, std::string key = "") : type(t), state(s), seed(std::move(key)) {}
        int type;
        int state;
        std::string seed;
    };

    // 24 plots in id order; the ones not given are closed.
    void writeLands(const std::vector<Plot>& plots) {
        std::string json = "{\"chinese\":[";
        for (int id = 0; id < 24; ++id) {
            // The position in `plots` is the plot's id, and entries from the 25th on are ignored.
            const Plot p = id < static_cast<int>(plots.size()) ? plots[static_cast<size_t>(id)] : Plot{0, 0, ""};
            char entry[160];
            std::snprintf(entry, sizeof entry,
                          "%s{\"id\":%d,\"type\":%d,\"landstate\":%d,\"landSeed\":\"%s\",\"landLv\":1,\"landGold\":0}",
                          id ? "," : "", id, p.type, p.state, p.seed.c_str());
            json += entry;
        }
        writeFile("landdata.json", json + "]}");
    }
    // One growing bush record as the land-seed file keeps it.
    static std::string bushJson(const std::string& key, int picKey, int growState, double toBud, double toSeeding,
                                double toPlant, double timeChange) {
        // The stage times are hours counted from timeChange, which is in seconds, and each
        // includes the ones before it, as in 2, 5 and 8. toPlant is written as toPlantAgain too,
        // and the name stays the same whatever picKey is.
        char entry[400];
        std::snprintf(entry, sizeof entry,
                      "{\"key\":\"%s\",\"name\":\"碧螺春\",\"toBud\":%.6f,\"toSeeding\":%.6f,\"toPlant\":%.6f,"
                      "\"toPlantAgain\":%.6f,\"seasonCount\":1,\"teaNum\":10,\"income\":5,\"experience\":8,"
                      "\"growState\":%d,\"nowSeason\":1,\"picKey\":%d,\"timeChange\":%.1f,\"status\":0}",
                      key.c_str(), toBud, toSeeding, toPlant, toPlant, growState, picKey, timeChange);
        return entry;
    }
    static std::string seedJson(int key, const char* name, int num) {
        char entry[200];
        std::snprintf(entry, sizeof entry,
                      "{\"key\":%d,\"name\":\"%s\",\"num\":%d,\"price\":10,\"level\":1,\"lock\":0}", key, name, num);
        return entry;
    }
    // The hours keep one decimal: 1.5 stays 1.5, but 0.04 would become 0.0. Type 1 is a growth
    // fertilizer, type 2 an experience book.
    static std::string fertilizerJson(int key, double hours, int num, int type) {
        char entry[240];
        std::snprintf(entry, sizeof entry,
                      "{\"key\":%d,\"name\":\"肥料%d\",\"curtailTime\":%.1f,\"price\":2,\"num\":%d,"
                      "\"instruction\":\"\",\"type\":%d}",
                      key, key, hours, num, type);
        return entry;
    }
    // Entries go in as they are, so each must be a complete JSON value; an empty list gives [].
    static std::string array(const std::vector<std::string>& entries) {
        std::string json = "[";
        for (size_t i = 0; i < entries.size(); ++i) json += (i ? "," : "") + entries[i];
        return json + "]";
    }

    // This and the next accessors ask the manager at each call, so the answer is current and can
    // be null, as fertilizer() is once the panel has closed.
    static CLandLayer* lands() { return CGameManager::getInstance()->getLandLayer(); }
    static CLand* plot(int index) { return lands() ? lands()->landAt(index) : nullptr; }
    static CStore* store() { return CGameManager::getInstance()->getStore(); }
    static CFertilizer* fertilizer() { return CGameManager::getInstance()->getFertilizer(); }

    // Taps the middle of a plot as drawn.
    bool tapPlot(int index) {
        // The box is read at the moment of the tap, so a moved or scaled map is allowed for.
        CLand* land = plot(index);
        if (!land) return false;
        const engine::Rect r = land->getWorldBoundingBox();
        return tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }

    // The confirm box's OK and Cancel buttons, where they are drawn.
    bool tapConfirmOk(engine::Node* box) { return tapInBox(box, "ok"); }
    bool tapConfirmCancel(engine::Node* box) { return tapInBox(box, "cancel"); }
    bool tapInBox(engine::Node* box, const char* button) {
        engine::ui::Widget* w = box ? engine::ui::findWidgetByName(box, button) : nullptr;
        if (!w) return false;
        const engine::Rect r = w->getWorldBoundingBox();
        return tap(r.midX(), r.midY());
    }

    // Null for a null root, an unknown tag or a widget of another class, so one check covers all
    // three.
    template <class W>
    static W* tagged(engine::Node* root, int tag) {
        return root ? dynamic_cast<W*>(engine::ui::findWidgetByTag(root, tag)) : nullptr;
    }
    static std::string textOf(engine::Node* root, int tag) {
        auto* text = tagged<engine::ui::Text>(root, tag);
        // Tells a missing widget from a text that is merely empty.
        return text ? text->getString() : "<none>";
    }
    // A shown text or label anywhere under `root` that reads exactly `s`.
    static bool showsText(engine::Node* root, const std::string& s) {
        if (!root) return false;
        // A hidden match does not end the search; its children and the rest of the tree are still
        // looked through.
        if (auto* text = dynamic_cast<engine::ui::Text*>(root); text && text->getString() == s && shown(text))
            return true;
        if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == s && shown(label))
            return true;
        for (engine::Node* child : root->getChildren())
            if (showsText(child, s)) return true;
        return false;
    }
};
