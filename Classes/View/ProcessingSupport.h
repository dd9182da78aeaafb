#pragma once
// What the processing screens share: binding layout buttons, the brown notice
// on a screen of their own, frame animations, and the pushes of the
// processing shop and warehouse.
#include <functional>
#include <string>

#include "engine/Types.h"

namespace engine {
class Animation;
class Node;
class Ref;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

namespace processing {

constexpr int kInkR = 107, kInkG = 43, kInkB = 31;

// Calls `onTap` when a touch on the widget of `tag` under `root` ends, after the click.
engine::ui::Widget* bind(engine::Node* root, int tag, std::function<void()> onTap);
void setText(engine::Node* root, int tag, const std::string& text);
void setPicture(engine::Node* root, int tag, const std::string& frame);
// Enabled and bright, or dimmed and deaf to taps.
void setActive(engine::Node* root, int tag, bool active);
void setActive(engine::ui::Widget* widget, bool active);

// A brown text on "messagebox_bg.png" over a barrier, on `owner` at `centre`
// (owner space), for `hold` seconds, then faded out over `fade` seconds.
void notice(engine::Node* owner, const std::string& text, const engine::Vec2& centre, float hold = 1.0f,
            float fade = 1.0f, float fontSize = 30);

// Frames "prefix1.png" … "prefixN.png" as a rotation starting at `first`,
// `take` of them (all when 0).
engine::Animation* frames(const std::string& prefix, int count, float delay, int first = 1, int take = 0);

// "HH:MM:SS" of whole seconds (never below zero).
std::string clockText(double seconds);
// "HH:MM" of minutes.
std::string hoursMinutes(int minutes);

// Opens the workshop over the main scene (the map's building), the main
// scene's back key handed to it; an open workshop stays as it is.
void openWorkshop();
// The player panel's notice for a refusal of gold or diamonds; other refusals say nothing.
void tellShortage(bool gold, bool diamonds);
void pushShop();
void pushStore();

}  // namespace processing
