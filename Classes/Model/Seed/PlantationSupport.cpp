/*
 * Gives the plantation code its log line, its date number, its reward animations and its test for
 * touches that belong to the UI. Reward nodes pass through overPlot, which turns a point in a plot
 * into a point in the plot's parent, and then through riseAndFade, which attaches them and lets
 * them remove themselves. Nothing is kept between calls.
 */
#include "Model/Seed/PlantationSupport.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "View/GameManager.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace plantation {

void logLine(const char* function, const char* format, ...) {
    // Longer messages are cut to 511 characters plus the terminator.
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    Log::debug("%s : %s", function, message);
}

int todayDayNumber() {
    std::tm t = Clock::localTime();
    // 5 March 2024 gives 124 * 10000 + 2 * 100 + 5 = 1240205. Later dates give larger numbers, but
    // a difference is not a count of days: 31 January to 1 February adds 70.
    return t.tm_year * 10000 + t.tm_mon * 100 + t.tm_mday;
}

Node* frameSprite(const std::string& frame) { return Sprite::createWithSpriteFrameName(frame); }

Node* atlasNumber(int value) {
    return LabelAtlas::create(std::to_string(value), "fonts/GUI/labelatlasimg.png", 24, 32, '0');
}

namespace {
constexpr float kRewardHold = 1.2f;
}  // namespace

void riseAndFade(Node* parent, Node* node, const Vec2& position, float delay, float fade, int zOrder) {
    if (!parent || !node) return;
    node->setPosition(position);
    parent->addChild(node, zOrder);
    // Readable first, then it fades out while it still rises.
    auto* rise = Spawn::create({EaseExponentialOut::create(MoveBy::create(6.0f, Vec2(0, 90))),
                                Sequence::create({DelayTime::create(kRewardHold), FadeOut::create(fade)})});
    if (delay > 0) {
        // Hidden through the delay, since the node is already attached and would otherwise show at
        // its starting point.
        node->setVisible(false);
        node->runAction(Sequence::create({DelayTime::create(delay), Show::create(), rise, RemoveSelf::create()}));
    } else {
        node->runAction(Sequence::create({rise, RemoveSelf::create()}));
    }
}

namespace {

// Where a point of the plot lies in the plot's parent, or the point itself without one.
Node* overPlot(Node* plot, const Vec2& local, Vec2& at) {
    Node* parent = plot->getParent();
    if (!parent) {
        at = local;
        // A plot without a parent becomes the parent itself, so the local point needs no
        // conversion.
        return plot;
    }
    // The position marks the anchor, so subtracting the anchor offset gives the plot's lower left
    // corner. With position (300, 200), anchor offset (50, 40) and local (25, 40) the result is
    // (275, 200).
    at = plot->getPosition() - plot->getAnchorPointInPoints() + local;
    return parent;
}

}  // namespace

void addOverPlot(Node* plot, Node* node, const Vec2& local) {
    if (!plot || !node) return;
    Vec2 at;
    Node* parent = overPlot(plot, local, at);
    node->setPosition(at);
    parent->addChild(node, kEffectZOrder);
}

void rewardRow(Node* plot, Node* picture, int amount, float delay, float fade) {
    if (!plot) return;
    const Size size = plot->getContentSize();
    const float midY = size.height / 2;
    const auto rise = [&](Node* node, const Vec2& local) {
        Vec2 at;
        Node* parent = overPlot(plot, local, at);
        riseAndFade(parent, node, at, delay, fade, kEffectZOrder);
    };
    rise(picture, Vec2(size.width / 4, midY));
    rise(frameSprite("iv_plusSymbol.png"), Vec2(size.width / 2, midY));
    if (Node* number = atlasNumber(amount)) {
        // Anchored at its left edge, so longer numbers grow to the right, away from the plus sign.
        number->setAnchorPoint(Vec2(0, 0.5f));
        rise(number, Vec2(size.width * 2 / 3, midY));
    }
}

Node* uiLayer() { return CGameManager::getInstance()->getUILayer(); }

namespace {

bool widgetTakes(const Node* node, const Vec2& p) {
    // A hidden node rules out its whole subtree, even children flagged visible.
    if (!node->isVisible()) return false;
    if (auto* w = dynamic_cast<const ui::Widget*>(node); w && w->canTakeTouchAt(p)) return true;
    for (const Node* child : node->getChildren())
        if (widgetTakes(child, p)) return true;
    return false;
}

}  // namespace

bool uiTakesTouchAt(const Vec2& worldPoint) {
    const Node* ui = uiLayer();
    return ui && ui->isRunning() && widgetTakes(ui, worldPoint);
}

}  // namespace plantation
