/*
 * Declares a layer that owns three panels of one layout and the CDayExam object behind them. The
 * panels are shown in turn, and touch handlers, the clock and delayed actions all work on the same
 * few members, so the state flags below decide which input counts.
 */
#pragma once
// The daily exam screen: the start panel (free or paid attempt), twenty timed
// questions with a score multiplier, and the result with the ranking.
#include <memory>

#include "engine/Layer.h"
#include "engine/ui/Widget.h"

// A forward declaration is enough for the unique_ptr member as long as the constructor and
// destructor are defined where the full type is known.
class CDayExam;

class CDayExamLayer : public engine::Layer {
public:
    static constexpr const char* kClockKey = "dayExamClock";
    static constexpr int kConfirmBoxTag = 200;
    static constexpr int kConfirmBarrierTag = 201;
    // Seconds the two panels take to change places.
    static constexpr float kSwapSeconds = 0.8f;

    // Returns a layer only partly set up for play: the exam buttons get their handlers when an
    // attempt starts.
    static CDayExamLayer* create();
    bool init() override;

    const CDayExam& exam() const { return *m_exam; }
    bool isFreeToday() const { return m_isFreeToday; }
    int getSelectedChoice() const { return m_selectedChoice; }

protected:
    CDayExamLayer();
    ~CDayExamLayer() override;

private:
    bool __initResources();
    void __start();
    void __nextExam();
    void __initScore();
    void __onLeftTime(float dt);
    void __submitOrTimeOver();
    void __result(bool right);
    void __showLastScore();
    void __confirm(const std::string& text, std::function<void()> onOk);
    void __closeConfirm();

    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onStart(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onStart2();
    void __onRemoveMessage();
    void __onSelectChoice(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onSubmit(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onTimes(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onReturn2(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onOKReturn();

    // Found by tag inside the loaded layout and not owned here, they live as long as the layout
    // does.
    engine::ui::Widget* m_pStart = nullptr;
    engine::ui::Widget* m_pExam = nullptr;
    engine::ui::Widget* m_pResult = nullptr;
    std::unique_ptr<CDayExam> m_exam;
    bool m_isFreeToday = true;
    // True from the moment an answer is judged until the next question is ready.
    bool m_judging = false;
    // The ticked answer, 1 to 4, or 0 when none is ticked.
    int m_selectedChoice = 0;
    engine::Size m_winSize;
};
