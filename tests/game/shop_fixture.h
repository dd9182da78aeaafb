#pragma once
// The shop pushed over a returning player's main scene, optionally with a
// catalogue of the test's own, and helpers to reach cells, open the buy
// dialog, press its buttons where they are drawn and read the bag back.
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "View/BuyLayer.h"
#include "View/ImageViewSon.h"
#include "View/PageViewSon.h"
#include "View/SceneLinks.h"
#include "View/ShopScene.h"
#include "engine/FileUtils.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "shell_fixture.h"

class ShopFixture : public ShellFixture {
protected:
    // The base class tears down first, and the folder is removed after that. The error_code
    // overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        ShellFixture::TearDown();
        std::error_code ec;
        if (!catalogueDir_.empty()) std::filesystem::remove_all(catalogueDir_, ec);
    }

    // Catalogue files the game reads instead of the shipped ones (call
    // before opening the shop): `name` under data/, e.g. "storedata.json".
    void overrideCatalogue(const std::string& name, const std::string& json) {
        // The folder and its search path are set up on the first call. Later calls add files to
        // the same folder, so one test can replace several catalogues.
        if (catalogueDir_.empty()) {
            catalogueDir_ = writableDir() + "-assets";
            std::filesystem::create_directories(catalogueDir_ + "/data");
            engine::FileUtils::getInstance()->addSearchPath(catalogueDir_, true);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game opens it.
        std::ofstream(catalogueDir_ + "/data/" + name, std::ios::binary) << json;
    }
    // Gives one object without a comma around it; seedCatalogue adds those. For example,
    // seedRow(3, 1, 5) has the name 茶3, level 1, price 5 and income 10.
    static std::string seedRow(int key, int level, int price, int income = 10) {
        return "{\"key\":" + std::to_string(key) + ",\"level\":" + std::to_string(level) + ",\"name\":\"茶" +
               std::to_string(key) +
               "\",\"seasonCount\":1,\"repeningTime1\":2.0,\"repeningTime2\":2.0,\"income\":" + std::to_string(income) +
               ",\"empirical\":5,\"price\":" + std::to_string(price) +
               ",\"toBud\":0.5,\"toSeeding\":1.0,\"toPlant\":2.0,\"teaNum\":10,\"stirFriedTime\":1.0,"
               "\"stirFriedNum\":1,\"instruction\":\"说明\"}";
    }
    // A seed catalogue: the given virtual seeds plus the eleven true seeds.
    static std::string seedCatalogue(const std::vector<std::string>& rows) {
        std::string json = "{\"chinese\":[";
        for (size_t i = 0; i < rows.size(); ++i) json += (i ? "," : "") + rows[i];
        // The first true seed drops its comma just when no rows came before it, since a leading
        // comma would break the JSON array.
        for (int key = CShopScene::kTrueSeedFrom; key <= CShopScene::kTrueSeedTo; ++key)
            json += (rows.empty() && key == CShopScene::kTrueSeedFrom ? "" : ",") + seedRow(key, 13, 5);
        return json + "]}";
    }

    // The main scene, then the shop pushed over it as the map's button does.
    CShopScene* openShop() {
        if (!startMainLaterRun()) return nullptr;
        return pushShop();
    }
    // Separate from openShop so that a test can change the player after the main scene has started
    // and before the shop is built.
    CShopScene* pushShop() {
        scenelinks::pushShopScene(0);
        // shop() looks in the running scene, so the pushed scene needs time to become that one.
        runSeconds(0.5);
        return shop();
    }
    static CShopScene* shop() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* s = dynamic_cast<CShopScene*>(child)) return s;
        return nullptr;
    }
    static engine::ui::Widget* tabButton(int tab) {
        // Tab 2 has tag 12, which is also the buy button's tag in the dialog. The different search
        // roots here and in part() keep the two apart.
        return shop() ? engine::ui::findWidgetByTag(shop()->getLayShop(), 10 + tab) : nullptr;
    }
    bool chooseTab(int tab) {
        if (!tapOn(tabButton(tab))) return false;
        runFrames(2);
        return shop()->getType() == tab;
    }
    // Cells of a grid, page by page in placing order.
    static std::vector<CImageViewSon*> cells(CPageViewSon* view) {
        std::vector<CImageViewSon*> out;
        if (!view) return out;
        for (engine::ui::Widget* page : view->getPages())
            for (engine::Node* child : page->getChildren())
                if (auto* cell = dynamic_cast<CImageViewSon*>(child)) out.push_back(cell);
        return out;
    }
    // The tab is needed because keys repeat between tabs: there is a seed 1 and a tool 1. Null
    // means no such cell, or no shop running.
    static CImageViewSon* cellOf(int tab, int key) {
        for (CImageViewSon* cell : cells(shop() ? shop()->getPageView(tab) : nullptr))
            if (cell->getkey() == key) return cell;
        return nullptr;
    }
    static CBuyLayer* dialog() { return shop() ? shop()->getChildByTag<CBuyLayer>(CShopScene::kBuyLayerTag) : nullptr; }

    // Taps the cell of `key` on `tab` (first page) and lets the dialog open.
    CBuyLayer* openBuy(int tab, int key) {
        // The chosen tab's button takes no touches, so a tab already in front must not be tapped
        // again.
        if (shop()->getType() != tab && !chooseTab(tab)) return nullptr;
        if (!tapOn(cellOf(tab, key))) return nullptr;
        runSeconds(0.3);
        return dialog();
    }

    static engine::ui::Widget* part(int tag) { return dialog() ? engine::ui::findWidgetByTag(dialog(), tag) : nullptr; }
    static std::string label(int tag) {
        engine::ui::Widget* w = part(tag);
        if (auto* t = dynamic_cast<engine::ui::Text*>(w)) return t->getString();
        if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(w)) return a->getString();
        return "<none>";
    }
    static std::string textOf(engine::Node* root, int tag) {
        auto* t = root ? dynamic_cast<engine::ui::Text*>(engine::ui::findWidgetByTag(root, tag)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    // A text anywhere under `root` that reads exactly `s`.
    static bool showsText(engine::Node* root, const std::string& s) {
        if (!root) return false;
        if (auto* t = dynamic_cast<engine::ui::Text*>(root); t && t->getString() == s) return true;
        for (engine::Node* child : root->getChildren())
            if (showsText(child, s)) return true;
        return false;
    }
    static int quantity() { return std::stoi(label(21)); }
    bool plus() { return tapOn(part(13)); }
    bool minus() { return tapOn(part(14)); }
    bool buy() {
        if (!tapOn(part(12))) return false;
        runFrames(2);
        return true;
    }
    // Warning pictures in the picture frame: (frame name, tag).
    static std::vector<std::pair<std::string, int>> warnings() {
        std::vector<std::pair<std::string, int>> out;
        engine::ui::Widget* frame = part(37);
        if (!frame) return out;
        for (engine::Node* child : frame->getChildren())
            if (auto* image = dynamic_cast<engine::ui::ImageView*>(child); image && child->getTag() != 31)
                out.emplace_back(image->getImageName(), child->getTag());
        return out;
    }
    static bool hasWarning(const std::string& picture) {
        for (auto& [name, tag] : warnings())
            if (name == picture) return true;
        return false;
    }

    static void setExperience(int level, int experience) {
        usermessage u = player();
        u.userlevel = level;
        u.userex = experience;
        ItemRef item(CItemProperty::create());
        item->setUsermessage(u);
        CDataRW::writeUserMessage(ItemMap{{1, item}});
    }

private:
    // Empty until the first overrideCatalogue(), which is how TearDown knows whether there is a
    // folder to remove.
    std::string catalogueDir_;
};
