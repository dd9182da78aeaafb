#include "View/Store.h"

CStoreItem* CStoreItem::create() {
    auto* item = new CStoreItem();
    if (item->init()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CStoreItem::init() { return engine::ui::Layout::init(); }
void CStoreItem::addResources(SeedOrBoilerStyle) {}
void CStoreItem::__onButtonSeedClicked(engine::Ref*, engine::ui::TouchEventType) {}
void CStoreItem::__updateStoreItemDataAndUI() {}
bool CStoreItem::__updateBagSeedMessageToLocal(const S_StoreItemData&) { return false; }
int CStoreItem::__growSeedToCurLand() { return 0; }

CStore* CStore::create() {
    auto* store = new CStore();
    if (store->init()) {
        store->autorelease();
        return store;
    }
    delete store;
    return nullptr;
}

CStore::~CStore() = default;
bool CStore::init() { return engine::Layer::init(); }
void CStore::setVisible(bool visible) { engine::Layer::setVisible(visible); }
void CStore::onEnter() { engine::Layer::onEnter(); }
void CStore::showGoShopButton() {}
void CStore::removeRow(CStoreItem*) {}
void CStore::__initListViewData() {}
void CStore::__updateListViewData() {}
void CStore::__onGoShopButtonClicked(engine::Ref*, engine::ui::TouchEventType) {}
