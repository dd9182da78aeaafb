/*
 * Sets up a warehouse from bag files written by the test and reads the outcome back from two
 * sides, the widgets on screen and the files. A test writes its rows first, then calls
 * openWarehouse(), because the grids are built from the files at that point and later writes do
 * not show until a rebuild. Lookups start at store() and go down through page view and cell or
 * through the dialog, afresh on each call. Actions send touches and then run frames or seconds, so
 * that their effects are in place when the helper returns.
 */
#pragma once
// The warehouse pushed over a returning player's main scene with bag files of
// the test's own, and helpers to reach its cells, its sell dialog and the bag
// rows as the files hold them.
#include <string>
#include <vector>

#include "View/ImageViewSon.h"
#include "View/PageViewSon.h"
#include "View/SceneLinks.h"
#include "View/SellLayer.h"
#include "View/StoreScene.h"
#include "engine/Input.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "shell_fixture.h"

// The helpers keep no pointers of their own, because a sale, or a lock changed in the dialog and
// then closed, replaces the cells. A test that needs a cell across such a step has to hold it with
// a RefPtr.
class WarehouseFixture : public ShellFixture {
protected:
    // Listed as key, count, price, lock, name: {5, 4, 10, 1} is key 5 with four pieces at 10 each,
    // locked. Without the last two values the row is unlocked and gets a name made from its key.
    struct Row {
        int key;
        int num;
        int price;
        int lock = 0;
        std::string name{};  // rows may leave it out
    };
    // A bag file ("bagplantdata.json" or "bagseeddata.json") holding these rows, in this order.
    void writeBag(const std::string& file, const std::vector<Row>& rows) {
        // No rows give "[]", a valid empty bag. Rows are written in the order given, not sorted,
        // which lets a test check the order the grid makes of them. The level is 3 for each row.
        std::string json = "[";
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            const std::string name = r.name.empty() ? "茶" + std::to_string(r.key) : r.name;
            json += std::string(i ? "," : "") + "{\"key\":" + std::to_string(r.key) + ",\"name\":\"" + name +
                    "\",\"num\":" + std::to_string(r.num) + ",\"price\":" + std::to_string(r.price) +
                    ",\"level\":3,\"lock\":" + std::to_string(r.lock) + "}";
        }
        writeFile(file, json + "]\n");
    }
    void plants(const std::vector<Row>& rows) { writeBag("bagplantdata.json", rows); }
    void seeds(const std::vector<Row>& rows) { writeBag("bagseeddata.json", rows); }

    // The main scene (the bag files as the test wrote them), then the
    // warehouse pushed over it as the map's button does.
    CStoreScene* openWarehouse() {
        if (!startMainLaterRun()) return nullptr;
        scenelinks::pushStoreScene();
        // store() looks only in the running scene, so the pushed scene has to be in place before
        // the lookup.
        runSeconds(0.5);
        return store();
    }
    // Null when nothing is running or when the running scene has no warehouse in it, as after
    // going back to the map.
    static CStoreScene* store() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? running->getChildByName<CStoreScene>(CStoreScene::kName) : nullptr;
    }
    // Tab buttons carry the tag 10 + tab, so tab 1 is tapped through tag 11. The warehouse must be
    // open. The result compares the type afterwards, so a tap that lands without switching counts
    // as a failure.
    bool chooseTab(int tab) {
        if (!tapOn(engine::ui::findWidgetByTag(store()->getIvBtnStore(), 10 + tab))) return false;
        runFrames(2);
        return store()->getType() == tab;
    }
    // Cells come page by page and in child order within a page, so keysOf() shows the order of the
    // grid. Children of other types are skipped, and without a warehouse or page view the list is
    // empty.
    static std::vector<CImageViewSon*> cells(int tab) {
        std::vector<CImageViewSon*> out;
        CPageViewSon* view = store() ? store()->getPageView(tab) : nullptr;
        if (!view) return out;
        for (engine::ui::Widget* page : view->getPages())
            for (engine::Node* child : page->getChildren())
                if (auto* cell = dynamic_cast<CImageViewSon*>(child)) out.push_back(cell);
        return out;
    }
    static std::vector<int> keysOf(int tab) {
        std::vector<int> keys;
        for (CImageViewSon* cell : cells(tab)) keys.push_back(cell->getkey());
        return keys;
    }
    static CImageViewSon* cellOf(int tab, int key) {
        for (CImageViewSon* cell : cells(tab))
            if (cell->getkey() == key) return cell;
        return nullptr;
    }
    // A selected box means unlocked, the reverse of the lock value in the file.
    static engine::ui::CheckBox* lockBox(int tab, int key) {
        CImageViewSon* cell = cellOf(tab, key);
        return cell ? cell->getChildByTag<engine::ui::CheckBox>(CStoreScene::kLockBoxTag) : nullptr;
    }
    // Also false when the cell or its image is missing, so a false result alone does not prove
    // that the row is on screen and unlocked.
    static bool lockShown(int tab, int key) {
        CImageViewSon* cell = cellOf(tab, key);
        engine::Node* image = cell ? cell->getChildByTag(CStoreScene::kLockImageTag) : nullptr;
        return image && image->isVisible();
    }
    static std::string totalText() { return textIn(store()->getIv_bg(), CStoreScene::kTotalTextTag); }

    static std::string textIn(engine::Node* root, int tag) {
        engine::ui::Widget* w = root ? engine::ui::findWidgetByTag(root, tag) : nullptr;
        if (auto* t = dynamic_cast<engine::ui::Text*>(w)) return t->getString();
        if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(w)) return a->getString();
        // Differs from an empty string, so a missing widget cannot pass for a label that is there
        // but blank.
        return "<none>";
    }
    // The text of the notice (tag 10) on the warehouse, or "" when none is up.
    static std::string noticeText() {
        engine::Node* box = store() ? store()->getChildByTag(CStoreScene::kNoticeTag) : nullptr;
        if (!box) return "";
        for (engine::Node* child : box->getChildren())
            if (auto* t = dynamic_cast<engine::ui::Text*>(child)) return t->getString();
        return "";
    }

    // --- the sell dialog ---------------------------------------------------
    static CSellLayer* dialog() {
        return store() ? store()->getChildByTag<CSellLayer>(CStoreScene::kSellLayerTag) : nullptr;
    }
    // Changes tab only when another one is in front, then taps the cell and gives the dialog time
    // to open. The warehouse must be open.
    CSellLayer* openSell(int tab, int key) {
        if (store()->getType() != tab && !chooseTab(tab)) return nullptr;
        if (!tapOn(cellOf(tab, key))) return nullptr;
        runSeconds(0.3);
        return dialog();
    }
    static engine::ui::Widget* part(int tag) { return dialog() ? engine::ui::findWidgetByTag(dialog(), tag) : nullptr; }
    static std::string label(int tag) { return textIn(dialog(), tag); }
    static bool enabled(int tag) {
        engine::ui::Widget* w = part(tag);
        // Both flags count: a button that is enabled but takes no touches is reported as disabled.
        return w && w->isEnabled() && w->isTouchEnabled();
    }
    // Uses the box in world coordinates, where touches are sent: origin (100, 50) and size 80 by
    // 40 give (140, 70).
    static engine::Vec2 centreOf(const engine::Node* node) {
        engine::Rect r = node->getWorldBoundingBox();
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
    // The sell button acts as the finger goes down.
    bool pressSell() {
        engine::ui::Widget* sell = part(13);
        if (!sell) return false;
        engine::Input::touchBegan(7, centreOf(sell));
        runFrames(1);
        engine::Input::touchEnded(7, centreOf(sell));
        runFrames(1);
        // True means that the touch was sent. A refused sale returns true as well, so callers
        // check gold, rows and dialog themselves.
        return true;
    }
    bool closeDialog() {
        if (!tapOn(part(10))) return false;
        runSeconds(0.3);
        return true;
    }

    // Read through CDataRW on each call and not from the grid, so these show what was saved. A row
    // that is not in the bag reads as count 0.
    static bagplantmessage plantRow(int key) { return CDataRW::readBagPlantMessage(key); }
    static bagseedmessage seedRow(int key) { return CDataRW::readBagSeedMessage(key); }
};
