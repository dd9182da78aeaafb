#pragma once
// The knowledge and exam screens over a returning player's main scene, with
// helpers to find a screen on the UI layer and to answer from the catalogues.
#include <initializer_list>
#include <string>

#include "Data/CDataRW.h"
#include "Model/CGradedQuiz.h"
#include "Model/CTrueExam.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "shell_fixture.h"

class ExamsFixture : public ShellFixture {
protected:
    template <class T>
    static T* screen() {
        engine::Layer* layer = ui();
        if (!layer) return nullptr;
        for (engine::Node* child : layer->getChildren())
            if (auto* s = dynamic_cast<T*>(child)) return s;
        return nullptr;
    }
    // A step of a widget path: a name, or a tag.
    struct Step {
        Step(const char* n) : name(n) {}
        Step(int t) : tag(t) {}
        std::string name;
        int tag = -1;
    };
    // The first widget of that name or tag under `root`, root itself left out.
    static engine::Node* below(engine::Node* root, const Step& step) {
        for (engine::Node* child : root->getChildren()) {
            engine::Node* found = step.tag >= 0 ? engine::ui::findWidgetByTag(child, step.tag)
                                                : engine::ui::findWidgetByName(child, step.name);
            if (found) return found;
        }
        return nullptr;
    }
    // Taps the widget at this path of names and tags below `root`.
    bool tapPath(engine::Node* root, std::initializer_list<Step> path) {
        engine::Node* node = root;
        for (const Step& step : path) {
            if (!node) break;
            node = below(node, step);
        }
        return node && tapOn(node);
    }
    static std::string text(engine::Node* root, int tag) {
        auto* t = dynamic_cast<engine::ui::Text*>(root ? engine::ui::findWidgetByTag(root, tag) : nullptr);
        return t ? t->getString() : "";
    }
    static std::string textNamed(engine::Node* root, const std::string& name) {
        auto* t = dynamic_cast<engine::ui::Text*>(named(root, name));
        return t ? t->getString() : "";
    }
    // The formal exam's answer to question `key` (1..4).
    static int trueAnswer(int key) {
        ItemMap all;
        CDataRW::readTrueExamDataToMap(all);
        const auto it = all.find(key);
        return it == all.end() ? 0 : it->second->getTrueExamData().answer;
    }
    static int storedState(int key) {
        ItemMap rows;
        CDataRW::readBagTrueExamDataToMap(rows);
        const auto it = rows.find(key);
        return it == rows.end() ? -1 : it->second->getBagTrueExamData().trueExamState;
    }
};
