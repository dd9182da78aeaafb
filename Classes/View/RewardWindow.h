#pragma once
// Pieces the reward windows share: the layout centred on the window, touch
// handlers bound by tag, and the notice a window shows over itself.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {
class Ref;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

namespace rewardwindow {

using Handler = std::function<void(engine::Ref*, engine::ui::TouchEventType)>;

// Loads the layout, anchors it at its middle and adds it to `owner` (whose
// origin is then the window centre); null when it cannot be read.
engine::ui::Widget* loadCentred(engine::Node* owner, const char* layout);
// Binds `handler` to the widget tagged `tag` below `in`, when there is one.
void bind(engine::ui::Widget* in, int tag, Handler handler);
// Bright and touchable, or dimmed and untouchable.
void setUsable(engine::ui::Widget* widget, bool on);
// The timed notice held 2 s at the owner's origin: over a barrier at z 1
// with the box at z 2, or the box alone at `boxZ`.
void notice(engine::Node* owner, const std::string& text, bool barrier, int boxZ = 2,
            std::function<void(engine::Node* box, engine::Node* barrier)> onComplete = {});

}  // namespace rewardwindow
