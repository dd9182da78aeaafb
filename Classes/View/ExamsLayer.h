/*
 * Declares a layer whose state is split between a CGradedQuiz and plain pointers into the widget
 * tree. create starts the whole run, after which timer and touch callbacks drive the private steps
 * from __showResult to __goNextSubject and, at the end, __finish.
 */
#pragma once
// The graded quiz of one tea-art grade: ten questions, thirty seconds each,
// then the result notice and back to the grades.
#include <memory>
#include <string>

#include "Model/CTeaArtGrades.h"
#include "engine/Layer.h"
#include "engine/ui/Widget.h"

class CGradedQuiz;
namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
namespace ui {
class CheckBox;
class ImageView;
}  // namespace ui
}  // namespace engine

class CExamsLayer : public engine::Layer {
public:
    // The same key starts the timer and stops it, so at most one question clock is meant to run.
    static constexpr const char* kTimerKey = "examsTimer";

    // Null, after a notice, when the grade's questions are not all in the table.
    static CExamsLayer* create(TeaArtTestStyle grade);
    bool initWithStyle(TeaArtTestStyle grade);

    TeaArtTestStyle getTeaArtTest() const { return m_teaArtTest; }
    // Changes only the stored grade; the quiz was built from the earlier one in __initData and
    // stays as it is.
    void setTeaArtTest(TeaArtTestStyle grade) { m_teaArtTest = grade; }
    // Needs the quiz to exist, which holds for a layer that create has returned.
    const CGradedQuiz& quiz() const { return *m_quiz; }
    const std::string& getChosenAnswer() const { return m_chosenAnswer; }

    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    CExamsLayer();
    // Defined in the .cpp, where CGradedQuiz is a complete type; the unique_ptr needs that to
    // delete it.
    ~CExamsLayer() override;

private:
    bool __initData();
    bool __initResources();
    void __initParams();
    void __changeContent();
    void __nextSubject();
    void __showResult();
    void __goNextSubject();
    void __updateScore();
    void __updateTimer(float dt);
    void __finish();

    void __onCKButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onCommitButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onCloseButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBtnOKClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBtnCancelClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBtnReturn(engine::Ref* sender, engine::ui::TouchEventType type);

    TeaArtTestStyle m_teaArtTest = TEA_ART_TONG;
    std::unique_ptr<CGradedQuiz> m_quiz;
    // A copy of the quiz's index, refreshed in __goNextSubject.
    int m_curSubject = 0;
    // Name of the ticked box, empty while the question has no answer.
    std::string m_chosenAnswer;
    // The box whose touch is switched off because it is ticked; null once the answer is judged.
    engine::ui::CheckBox* m_chosenCheckBox = nullptr;
    engine::ui::ImageView* m_pExamsBg = nullptr;
    engine::ui::ImageView* m_pReturnBg = nullptr;
    engine::ui::Widget* m_pCommit = nullptr;
    engine::EventListenerTouchOneByOne* m_pListener = nullptr;
    engine::Size m_winSize;
};
