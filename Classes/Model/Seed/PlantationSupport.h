#pragma once
// Small helpers shared by the plantation's bush, bubble, plots, map and player panel.
#include <string>

#include "Data/Records.h"
#include "engine/Types.h"

namespace engine {
class Node;
}

namespace plantation {

// One "%s : %s" line in the engine's log: the function and the composed message.
void logLine(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The local date as years-since-1900 x 10000 + month-from-0 x 100 + day-of-month.
int todayDayNumber();

// A picture from the frame cache, or null (the cache logs a missing frame).
engine::Node* frameSprite(const std::string& frame);
// Digits of the shared character atlas (24 x 32 cells from "0").
engine::Node* atlasNumber(int value);

// Adds `node` to `parent` at `position`, hidden until `delay` has passed, then
// rising by (0, 90) over 6 s (easing out), fully shown for 1.2 s and then
// fading out over `fade` seconds, and removes it when the rise ends.
void riseAndFade(engine::Node* parent, engine::Node* node, const engine::Vec2& position, float delay, float fade,
                 int zOrder);

// Reward effects of a plot rise above every plot and bush: they go on the
// plot's parent (the land layer), at a point given in the plot's own space.
constexpr int kEffectZOrder = 30;
void addOverPlot(engine::Node* plot, engine::Node* node, const engine::Vec2& local);

// A reward row over a plot: picture at (W/4, H/2), a plus sign at the centre
// and the number at (2W/3, H/2) in full-size digits, all rising together.
void rewardRow(engine::Node* plot, engine::Node* picture, int amount, float delay, float fade);

// The running main scene's UI layer, or null.
engine::Node* uiLayer();
// Whether a widget of the UI layer (a panel, dialog, barrier or button) would
// take a touch at this point: the bubbles listen ahead of the whole scene and
// must leave such touches alone.
bool uiTakesTouchAt(const engine::Vec2& worldPoint);

}  // namespace plantation
