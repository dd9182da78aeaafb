#pragma once
// What the shop and the warehouse share, and their buy and sell dialogs: the
// barrier and the dialog that grows out of the tapped cell, the notice that
// fades away, tab switching, the one pop back to the plantation, the key
// listener, and the dialogs' labels, quantity buttons and shrinking close.
#include <functional>
#include <string>

#include "Layouts/BarrierLayout.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class Node;
enum class KeyCode;
class Ref;
namespace ui {
class Widget;
enum class CheckBoxEventType;
enum class PageViewEventType;
}  // namespace ui
}  // namespace engine
class CPageViewSon;

namespace trade {

// The see-through layout that keeps touches off the scene under a dialog.
constexpr const char* kBarrierFile = layout::barrier::kFile;
constexpr int kBarrierZ = 2;
constexpr int kDialogZ = 3;
constexpr float kDialogOpenSeconds = 0.2f;
constexpr float kDialogStartScale = 0.1f;
constexpr float kNoticeFadeSeconds = 1.5f;

// Loads a layout into `parent`, its centre on `centre`; null when it cannot be read.
engine::ui::Widget* addCentredLayout(engine::Node* parent, const char* file, const engine::Vec2& centre, int z,
                                     int tag);
// The barrier over the whole scene, centred on `centre`.
void addBarrier(engine::Node* scene, const engine::Vec2& centre, int tag);

// Puts the barrier up, then the dialog `make` builds, growing from `touch`
// (world space) to `centre`. A dialog that cannot be built takes the barrier
// down again; the answer is whether the dialog is there.
bool openDialog(engine::Node* scene, const engine::Vec2& touch, const engine::Vec2& centre, int barrierTag,
                int dialogTag, const std::function<engine::Node*()>& make);

// Fades the notice out, then removes it and the barrier under it.
void fadeOutNotice(engine::Node* scene, int noticeTag, int barrierTag);

// Makes `tapped` the chosen tab, dimmed and deaf to taps; the tab chosen
// before takes taps again.
void chooseTab(engine::ui::Widget*& chosen, engine::ui::Widget* tapped);
// An empty item grid on the background at (x, y), shown or hidden; `onTurn`
// hears its page turns. Null when the view cannot be made.
CPageViewSon* addGrid(engine::Node* bg, float x, float y, bool visible, int tag,
                      std::function<void(engine::Ref*, engine::ui::PageViewEventType)> onTurn);
// Brings the grid `next` to the front of the background, hiding the one shown.
void showGrid(engine::Node* bg, CPageViewSon*& shown, CPageViewSon* next);
// What a grid's empty page says (over its middle, while it has no cells).
void setEmptyText(engine::Node* bg, CPageViewSon* grid, const std::string& text);
// Shows the grid's empty text when it is the one shown and holds no cell.
void refreshEmptyText(engine::Node* bg, CPageViewSon* grid);

// Leaves the scene. Only once: a second pop before the switch happens would
// take the main scene with it and end the game.
void popOnce(bool& popping);

// Key releases for `owner` while it is on the stage.
engine::RefPtr<engine::EventListenerKeyboard> listenToKeys(engine::Node* owner,
                                                           std::function<void(engine::KeyCode, engine::Event*)> onKey);
void stopListening(engine::RefPtr<engine::EventListenerKeyboard>& listener);

// A text of the layout by tag; quantities and totals may be either kind of
// number text, so both are set.
void setLabel(engine::ui::Widget* root, int tag, const std::string& text);
void setPicture(engine::ui::Widget* root, int tag, const std::string& picture);

// Whether a held quantity button keeps repeating where the finger is now:
// measured from the button's centre, plus on its right-hand half, minus on
// its left-hand half.
bool keepsRepeating(const engine::ui::Widget* button, bool plus);

// A cell's name too wide for the cell at the cells' text size is drawn smaller
// rather than over the next cell.
void fitName(engine::ui::Widget* cell);

// The lock picture and switch in a cell's top-right corner: the picture shows
// while locked, the switch is ticked while unlocked and tells `onEvent`.
void addLockOverlay(engine::ui::Widget* cell, bool locked, int imageTag, int boxTag,
                    std::function<void(engine::Ref*, engine::ui::CheckBoxEventType)> onEvent);

// Shrinks the dialog away, then removes the barrier under it and the dialog.
void shrinkAway(engine::Node* dialog, float seconds, int barrierTag);

}  // namespace trade
