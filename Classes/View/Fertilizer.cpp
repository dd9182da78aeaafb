#include "View/Fertilizer.h"

#include "Model/Seed/CSeed.h"

CFertilizer* CFertilizer::create() {
    auto* layer = new CFertilizer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CFertilizer::init() { return engine::Layer::init(); }
void CFertilizer::addFertilizer() {}
void CFertilizer::__onIsState() {}
void CFertilizer::__onUpdateOmeMin(float) {}
void CFertilizer::__onUseFertilizer(engine::Ref*, engine::ui::TouchEventType) {}
void CFertilizer::__onRemovePlant(engine::Ref*, engine::ui::TouchEventType) {}
void CFertilizer::__onBtnOKClick(engine::Ref*, engine::ui::TouchEventType) {}
void CFertilizer::__onBtnCancelClick(engine::Ref*, engine::ui::TouchEventType) {}
void CFertilizer::__onGoShop(engine::Ref*, engine::ui::TouchEventType) {}
void CFertilizer::__close() {}
