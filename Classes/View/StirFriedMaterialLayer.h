#pragma once
// The material panel of an idle boiler: a tabbed list of the teas, the
// quantity, what the fry needs (leaves, a technology book, the fee) and how
// long it takes, buying missing leaves for diamonds and a missing book for
// gold, and starting the fry. It works on the boiler it was opened for.
#include "Data/CItemProperty.h"
#include "Model/CWorkshop.h"
#include "engine/Layer.h"

namespace engine::ui {
class ImageView;
class ListView;
class Widget;
}  // namespace engine::ui
class CImageViewSon;

class CStirFriedMaterialLayer : public engine::Layer {
public:
    static constexpr const char* kName = "materialPanel";
    static constexpr int kLastPlantKey = 109;
    static constexpr int kListTagBase = 100;
    static constexpr int kTabCount = 7;

    // The panel for boiler `boilerKey` with tea `key` chosen (autoreleased), or null.
    static CStirFriedMaterialLayer* create(int boilerKey, int key);
    bool init() override;
    void onExit() override;

    int getBoilerKey() const { return m_boilerKey; }
    int getCurPlantKey() const { return m_curPlantKey; }
    int getStirFriedCount() const { return m_stirFriedCount; }
    int getMaxStirFriedCount() const { return m_maxStirFriedCount; }
    bool isAllowed() const { return m_isAllowed; }
    const CWorkshop::FryPlan& getPlan() const { return m_plan; }
    engine::ui::ImageView* getBackground() const { return m_pBg; }
    // The all-teas list and the cell of a tea in it.
    engine::ui::ListView* getList(int index) const;
    CImageViewSon* cellOf(int key) const;

    void __onResoucesDetail();
    void __onAddMetiralsNum();
    void __onResoucesAllBtn();
    void isEnableStirFried();

private:
    CStirFriedMaterialLayer(int boilerKey, int key) : m_boilerKey(boilerKey), m_curPlantKey(key) {}
    bool __onResoucesMap();
    bool __onResoucePlantBtn();
    void addAllTeasToList();
    void __select(CImageViewSon* cell);
    void __onBtnPlantClick(engine::ui::Widget* tab);
    void __onAddOrSub(int tag);
    void __onBuyPlantOrBook(int tag);
    void __onMessageBoxOK(int tag);
    void __onBtnStirFried();
    void __notice(const std::string& text, float hold, float fade);

    int m_boilerKey;
    int m_curPlantKey;
    int m_stirFriedCount = 1;
    int m_maxStirFriedCount = 1;
    boilerStyle m_boilerStyle;
    bool m_isAllowed = true;
    bool m_isPlantLacking = false;
    bool m_isBookLacking = false;
    bool m_isGoldLacking = false;
    int m_buyPackCount = 0;
    CWorkshop::FryPlan m_plan;
    engine::ui::ImageView* m_pBg = nullptr;
    engine::ui::Widget* m_pCurTab = nullptr;
    engine::ui::ListView* m_pCurList = nullptr;
    engine::ui::ImageView* m_pSelected = nullptr;
    ItemMap m_seedMap;
    ItemMap m_bookMap;
    ItemMap m_plantMap;
    engine::Size m_winSize;
};
