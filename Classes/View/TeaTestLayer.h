#pragma once
// The tea-art grades: bronze, silver, gold and platinum, each closed, open or
// passed (with its best score and a crown), each with a button to its quiz;
// a detail panel per grade, and the way into the formal exam.
#include "engine/Layer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
}

class CTeaTestLayer : public engine::Layer {
public:
    // Names of what addResources puts on a grade's picture.
    static constexpr const char* kStatusName = "gradeStatus";
    static constexpr const char* kGoName = "gradeGo";
    static constexpr const char* kCrownName = "gradeCrown";

    static CTeaTestLayer* create();
    bool init() override;

    engine::ui::ImageView* getIv_bg() const { return m_pIv_bg; }
    void setIv_bg(engine::ui::ImageView* bg) { m_pIv_bg = bg; }
    engine::ui::ImageView* getIv_detialBg() const { return m_pIv_detialBg; }
    void setIv_detialBg(engine::ui::ImageView* bg) { m_pIv_detialBg = bg; }

protected:
    CTeaTestLayer() = default;

private:
    bool __initResources();
    void addResources();
    void __startQuiz(int grade, engine::ui::TouchEventType type);

    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onReturnDetail(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onEnterTrueExam(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onShowTestDetial(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoTestTong(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoTestYin(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoTestJin(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoTestBaiJin(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::ui::ImageView* m_pIv_bg = nullptr;
    engine::ui::ImageView* m_pIv_detialBg = nullptr;
    engine::Size m_winSize;
};
