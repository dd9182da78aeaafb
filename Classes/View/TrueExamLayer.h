#pragma once
// The formal tea-art certificate exam: introduction, rules, payment, then 100
// questions in passes within 90 minutes, handed in by the player or by the
// clock; 90 right answers open the certificate form. Leaving the screen, or
// the game, does not stop the clock, and reopening resumes the exam.
#include <memory>

#include "engine/Layer.h"
#include "engine/ui/Widget.h"

class CTrueExam;
namespace engine::ui {
class Button;
class ImageView;
}  // namespace engine::ui

class CTrueExamLayer : public engine::Layer {
public:
    static constexpr const char* kClockKey = "trueExamClock";
    static constexpr int kConfirmBarrierTag = 1000;
    static constexpr int kConfirmBoxTag = 1001;

    static CTrueExamLayer* create();
    bool init() override;

    const CTrueExam& exam() const { return *m_exam; }
    int getSelectedChoice() const { return m_selectedChoice; }
    // The grid button of a question (tag 200 + key on the exam panel).
    engine::ui::Button* gridButton(int key) const;

protected:
    CTrueExamLayer();
    ~CTrueExamLayer() override;

private:
    bool __initResouces();
    void __initLayer10();
    void __initTrueExamContent();
    void ChangeNextExam();
    void CurResult();
    void DirectHandIn();
    void __onLeftTime(float dt);
    void __buildGrid();
    void __showGridState(int key);
    void __panel(int tag, bool visible, int z);

    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onTrueExam(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onCertificate(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onRead(bool ticked);
    void __onStartExam(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onStartExamOK();
    void __onStartExamCancel();
    void __onSelectedChoices(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onNextExam(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onHandIn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoOnExam(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onDirectHandIn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onFillIn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onSubmit(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::ui::ImageView* m_pMain = nullptr;
    engine::ui::ImageView* m_pExam = nullptr;
    std::unique_ptr<CTrueExam> m_exam;
    int m_selectedChoice = 0;
    bool m_isFirstCertificate = true;
    bool m_gridBuilt = false;
    bool m_handedIn = false;
    engine::Size m_winSize;
};
