#pragma once
// Small pieces the knowledge and exam screens share: texts and handlers by
// tag, the screen swap through the UI layer, and the brown notice on a screen.
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace examview {

using Handler = std::function<void(engine::Ref*, engine::ui::TouchEventType)>;

void setText(engine::Node* root, int tag, const std::string& text);
std::string textOf(engine::Node* root, int tag);
// Switches touch on and binds the widget with that tag; false when it is absent.
bool bind(engine::Node* root, int tag, Handler handler);
void show(engine::Node* root, int tag, bool visible);
// The choice (1..4) whose mark is tagged `tag`, marks given from choice 1; 0 for none.
int choiceOf(const int (&marks)[4], int tag);
// The screen's parent for a replacement: the UI layer, or the old screen's parent.
engine::Node* screenParent(engine::Node* old);
// Centres `screen` in the window on the parent with that z-order and removes
// `old` (with clean-up), in that order; false when no parent could be found.
bool replaceScreen(engine::Node* old, engine::Node* screen, int z);
// A timed notice in the game's brown on `owner`, at `position` in its space
// (the window centre of a centred owner by default), calling `done` after `hold` s.
void notice(engine::Node* owner, const std::string& text, float hold, const std::function<void()>& done = {},
            int barrierZ = 1, int boxZ = 2, const engine::Vec2& position = engine::Vec2(0, 0));
// "%s" with the whole text, as the timed notice's helper takes.
std::string format(const char* fmt, int value);

}  // namespace examview
