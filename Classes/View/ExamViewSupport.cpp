/*
 * Looks widgets up by tag and acts on them, tolerating a null root or a missing tag, so screens
 * can call these helpers without checks of their own. The swap and notice helpers also hold
 * references to nodes while removing them.
 */
#include "View/ExamViewSupport.h"

#include <cstdio>

#include "View/GameManager.h"
#include "View/Notice.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace examview {

void setText(Node* root, int tag, const std::string& text) {
    if (auto* t = dynamic_cast<ui::Text*>(root ? ui::findWidgetByTag(root, tag) : nullptr)) t->setString(text);
}

// An empty result can mean an empty text, a missing widget or one that is not a Text.
std::string textOf(Node* root, int tag) {
    auto* t = dynamic_cast<ui::Text*>(root ? ui::findWidgetByTag(root, tag) : nullptr);
    return t ? t->getString() : "";
}

bool bind(Node* root, int tag, Handler handler) {
    ui::Widget* w = root ? ui::findWidgetByTag(root, tag) : nullptr;
    if (!w) return false;
    w->setTouchEnabled(true);
    w->addTouchEventListener(std::move(handler));
    return true;
}

void show(Node* root, int tag, bool visible) {
    if (ui::Widget* w = root ? ui::findWidgetByTag(root, tag) : nullptr) w->setVisible(visible);
}

// Marks tagged 11, 12, 13 and 14 with tag 13 give 3.
int choiceOf(const int (&marks)[4], int tag) {
    for (int n = 1; n <= 4; ++n)
        if (marks[n - 1] == tag) return n;
    return 0;
}

Node* screenParent(Node* old) {
    if (Node* ui = CGameManager::getInstance()->getUILayer()) return ui;
    return old ? old->getParent() : nullptr;
}

bool replaceScreen(Node* old, Node* screen, int z) {
    // Keeps the old screen alive until the return, as the swap may be started from one of its own
    // handlers.
    RefPtr<Node> keep(old);
    // The parent is looked up while the old screen is still attached, since the fallback asks that
    // screen for it. On failure nothing has been changed.
    Node* parent = screenParent(old);
    if (!parent || !screen) return false;
    const Size win = Director::getInstance()->getWinSize();
    screen->setPosition(Vec2(win.width / 2, win.height / 2));
    parent->addChild(screen, z);
    if (old) old->removeFromParentAndCleanup(true);
    return true;
}

void notice(Node* owner, const std::string& text, float hold, const std::function<void()>& done, int barrierZ, int boxZ,
            const Vec2& position) {
    TimedNoticeParams p;
    p.parent = owner;
    p.barrierZ = barrierZ;
    p.boxZ = boxZ;
    p.hasPosition = true;
    p.position = position;
    p.color = Color3B{107, 43, 31};
    p.hold = hold;
    if (done) {
        p.onComplete = [done](Node* box, Node* barrier) {
            // Both nodes are held so that removing the box cannot free the barrier before it is
            // checked.
            RefPtr<Node> keepBox(box);
            RefPtr<Node> keepBarrier(barrier);
            box->removeFromParentAndCleanup(true);
            if (barrier && barrier->getParent()) barrier->removeFromParentAndCleanup(true);
            // Called last, when box and barrier are gone, so it may replace the whole screen.
            done();
        };
    }
    showTimedNotice(text, p);
}

std::string format(const char* fmt, int value) {
    // Holds 63 characters and the terminator; snprintf cuts longer text.
    char text[64];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

}  // namespace examview
