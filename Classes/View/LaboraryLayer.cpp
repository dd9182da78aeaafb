#include "View/LaboraryLayer.h"

#include "Data/CDataRW.h"
#include "Model/CLaboratory.h"
#include "View/ImageViewSon.h"
#include "View/ProcessingSupport.h"
#include "View/SceneFactory.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextField.h"

using namespace engine;
using processing::setActive;
using processing::setText;

namespace {

constexpr int kReturnTag = 5;
constexpr int kRuleTag = 50;
constexpr int kComposeTag = 51;
constexpr int kExchangeTag = 52;
constexpr int kPagesTag = 53;
constexpr int kProductPictureTag = 35;
constexpr int kBgTag = 4;
constexpr int kEntryTag = 102;
constexpr int kExchangedTag = 59;
constexpr int kHeldTag = 57;
constexpr int kInputCloseTag = 107;
constexpr int kInputPanelTag = 100;
constexpr int kLotsTag = 58;
constexpr int kProductNameTag = 8;
constexpr int kRuleCloseTag = 203;
constexpr int kRulePanelTag = 200;
constexpr int kRuleTextTag = 201;
constexpr int kSubmitTag = 106;
// Material row i (1..4) has these tags plus i; its name is the product name's plus i.
constexpr int kMaterialNeedTag = 13;
constexpr int kMaterialMissingTag = 25;
constexpr int kMaterialPictureTag = 30;
constexpr float kComposeFly = 2.0f;
constexpr float kComposeHold = 1.5f;

std::string num(int v) { return itemtext::format("%d", v); }

}  // namespace

CLaboraryLayer* CLaboraryLayer::create() { return initOrDelete(new CLaboraryLayer()); }

bool CLaboraryLayer::init() {
    if (!Layer::init()) return false;
    setName(kName);
    return __initResources();
}

ui::PageView* CLaboraryLayer::getPageView() const {
    return m_pBg ? dynamic_cast<ui::PageView*>(ui::findWidgetByTag(m_pBg, kPagesTag)) : nullptr;
}

bool CLaboraryLayer::__initResources() {
    ui::Widget* layout = ui::LayoutReader::load(kLayoutFile);
    if (!layout) return false;
    layout->setAnchorPoint(Vec2(0.5f, 0.5f));
    layout->setPosition(Vec2(0, 0));
    addChild(layout);
    m_pBg = ui::findWidgetByTag(layout, kBgTag);
    m_pInput = ui::findWidgetByTag(layout, kInputPanelTag);
    m_pRule = ui::findWidgetByTag(layout, kRulePanelTag);
    if (!m_pBg || !m_pInput || !m_pRule) return false;
    processing::bind(m_pRule, kRuleCloseTag, [this] { __showPanel(m_pRule, false); });
    processing::bind(m_pInput, kInputCloseTag, [this] { __showPanel(m_pInput, false); });
    processing::bind(m_pInput, kSubmitTag, [this] { __onSubmit(); });
    processing::bind(m_pBg, kReturnTag, [this] { removeFromParentAndCleanup(true); });
    processing::bind(m_pBg, kComposeTag, [this] { __onCompose(); });
    processing::bind(m_pBg, kExchangeTag, [this] { __onExchange(); });
    processing::bind(m_pBg, kRuleTag, [this] { __onRule(); });
    __initMap();
    return true;
}

void CLaboraryLayer::showProduct(int productKey) {
    if (m_bComposing || productKey == m_curProductKey) return;
    m_curProductKey = productKey;
    __initMap();
}

void CLaboraryLayer::__initMap() {
    m_laboraryDataMap.clear();
    CDataRW::readLaboraryDataToMap(m_laboraryDataMap);
    const std::vector<int> products = CLaboratory::products();
    if (m_isFirstInit) {
        if (!products.empty()) m_curProductKey = products.front();
        if (ui::PageView* pages = getPageView()) {
            for (int key : products) {
                ui::Layout* page = ui::Layout::create();
                page->setContentSize(pages->getContentSize());
                ui::ImageView* picture = ui::ImageView::create(itemtext::format("labProduct%d.png", key));
                picture->setPosition(Vec2(page->getContentSize().width / 2, page->getContentSize().height / 2));
                page->addChild(picture);
                page->setTag(key);
                pages->addPage(page);
            }
            pages->addEventListener([this](Ref* sender, ui::PageViewEventType) {
                auto* view = dynamic_cast<ui::PageView*>(sender);
                ui::Widget* page = view ? view->getPage(view->getCurrentPageIndex()) : nullptr;
                if (page) showProduct(page->getTag());
            });
        }
    }
    const bagLaboraryData b = CLaboratory::holding(m_curProductKey);
    const std::vector<CLaboratory::Material> rows = CLaboratory::recipe(m_curProductKey);
    bool canCompose = !rows.empty();
    int lotSize = 0;
    for (int i = 1; i <= kMaxMaterialRows; ++i) {
        ui::Widget* picture = ui::findWidgetByTag(m_pBg, kMaterialPictureTag + i);
        if (i > static_cast<int>(rows.size())) {
            // A row this product does not have shows nothing.
            for (int tag : {kProductNameTag + i, kMaterialNeedTag + i, kMaterialMissingTag + i}) setText(m_pBg, tag, "");
            if (picture) picture->setVisible(false);
            continue;
        }
        const CLaboratory::Material& m = rows[i - 1];
        lotSize = m.row.productNum;
        if (i == 1) setText(m_pBg, kProductNameTag, m.row.productName);
        setText(m_pBg, kProductNameTag + i, m.row.materialName);
        setText(m_pBg, kMaterialNeedTag + i, num(m.row.materialNum));
        setText(m_pBg, kMaterialMissingTag + i, num(m.missing));
        if (picture) {
            picture->setVisible(true);
            processing::setPicture(m_pBg, kMaterialPictureTag + i,
                                   m.row.materialKey ? itemtext::format("teaProduct%d.png", m.row.materialKey) : "price.png");
            picture->setScale(m.row.materialKey ? 0.5f : 2.0f);
        }
        if (m.missing > 0) canCompose = false;
    }
    setText(m_pBg, kHeldTag, num(b.num));
    setText(m_pBg, kLotsTag, num(CLaboratory::lots(b)));
    setText(m_pBg, kExchangedTag, num(b.exchangeNum));
    setActive(m_pBg, kExchangeTag, lotSize > 0 && b.num >= lotSize && CLaboratory::lots(b) >= 1);
    setActive(m_pBg, kComposeTag, canCompose && !m_bComposing);
    processing::setPicture(m_pBg, kProductPictureTag, itemtext::format("labProduct%d.png", m_curProductKey));
    m_isFirstInit = false;
}

void CLaboraryLayer::__onCompose() {
    if (m_bComposing || !CLaboratory::canCompose(m_curProductKey)) return;
    m_bComposing = true;
    setActive(m_pBg, kComposeTag, false);
    ui::Widget* target = ui::findWidgetByTag(m_pBg, kProductPictureTag);
    ui::Widget* first = ui::findWidgetByTag(m_pBg, kMaterialPictureTag + 1);
    if (!target || !first) return __composeStep();
    std::vector<ui::Widget*> materials;
    std::vector<Vec2> homes;
    for (int i = 1; i <= kMaxMaterialRows; ++i)
        if (ui::Widget* w = ui::findWidgetByTag(m_pBg, kMaterialPictureTag + i)) {
            materials.push_back(w);
            homes.push_back(w->getPosition());
        }
    std::vector<FiniteTimeAction*> flights;
    for (ui::Widget* w : materials)
        flights.push_back(TargetedAction::create(w, EaseExponentialIn::create(MoveTo::create(kComposeFly, target->getPosition()))));
    const int product = m_curProductKey;
    first->runAction(Sequence::create({Spawn::create(flights), CallFunc::create([this, materials, product] {
                                           for (ui::Widget* w : materials) w->setVisible(false);
                                           processing::setPicture(m_pBg, kProductPictureTag,
                                                                  itemtext::format("labProduct%d.png", product));
                                       }),
                                       DelayTime::create(kComposeHold), CallFunc::create([this, materials, homes] {
                                           for (size_t i = 0; i < materials.size(); ++i) {
                                               materials[i]->setPosition(homes[i]);
                                               materials[i]->setVisible(true);
                                           }
                                           __composeStep();
                                       })}));
}

void CLaboraryLayer::__composeStep() {
    const CLaboratory::Refusal r = CLaboratory::compose(m_curProductKey);
    if (r != CLaboratory::Refusal::None) Log::error("%s : %s", "CLaboraryLayer::__composeStep", "nothing was composed");
    m_bComposing = false;
    __initMap();
}

void CLaboraryLayer::__showPanel(ui::Widget* panel, bool shown) {
    panel->setVisible(shown);
    panel->setLocalZOrder(shown ? 2 : 0);
}

void CLaboraryLayer::__onExchange() { __showPanel(m_pInput, true); }

void CLaboraryLayer::__onSubmit() {
    if (auto* field = dynamic_cast<ui::TextField*>(ui::findWidgetByTag(m_pInput, kEntryTag)))
        Log::info("%s", field->getString().c_str());
    if (CLaboratory::exchange(m_curProductKey) != CLaboratory::Refusal::None) return;
    __showPanel(m_pInput, false);
    __initMap();
}

void CLaboraryLayer::__onRule() {
    setText(m_pRule, kRuleTextTag, CDataRW::readAnnouncementContent().content2);
    __showPanel(m_pRule, true);
}
