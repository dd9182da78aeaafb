#pragma once
// The tea-knowledge book: a preface beside tabbed chapter lists, and chapters
// read as an open book two pages at a time, paging on into the neighbouring
// chapters. It only reads catalogues.
#include <memory>
#include <string>

#include "Data/CItemProperty.h"
#include "engine/Layer.h"
#include "engine/ui/Widget.h"

class CKnowledgeBook;
namespace engine::ui {
class ImageView;
class ListView;
}  // namespace engine::ui

class CTeaKnowledgeLayer : public engine::Layer {
public:
    static constexpr int kTabCount = 8;

    static CTeaKnowledgeLayer* create();
    bool init() override;

    // Shows chapter `key` from its first spread, as a touch on its cell does.
    void openChapter(int key);
    // For tests and screenshots.
    const CKnowledgeBook& book() const { return *m_book; }
    engine::ui::Widget* getCurrentTab() const { return m_pCurTab; }
    engine::ui::ListView* getCurrentList() const { return m_pCurList; }

protected:
    CTeaKnowledgeLayer();
    ~CTeaKnowledgeLayer() override;

private:
    bool initResources();
    void initListView();
    void returnSummary();
    void __showSpread();
    void __showPreface();

    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onReturnSummary(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onPageUpAndDown(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBtnSummary(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onItemClick(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::ui::ImageView* m_pBg = nullptr;
    engine::ui::Widget* m_pListArea = nullptr;
    engine::ui::Widget* m_pCurTab = nullptr;
    engine::ui::ListView* m_pCurList = nullptr;
    std::string m_leftTitle;
    std::string m_rightTitle;
    engine::Size m_winSize;
    ItemMap m_summaries;
    std::unique_ptr<CKnowledgeBook> m_book;
};
