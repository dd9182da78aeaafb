/*
 * Loads the laboratory layout, wires its buttons and shows one product's recipe, holding and
 * button states. __initMap is the single redraw: page turns, a finished composition and an
 * accepted exchange lead back to it, so the labels are read again from CLaboratory rather than
 * patched in place. m_curProductKey decides what is shown and acted on, and m_bComposing freezes
 * it while the composing animation runs. The model is changed in __composeStep and __onSubmit; the
 * other handlers only show or hide panels, or close the layer.
 */
#include "View/LaboraryLayer.h"

#include <iterator>

#include "Data/CDataRW.h"
#include "Layouts/LaboratoryLayout.h"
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

namespace tags = layout::laboratory::tag;

// The material rows, top to bottom.
struct MaterialRow {
    int picture, name, need, missing;
};
// Recipe row i, counted from 1, uses entry i - 1, so the order here is the order on screen. A new
// row needs an entry here and a larger kMaxMaterialRows, or the assertion below stops the build.
constexpr MaterialRow kRows[] = {
    {tags::material1, tags::materialName1, tags::materialNeed1, tags::materialMissing1},
    {tags::material2, tags::materialName2, tags::materialNeed2, tags::materialMissing2},
    {tags::material3, tags::materialName3, tags::materialNeed3, tags::materialMissing3},
    {tags::material4, tags::materialName4, tags::materialNeed4, tags::materialMissing4},
};
static_assert(std::size(kRows) == CLaboraryLayer::kMaxMaterialRows);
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

// Gives null before the layout is loaded, and also when the products widget is absent or is not a
// PageView, so callers have to test the result.
ui::PageView* CLaboraryLayer::getPageView() const {
    return m_pBg ? dynamic_cast<ui::PageView*>(ui::findWidgetByTag(m_pBg, tags::products)) : nullptr;
}

bool CLaboraryLayer::__initResources() {
    ui::Widget* layout = ui::LayoutReader::load(layout::laboratory::kFile);
    if (!layout) return false;
    layout->setAnchorPoint(Vec2(0.5f, 0.5f));
    layout->setPosition(Vec2(0, 0));
    addChild(layout);
    // The three panels are required and init fails without them; later code uses these pointers
    // untested. They must be set before the bindings and __initMap, which look up their widgets
    // under them.
    m_pBg = ui::findWidgetByTag(layout, tags::panel);
    m_pInput = ui::findWidgetByTag(layout, tags::exchangeForm);
    m_pRule = ui::findWidgetByTag(layout, tags::rulesPanel);
    if (!m_pBg || !m_pInput || !m_pRule) return false;
    processing::bind(m_pRule, tags::rulesClose, [this] { __showPanel(m_pRule, false); });
    processing::bind(m_pInput, tags::formClose, [this] { __showPanel(m_pInput, false); });
    processing::bind(m_pInput, tags::submit, [this] { __onSubmit(); });
    processing::bind(m_pBg, tags::close, [this] { removeFromParentAndCleanup(true); });
    processing::bind(m_pBg, tags::compose, [this] { __onCompose(); });
    processing::bind(m_pBg, tags::exchange, [this] { __onExchange(); });
    processing::bind(m_pBg, tags::rules, [this] { __onRule(); });
    __initMap();
    return true;
}

void CLaboraryLayer::showProduct(int productKey) {
    // Refused while composing because __composeStep reads m_curProductKey when the animation ends:
    // a page turn halfway would otherwise compose a different product from the one animated.
    if (m_bComposing || productKey == m_curProductKey) return;
    m_curProductKey = productKey;
    __initMap();
}

void CLaboraryLayer::__initMap() {
    m_laboraryDataMap.clear();
    CDataRW::readLaboraryDataToMap(m_laboraryDataMap);
    const std::vector<int> products = CLaboratory::products();
    // The pages and their listener are built on the first pass alone; later redraws would append
    // the same products again.
    if (m_isFirstInit) {
        if (!products.empty()) m_curProductKey = products.front();
        if (ui::PageView* pages = getPageView()) {
            for (int key : products) {
                ui::Layout* page = ui::Layout::create();
                page->setContentSize(pages->getContentSize());
                ui::ImageView* picture = ui::ImageView::create(itemtext::format("labProduct%d.png", key));
                picture->setPosition(Vec2(page->getContentSize().width / 2, page->getContentSize().height / 2));
                page->addChild(picture);
                // The tag carries the product key, which the page listener below hands to
                // showProduct.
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
    // A product without a recipe starts as not composable, since the loop below would find no
    // shortage to rule it out.
    bool canCompose = !rows.empty();
    int lotSize = 0;
    for (int i = 1; i <= kMaxMaterialRows; ++i) {
        ui::Widget* picture = ui::findWidgetByTag(m_pBg, kRows[i - 1].picture);
        if (i > static_cast<int>(rows.size())) {
            // A row this product does not have shows nothing.
            for (int tag : {kRows[i - 1].name, kRows[i - 1].need, kRows[i - 1].missing}) setText(m_pBg, tag, "");
            if (picture) picture->setVisible(false);
            continue;
        }
        const CLaboratory::Material& m = rows[static_cast<size_t>(i - 1)];
        // Taken from the recipe rows, so it stays 0 for a product without one, and that disables
        // the exchange button below.
        lotSize = m.row.productNum;
        if (i == 1) setText(m_pBg, tags::productName, m.row.productName);
        setText(m_pBg, kRows[i - 1].name, m.row.materialName);
        setText(m_pBg, kRows[i - 1].need, num(m.row.materialNum));
        setText(m_pBg, kRows[i - 1].missing, num(m.missing));
        if (picture) {
            picture->setVisible(true);
            processing::setPicture(
                m_pBg, kRows[i - 1].picture,
                m.row.materialKey ? itemtext::format("teaProduct%d.png", m.row.materialKey) : "price.png");
            // A material key of 0 selects the price picture at double size; other keys select a
            // tea picture at half size.
            picture->setScale(m.row.materialKey ? 0.5f : 2.0f);
        }
        if (m.missing > 0) canCompose = false;
    }
    setText(m_pBg, tags::held, num(b.num));
    setText(m_pBg, tags::lots, num(CLaboratory::lots(b)));
    setText(m_pBg, tags::exchanged, num(b.exchangeNum));
    // Needs one whole lot in hand: with a lot size of 10, holding 7 leaves the button off. The
    // test for a positive lot size matters because a holding of 0 would otherwise pass the
    // comparison with 0.
    setActive(m_pBg, tags::exchange, lotSize > 0 && b.num >= lotSize && CLaboratory::lots(b) >= 1);
    setActive(m_pBg, tags::compose, canCompose && !m_bComposing);
    processing::setPicture(m_pBg, tags::target, itemtext::format("labProduct%d.png", m_curProductKey));
    m_isFirstInit = false;
}

void CLaboraryLayer::__onCompose() {
    // The flag is raised before the animation starts, so a second press during it ends here and
    // cannot start another sequence.
    if (m_bComposing || !CLaboratory::canCompose(m_curProductKey)) return;
    m_bComposing = true;
    setActive(m_pBg, tags::compose, false);
    ui::Widget* target = ui::findWidgetByTag(m_pBg, tags::target);
    ui::Widget* first = ui::findWidgetByTag(m_pBg, kRows[0].picture);
    // With nothing to animate, the composition happens at once; __composeStep also lowers the flag
    // raised above.
    if (!target || !first) return __composeStep();
    std::vector<ui::Widget*> materials;
    // Runs parallel to materials, index by index, and is filled before the flights start because
    // MoveTo changes the positions.
    std::vector<Vec2> homes;
    for (int i = 1; i <= kMaxMaterialRows; ++i)
        if (ui::Widget* w = ui::findWidgetByTag(m_pBg, kRows[i - 1].picture)) {
            materials.push_back(w);
            homes.push_back(w->getPosition());
        }
    std::vector<FiniteTimeAction*> flights;
    flights.reserve(materials.size());
    for (ui::Widget* w : materials)
        flights.push_back(
            TargetedAction::create(w, EaseExponentialIn::create(MoveTo::create(kComposeFly, target->getPosition()))));
    const int product = m_curProductKey;
    // One sequence on the first picture drives them all, with TargetedAction sending each flight
    // to its own widget. The flights take 2 seconds together and the hold 1.5, so the model
    // changes about 3.5 seconds after the press.
    first->runAction(Sequence::create({Spawn::create(flights), CallFunc::create([this, materials, product] {
                                           for (ui::Widget* w : materials) w->setVisible(false);
                                           processing::setPicture(m_pBg, tags::target,
                                                                  itemtext::format("labProduct%d.png", product));
                                       }),
                                       DelayTime::create(kComposeHold), CallFunc::create([this, materials, homes] {
                                           // Shows the unused rows' pictures as well; the
                                           // __initMap call inside __composeStep hides those
                                           // again, so the pictures must be restored before that
                                           // step.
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
    // Lowered before the redraw, which keeps the compose button off while the flag is set. A
    // refused composition is logged and ends the same way.
    m_bComposing = false;
    __initMap();
}

// The raised order of 2 puts an open panel above siblings of lower order, and closing returns it
// to 0.
void CLaboraryLayer::__showPanel(ui::Widget* panel, bool shown) {
    panel->setVisible(shown);
    panel->setLocalZOrder(shown ? 2 : 0);
}

void CLaboraryLayer::__onExchange() { __showPanel(m_pInput, true); }

void CLaboraryLayer::__onSubmit() {
    if (auto* field = dynamic_cast<ui::TextField*>(ui::findWidgetByTag(m_pInput, tags::formEntry)))
        Log::info("%s", field->getString().c_str());
    // The typed entry is merely logged; the exchange depends on the product key alone. A refusal
    // leaves the form open and the labels as they were.
    if (CLaboratory::exchange(m_curProductKey) != CLaboratory::Refusal::None) return;
    __showPanel(m_pInput, false);
    __initMap();
}

void CLaboraryLayer::__onRule() {
    // Read again at each opening, so the panel shows the announcement as it stands then.
    setText(m_pRule, tags::ruleText, CDataRW::readAnnouncementContent().content2);
    __showPanel(m_pRule, true);
}
