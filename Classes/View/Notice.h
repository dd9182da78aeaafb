#pragma once
// The two message boxes every screen uses: a notice that shows a text for a
// moment and removes itself, and a confirm box with OK and Cancel.
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Types.h"

struct TimedNoticeParams {
    // Where the barrier and the box go; null = the registry's UI layer.
    engine::Node* parent = nullptr;
    int barrierZ = 31;
    int boxZ = 32;
    // Without a barrier the box alone is added (the running-scene form).
    bool withBarrier = true;
    int boxTag = -1;
    // Centre of the box and barrier in the parent's space; unset = window centre.
    bool hasPosition = false;
    engine::Vec2 position;
    float fontSize = 30;
    engine::Color3B color{0, 0, 0};
    // Hold for `hold` seconds (0 = none), then fade out over `fade` seconds (0 = none), then finish.
    float hold = 1.0f;
    float fade = 0.0f;
    // Called at the end instead of the default removal; it gets the box and the
    // barrier (null without one) and must remove them itself.
    std::function<void(engine::Node* box, engine::Node* barrier)> onComplete;
};

// Returns the box (an image holding the text with tag 1), already added.
engine::Node* showTimedNotice(const std::string& text, const TimedNoticeParams& params = {});

namespace engine::ui {
class Text;
}
// A text too wide for its notice box wraps inside it, and shrinks if it is then too tall.
void fitTextInBox(engine::ui::Text* label, const engine::Size& box);

struct ConfirmBoxParams {
    int barrierTag = 201;
    int boxTag = 200;
    // The box's centre in the owner's space: the design centre for owners whose
    // origin is the window's corner, (0, 0) for centred owners.
    engine::Vec2 boxPosition{640, 360};
};

// Adds the barrier (z 1) and the box (z 2) to `owner`; stays until a handler removes it.
engine::Node* showConfirmBox(engine::Node* owner, const std::string& text, std::function<void()> onOk,
                             std::function<void()> onCancel, const ConfirmBoxParams& params = {});
// Removes exactly the barrier and the box of a confirm box from `owner`.
void removeConfirmBox(engine::Node* owner, const ConfirmBoxParams& params = {});
