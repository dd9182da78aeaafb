#include "View/UpdateLandLayer.h"

CUpdateLandLayer* CUpdateLandLayer::create() {
    auto* layer = new CUpdateLandLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CUpdateLandLayer::init() { return engine::Layer::init(); }
void CUpdateLandLayer::__onReturn(engine::Ref*, engine::ui::TouchEventType) {}
void CUpdateLandLayer::__onUpdateLand(engine::Ref*, engine::ui::TouchEventType) {}
void CUpdateLandLayer::__onOKUpdateGoldLand(engine::Ref*, engine::ui::TouchEventType) {}
void CUpdateLandLayer::__onCancelUpdateGoldLand(engine::Ref*, engine::ui::TouchEventType) {}
