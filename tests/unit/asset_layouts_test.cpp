// Every screen layout parses cleanly and holds the widgets its screen looks up: the tag
// or name, the widget type the code casts to, the parent it must sit under, and the
// visibility and touch settings the screen relies on at start. Lookups follow the
// reader's own rule (depth first in drawing order, the root included), so a tag that is
// shadowed by an earlier widget fails here, as does a picture that no atlas or file has.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Layouts/Layouts.h"
#include "engine/ui/WidgetDesc.h"

namespace {

namespace fs = std::filesystem;
using engine::ui::WidgetDesc;
using engine::ui::WidgetType;
using WT = engine::ui::WidgetType;

const fs::path kAssets = VERDALUNE_SOURCE_ASSETS;
// Shares its value with "no tag", so a parent can only be required by a tag other than -1.
constexpr int kAnyParent = -1;

// One widget a screen finds: by tag (name empty) or by name (tag -1).
struct Want {
    // With both defaults left alone a Want describes nothing to find. The lookup goes by name
    // whenever the name is not empty and by tag otherwise.
    int tag = -1;
    std::string name;
    WidgetType type = WT::Layout;
    int parentTag = kAnyParent;  // must lie under the widget with this tag
    std::string parentName;      // ... or under the widget with this name
    // Three states, so that a table entry only pins down what its screen depends on and leaves the
    // rest of the layout free to change.
    int hidden = -1;             // 1 hidden at start, 0 shown, -1 not checked
    int touch = -1;              // 1 takes touches, 0 does not, -1 not checked
    std::string text;            // starting text the screen relies on ("" = unchecked)

    // This and the methods below return a changed copy and leave the original as it was. That lets
    // a table entry chain them in one expression, such as T(18, WT::Text).in(1).hiddenAtStart().
    Want in(int p) const {
        Want w = *this;
        w.parentTag = p;
        return w;
    }
    Want in(const char* p) const {
        Want w = *this;
        // Used only when no parent tag is set; if both are, the tag decides.
        w.parentName = p;
        return w;
    }
    Want hiddenAtStart() const {
        Want w = *this;
        w.hidden = 1;
        return w;
    }
    Want shown() const {
        Want w = *this;
        w.hidden = 0;
        return w;
    }
    Want touchOff() const {
        Want w = *this;
        w.touch = 0;
        return w;
    }
    Want touchOn() const {
        Want w = *this;
        w.touch = 1;
        return w;
    }
    // An empty text means "unchecked", so a widget cannot be required to start out empty this way.
    Want startsAs(const char* t) const {
        Want w = *this;
        w.text = t;
        return w;
    }
};

// Leaves the name empty, which is what makes the test look the widget up by tag.
Want T(int tag, WidgetType type) {
    Want w;
    w.tag = tag;
    w.type = type;
    return w;
}
// Leaves the tag at -1; the name alone decides the lookup.
Want N(const char* name, WidgetType type) {
    Want w;
    w.name = name;
    w.type = type;
    return w;
}

// Several tags of one type under one parent.
std::vector<Want> Ts(std::initializer_list<int> tags, WidgetType type, int parent = kAnyParent) {
    std::vector<Want> out;
    // The default parent is kAnyParent, and in() with that value is the same as no parent check at
    // all.
    for (int t : tags) out.push_back(T(t, type).in(parent));
    return out;
}
// Both ends are included: range(10, 13, ...) makes four entries, 10, 11, 12 and 13. The count
// passes through size_t, so last must not be below first - 1, or the vector would be asked for a
// huge size.
std::vector<Want> range(int first, int last, WidgetType type, int parent = kAnyParent) {
    std::vector<int> v(size_t(last - first + 1));
    std::iota(v.begin(), v.end(), first);
    std::vector<Want> out;
    out.reserve(v.size());
    for (int t : v) out.push_back(T(t, type).in(parent));
    return out;
}

// Chooses the checks that RootCoversWhatTheScreenNeeds makes on the root widget. Modal needs a
// root that takes touches, Screen does not insist on it, Overlay needs a small root that lets them
// through, and Any skips the checks.
enum class Root { Modal, Overlay, Screen, Any };

// One row of the table and the parameter of every LayoutFile test. The path is relative to the
// assets folder and uses forward slashes, because other tests compare it as plain text.
struct LayoutCase {
    std::string path;
    Root root = Root::Any;
    int tagGivenByCode = -1;  // the screen adds the layout under this tag before its lookups
    std::vector<Want> wants;
    // When set, a picture named by the layout must be a file of its own; a sprite frame is not
    // enough.
    bool filesOnly = false;  // shown before the atlases are loaded
};

// GoogleTest finds this through the namespace of LayoutCase and prints the path in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.path; }

}  // namespace

namespace engine::ui {
// It has to stand in the namespace of WidgetType to be found by argument-dependent lookup, which
// is why the unnamed namespace is closed before it and opened again after it.
void PrintTo(WidgetType t, std::ostream* os) { *os << widgetTypeName(t); }
}  // namespace engine::ui

namespace {

// Joins single entries, Ts() and range() lists into the one flat list a LayoutCase takes. The
// order is kept, and with it the order in which the widgets are checked.
std::vector<Want> cat(std::initializer_list<std::vector<Want>> parts) {
    std::vector<Want> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The widgets each screen relies on.
const std::vector<LayoutCase>& cases() {
    // A function-local static, built on the first call, so it is ready whenever the test
    // registration asks for it. The same table also tells the tests at the end which layouts count
    // as checked and which need a generated header.
    static const std::vector<LayoutCase> table = {
        {"pictures/loginUI/loginUI_1.ExportJson", Root::Screen, -1,
         {T(5, WT::ImageView), T(17, WT::LoadingBar), T(18, WT::ImageView)}, true},
        {"pictures/RoleUI/RoleUI_1.ExportJson", Root::Overlay, -1,
         cat({{T(5, WT::Button)}, Ts({7, 8, 9}, WT::ImageView),
              {T(11, WT::LoadingBar).in(7)}, Ts({17, 20}, WT::Text, 7), {T(18, WT::Text).in(8)},
              {T(15, WT::Button).in(8), T(19, WT::Text).in(9), T(16, WT::Button).in(9)}})},
        {"pictures/itemChoiceUI/itemchoiceui_1.ExportJson", Root::Overlay, -1,
         {N("btn_itemChose", WT::Button).shown(),
          N("btn_setting", WT::Button).hiddenAtStart().touchOff(),
          N("btn_Announcement", WT::Button).hiddenAtStart().touchOff()}},
        {"pictures/AnnouncementUI/AnnouncementUI_1.ExportJson", Root::Modal, -1,
         {T(4, WT::ImageView), T(7, WT::Button).in(4), T(5, WT::ListView).in(4)}},
        {"dialog/setingUI_1.ExportJson", Root::Modal, -1,
         {N("bg", WT::Layout), N("closebt", WT::Button).in("bg"), N("musicbt", WT::Button).in("bg"),
          N("effet", WT::Button).in("bg"), N("aboutbt", WT::Button).in("bg"),
          N("exitbt", WT::Button).in("bg")}},
        {"pictures/exitDialogUI/exitDialog_1.ExportJson", Root::Modal, -1,
         {N("exitbg", WT::Layout), N("yes", WT::Button).in("exitbg"), N("no", WT::Button).in("exitbg")}},
        {"pictures/aboutGameUI/aboutgame_1.ExportJson", Root::Modal, -1,
         {N("aboutbg", WT::Layout), N("aboutexitbt", WT::Button).in("aboutbg"),
          N("produce", WT::Button).in("aboutbg")}},
        {"pictures/landExtandUI/Landextend_1.ExportJson", Root::Modal, -1,
         {N("dialogbg", WT::Layout), N("lvtext", WT::Text).in("dialogbg"),
          N("goldtext", WT::Text).in("dialogbg"), N("littelland", WT::ImageView).in("dialogbg"),
          N("titel", WT::ImageView).in("dialogbg"), N("ok", WT::Button).in("dialogbg"),
          N("cancel", WT::Button).in("dialogbg"), N("extandknow", WT::Button).in("dialogbg")}},
        {"pictures/barrierUI/NewUI_1.ExportJson", Root::Modal, -1, {}},
        {"pictures/messageUI/NewUI_1.ExportJson", Root::Modal, -1,
         {T(4, WT::ImageView), T(5, WT::Button).in(4), T(6, WT::Button).in(4)}},
        {"pictures/fertilizerUI/fertilizerUI_1.ExportJson", Root::Any, 1,
         cat({{T(1, WT::ImageView).touchOn(), T(5, WT::Button).in(1)}, Ts({6, 8}, WT::Text, 1),
              {T(14, WT::LoadingBar).in(1), T(9, WT::ListView).in(1),
               T(18, WT::Text).in(1).hiddenAtStart(), T(19, WT::Button).in(1).hiddenAtStart()}})},
        {"pictures/fertilizerMessageUI/NewUI_1.ExportJson", Root::Modal, 2,
         {T(4, WT::ImageView), T(5, WT::Button).in(4), T(6, WT::Button).in(4)}},
        {"pictures/updateLandUI/updateLandUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView), T(28, WT::Button).in(4)}, Ts({5, 6, 8, 10, 12, 14}, WT::Text, 4),
              [] {
                  // Ts() and range() can set a type and a parent but not visibility or touch. A
                  // list that needs either is built by a lambda that is called on the spot, here
                  // and in the rows below.
                  std::vector<Want> marks;
                  for (int t : {15, 17, 30, 19, 21, 26, 23, 25, 27})
                      marks.push_back(T(t, WT::ImageView).in(4).hiddenAtStart());
                  return marks;
              }()})},
        {"pictures/shopUI/Verdalune_1.ExportJson", Root::Screen, 1,
         cat({{T(1, WT::ImageView), T(4, WT::Button).in(1)}, Ts({2, 3}, WT::Text, 1),
              {T(28, WT::Layout).in(1), T(29, WT::Layout).in(1)}, range(10, 13, WT::Button, 28),
              Ts({37, 38}, WT::Button, 29)})},
        {"pictures/buyUI/NewUI_1.ExportJson", Root::Any, 1,
         cat({{T(10, WT::ImageView)}, range(11, 14, WT::Button, 10), Ts({21, 34}, WT::TextAtlas, 10),
              range(23, 30, WT::Text, 10), {T(40, WT::Text).in(10)},
              {T(37, WT::ImageView).in(10), T(31, WT::ImageView).in(37),
               T(36, WT::ImageView).in(10).hiddenAtStart(), T(45, WT::ImageView).in(10)}})},
        {"pictures/storeUI/NewUI_1.ExportJson", Root::Screen, 1,
         cat({{T(1, WT::ImageView), T(36, WT::Layout).in(1), T(37, WT::Layout).in(1)},
              Ts({10, 11}, WT::Button, 36), range(38, 41, WT::Button, 37),
              Ts({13, 14}, WT::Button, 1),
              {T(15, WT::Text).in(1), T(30, WT::Text).in(1).hiddenAtStart()}})},
        {"pictures/sellUI/NewUI_1.ExportJson", Root::Any, 1,
         cat({{T(2, WT::ImageView), T(7, WT::ImageView).in(2)}, range(10, 13, WT::Button, 2),
              Ts({20, 21}, WT::TextAtlas, 2), range(51, 54, WT::Text, 2),
              {T(61, WT::ImageView).in(2), T(65, WT::ImageView).in(2).touchOn(),
               T(66, WT::Text).in(2).hiddenAtStart()},
              Ts({70, 71}, WT::ImageView, 2)})},
        {"pictures/buyGoldUI/buyGoldUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView)}, Ts({5, 10, 20, 30}, WT::Button, 4), range(201, 205, WT::Button, 4)})},
        {"pictures/buyDiamondUI/buyDiamondUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView)}, Ts({5, 10, 30, 50, 100}, WT::Button, 4)})},
        {"pictures/stirFriedUI/stirFriedUI_1.ExportJson", Root::Screen, -1,
         cat({{T(4, WT::ImageView)}, Ts({13, 6, 7, 8, 9}, WT::Button, 4),
              Ts({10, 11, 12}, WT::ImageView, 4)})},
        {"pictures/unlockBoilerUI/unlockBoilerUI_1.ExportJson", Root::Modal, 2,
         {T(4, WT::ImageView), T(5, WT::Text).in(4), T(6, WT::Button).in(4), T(7, WT::Button).in(4)}},
        {"pictures/stirFriedMaterialUI/stirFriedMaterialUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView), T(58, WT::Button).in(4)}, range(61, 67, WT::Button, 4),
              Ts({36, 37, 38}, WT::ImageView, 4),
              Ts({33, 17, 18, 35, 14, 13, 26, 29, 27, 30, 28, 31, 15}, WT::Text, 4),
              Ts({44, 45, 53, 54, 57, 48, 49, 82}, WT::Button, 4),
              {T(41, WT::ImageView).in(4).hiddenAtStart(), T(59, WT::Text).in(4).hiddenAtStart()}})},
        {"pictures/boilerUpdateUI/boilerUpdate_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView)}, Ts({25, 53, 54, 5, 47, 48}, WT::Button, 4),
              Ts({30, 31, 27}, WT::ImageView, 4),
              Ts({55, 13, 14, 15, 16, 80, 21, 22, 23, 24, 82, 84, 36, 42, 37, 43, 35, 41, 32, 56},
                 WT::Text, 4)})},
        {"pictures/brushBoilerUI/brushBoilerUI_1.ExportJson", Root::Overlay, -1,
         {T(4, WT::ImageView).touchOn(), T(8, WT::Text).in(4), T(11, WT::Button).in(4),
          T(12, WT::ListView).in(4), T(9, WT::Text).in(4).hiddenAtStart(), T(13, WT::Text).in(4),
          T(7, WT::LoadingBar).in(4)}},
        {"pictures/laboraryUI/laboraryUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView), T(100, WT::Layout).hiddenAtStart(), T(200, WT::Layout).hiddenAtStart()},
              Ts({5, 50, 51, 52}, WT::Button, 4), {T(53, WT::PageView).in(4)},
              Ts({8, 57, 58, 59}, WT::Text, 4), range(9, 12, WT::Text, 4), range(14, 17, WT::Text, 4),
              range(26, 29, WT::Text, 4), range(31, 35, WT::ImageView, 4),
              {T(102, WT::TextField).in(100)}, Ts({103, 104, 105}, WT::Text, 100),
              Ts({106, 107}, WT::Button, 100), {T(201, WT::Text).in(200), T(203, WT::Button).in(200)}})},
        {"pictures/teaKnowledgeUI/teaKnowledgeUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView).touchOn(), T(14, WT::Layout)}, Ts({12, 13, 32, 33}, WT::Text, 4),
              Ts({8, 7, 5, 6}, WT::Button, 4),
              Ts({100, 200, 300, 400, 500, 600, 700, 800}, WT::Button, 14)})},
        {"pictures/teaTestUI/exams.ExportJson", Root::Modal, -1,
         {N("exams_bg", WT::ImageView).touchOn(), N("iv_isReturnBg", WT::ImageView).touchOn(),
          N("title_lbl", WT::Text).in("exams_bg"), N("lbl1", WT::Text).in("exams_bg"),
          N("lbl2", WT::Text).in("exams_bg"), N("lbl3", WT::Text).in("exams_bg"),
          N("lbl4", WT::Text).in("exams_bg"), N("now_score", WT::Text).in("exams_bg").startsAs("0"),
          N("timer", WT::Text).in("exams_bg").startsAs("30"),
          N("right", WT::ImageView).in("exams_bg").hiddenAtStart(),
          N("wrong", WT::ImageView).in("exams_bg").hiddenAtStart(),
          N("close", WT::Button).in("exams_bg"), N("commite", WT::Button).in("exams_bg"),
          N("ck1", WT::CheckBox).in("exams_bg"), N("ck2", WT::CheckBox).in("exams_bg"),
          N("ck3", WT::CheckBox).in("exams_bg"), N("ck4", WT::CheckBox).in("exams_bg"),
          N("btn_OK", WT::Button).in("iv_isReturnBg"), N("btn_cancel", WT::Button).in("iv_isReturnBg"),
          N("btn_return", WT::Button).in("iv_isReturnBg")}},
        {"pictures/teaTestUI/teaTest_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView).shown(), T(3, WT::ImageView).hiddenAtStart()},
              range(11, 14, WT::ImageView, 4),
              {T(41, WT::ImageView).in(11), T(42, WT::ImageView).in(12), T(43, WT::ImageView).in(13),
               T(44, WT::ImageView).in(14)},
              Ts({40, 102}, WT::Button, 4), {T(48, WT::Button).in(3)},
              Ts({54, 55, 56, 57, 59}, WT::Text, 3)})},
        {"pictures/TrueExamUI/TrueExamUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView).touchOn(), T(100, WT::ImageView).touchOn(), T(6, WT::Button).in(4),
               T(10, WT::Layout).in(4).shown()},
              [] {
                  // The panel with tag 10 is required to be shown and these four hidden, so the
                  // exam opens on exactly one of the five.
                  std::vector<Want> panels;
                  for (int t : {20, 30, 40, 50}) panels.push_back(T(t, WT::Layout).in(4).hiddenAtStart());
                  return panels;
              }(),
              {T(11, WT::Text).in(10), T(12, WT::ImageView).in(10).touchOn()},
              Ts({13, 14}, WT::Button, 10), {T(15, WT::Layout).in(10).hiddenAtStart(), T(16, WT::Text).in(15)},
              {T(21, WT::Text).in(20), T(24, WT::CheckBox).in(20), T(25, WT::Button).in(20).touchOff()},
              {T(32, WT::Button).in(30)}, range(33, 39, WT::TextField, 30),
              Ts({42, 43}, WT::Button, 40), {T(52, WT::Text).in(50), T(55, WT::Button).in(50)},
              Ts({130, 132, 133}, WT::Text, 100), range(101, 104, WT::Text, 100),
              [] {
                  // The ticks are image views, which do not take touches by default, so the layout
                  // itself has to switch that on.
                  std::vector<Want> ticks;
                  for (int t = 111; t <= 114; ++t) ticks.push_back(T(t, WT::ImageView).in(100).touchOn());
                  return ticks;
              }(),
              Ts({136, 137}, WT::Button, 100)})},
        {"pictures/dayExamUI/dayExamUI_1.ExportJson", Root::Modal, -1,
         cat({{T(100, WT::ImageView).shown(), T(200, WT::ImageView).hiddenAtStart(),
               T(300, WT::ImageView).hiddenAtStart()},
              Ts({104, 109}, WT::Text, 100), {T(110, WT::Text).in(100).hiddenAtStart()},
              Ts({106, 107}, WT::Button, 100),
              range(201, 204, WT::Text, 200),
              Ts({209, 233, 237, 239, 243, 245, 247, 249, 254, 255}, WT::Text, 200),
              [] {
                  std::vector<Want> marks;
                  for (int t = 211; t <= 214; ++t) marks.push_back(T(t, WT::ImageView).in(200).touchOn());
                  return marks;
              }(),
              Ts({235, 241, 256}, WT::Button, 200), {T(251, WT::ImageView).in(200).hiddenAtStart()},
              Ts({301, 303, 304, 305, 306, 308, 309}, WT::Text, 300),
              {T(321, WT::ImageView).in(300).hiddenAtStart(), T(322, WT::ImageView).in(300).hiddenAtStart(),
               T(323, WT::ListView).in(300)}})},
        {"pictures/activityUI/activityUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView), T(8, WT::Button).in(4), T(5, WT::ListView).in(4),
               T(200, WT::ImageView).in(4).shown()},
              [] {
                  // Tag 200 is left out because it is the panel that has to be shown at start.
                  std::vector<Want> panels;
                  for (int t : {100, 300, 400, 500, 600})
                      panels.push_back(T(t, WT::ImageView).in(4).hiddenAtStart());
                  return panels;
              }(),
              {T(301, WT::ListView).in(300)}, range(401, 407, WT::ImageView, 400),
              {T(408, WT::Button).in(400), T(601, WT::Text).in(600), T(603, WT::Button).in(600)}})},
        {"pictures/VIPUI/VIPUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView).shown(), T(25, WT::ImageView).hiddenAtStart(),
               T(6, WT::LoadingBar).in(4), T(10, WT::ImageView).in(4),
               T(15, WT::ImageView).in(4).hiddenAtStart(), T(36, WT::ListView).in(4)},
              Ts({8, 9, 12, 13}, WT::Button, 4), Ts({21, 22, 23, 24}, WT::ImageView, 4),
              Ts({29, 30, 31, 43}, WT::Text, 4),
              [] {
                  std::vector<Want> levels;
                  for (int t = 16; t <= 20; ++t) levels.push_back(T(t, WT::ImageView).in(15).touchOn());
                  return levels;
              }(),
              Ts({26, 27, 28}, WT::Button, 25)})},
        {"pictures/beeUI/beeUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView).shown(), T(20, WT::Layout).hiddenAtStart(),
               T(25, WT::Layout).hiddenAtStart(), T(6, WT::ImageView).in(4)},
              Ts({9, 10, 5}, WT::Button, 4), Ts({14, 15, 17}, WT::Text, 4), Ts({22, 23}, WT::Button, 20),
              Ts({30, 31, 37}, WT::Text, 25), range(32, 35, WT::Button, 25)})},
        {"pictures/openBoxUI/openBoxUI_1.ExportJson", Root::Modal, -1,
         cat({{T(4, WT::ImageView).shown()},
              [] {
                  // Unlike the panels of the activity layout, these have no parent requirement;
                  // they may lie anywhere in the tree.
                  std::vector<Want> panels;
                  for (int t : {101, 200, 300}) panels.push_back(T(t, WT::Layout).hiddenAtStart());
                  return panels;
              }(),
              range(5, 9, WT::ImageView, 4), Ts({10, 11, 12}, WT::Button, 4), range(13, 16, WT::Text, 4),
              {T(104, WT::ImageView).in(101), T(106, WT::Text).in(101)}, Ts({107, 108}, WT::Button, 101),
              Ts({201, 202}, WT::Button, 200), {T(303, WT::Button).in(300)}})},
    };
    return table;
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// root is null when the layout could not be had, and error then gives the reason. Warnings can
// come with a good root. The tree is owned here, so pointers to its widgets are valid only as long
// as this object lives.
struct Parsed {
    std::unique_ptr<WidgetDesc> root;
    std::string error;
    std::vector<std::string> warnings;
};

Parsed parse(const std::string& rel) {
    Parsed p;
    const fs::path file = kAssets / rel;
    // Caught before reading, because readText would turn a missing file into an empty string and
    // the message would then speak of bad content.
    if (!fs::exists(file)) {
        p.error = rel + ": missing";
        return p;
    }
    // Warnings are kept for ParsesWithoutWarnings, the one test that looks at them, so the others
    // do not report the same warning again.
    p.root = engine::ui::parseLayoutDesc(readText(file), rel, p.error, &p.warnings);
    return p;
}

// Children in drawing order: by z-order, ties in file order.
std::vector<const WidgetDesc*> drawOrder(const WidgetDesc& w) {
    // Holds pointers into w.children, so the result must not outlive w or a change to its
    // children.
    std::vector<const WidgetDesc*> kids;
    for (const auto& c : w.children) kids.push_back(&c);
    // The sort has to be stable to keep ties in file order: z-orders 1, 0, 1 give the second
    // child, then the first, then the third.
    std::stable_sort(kids.begin(), kids.end(),
                     [](const WidgetDesc* a, const WidgetDesc* b) { return a->zOrder < b->zOrder; });
    return kids;
}

// The reader's lookup: depth first in drawing order, the root included.
const WidgetDesc* find(const WidgetDesc& w, const std::function<bool(const WidgetDesc&)>& match) {
    // The widget is tested before its children, so an outer widget shadows an inner one with the
    // same tag, and the root shadows them all.
    if (match(w)) return &w;
    // A whole branch is searched before the next sibling. A deep match under the first child
    // therefore wins over a direct match in the second.
    for (const WidgetDesc* c : drawOrder(w))
        if (const WidgetDesc* hit = find(*c, match)) return hit;
    return nullptr;
}

// Compares addresses, not tags, so a different widget that happens to share the tag does not
// count. Any depth will do, but a widget is not contained in itself.
bool contains(const WidgetDesc& ancestor, const WidgetDesc* w) {
    for (const auto& c : ancestor.children)
        if (&c == w || contains(c, w)) return true;
    return false;
}

// Stands in where the layout does not say whether a widget takes touches. Types not named here,
// such as Layout, ImageView, Text and LoadingBar, count as not taking them.
bool defaultTouch(WidgetType t) {
    return t == WT::Button || t == WT::CheckBox || t == WT::TextField || t == WT::ListView || t == WT::PageView;
}

// Visits a parent before its children, and the children in file order, not drawing order.
// GeneratedConstantsMatchTheFiles compares sequences and depends on this.
void eachWidget(const WidgetDesc& w, const std::function<void(const WidgetDesc&)>& fn) {
    fn(w);
    for (const auto& c : w.children) eachWidget(c, fn);
}

class LayoutFile : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutFile, ParsesWithoutWarnings) {
    const Parsed p = parse(GetParam().path);
    ASSERT_TRUE(p.root) << p.error;
    // One failure for each warning, so a single run shows them all.
    for (const auto& w : p.warnings) ADD_FAILURE() << w;
}

TEST_P(LayoutFile, HoldsTheWidgetsItsScreenLooksUp) {
    const LayoutCase& c = GetParam();
    Parsed p = parse(c.path);
    ASSERT_TRUE(p.root) << p.error;
    // Must happen before the lookups. The root is tested first, so once it has tag 1 a search for
    // 1 ends at the root even if a child carries the same tag. The tag the file gave the root can
    // then no longer match there.
    if (c.tagGivenByCode != -1) p.root->tag = c.tagGivenByCode;
    const WidgetDesc& root = *p.root;
    // Both lookups return the first match or null, as the screen's own search would, so a shadowed
    // widget is compared in the form the screen would get.
    auto byTag = [&](int tag) { return find(root, [tag](const WidgetDesc& w) { return w.tag == tag; }); };
    auto byName = [&](const std::string& n) { return find(root, [&n](const WidgetDesc& w) { return w.name == n; }); };
    for (const Want& want : c.wants) {
        const std::string what = want.name.empty() ? "tag " + std::to_string(want.tag) : "\"" + want.name + "\"";
        const WidgetDesc* w = want.name.empty() ? byTag(want.tag) : byName(want.name);
        // Ends this layout's test at the first missing widget, because the checks below
        // dereference the pointer.
        ASSERT_NE(w, nullptr) << what << " not found";
        EXPECT_EQ(w->type, want.type) << what << " at " << w->pointer << " is a " << engine::ui::widgetTypeName(w->type)
                                      << ", not a " << engine::ui::widgetTypeName(want.type);
        // The parent is found by the same first-match rule. If its tag is shadowed by another
        // widget, the containment check is made against that other one and fails unless the child
        // lies under it as well.
        const WidgetDesc* parent = want.parentTag != kAnyParent ? byTag(want.parentTag)
                                   : want.parentName.empty()    ? nullptr
                                                                : byName(want.parentName);
        if (want.parentTag != kAnyParent || !want.parentName.empty()) {
            ASSERT_NE(parent, nullptr) << "parent of " << what << " not found";
            EXPECT_TRUE(contains(*parent, w)) << what << " at " << w->pointer << " is not under " << parent->pointer;
        }
        // Only the widget's own flag is read. A child of a hidden panel still counts as shown if
        // its own flag says so.
        if (want.hidden != -1) {
            EXPECT_EQ(!w->visible, want.hidden == 1) << what << " visibility";
        }
        if (want.touch != -1) {
            // A setting written in the file wins; the default for the type fills in when there is
            // none. A Button without the setting therefore passes touchOn() and fails touchOff().
            EXPECT_EQ(w->touchEnabled.value_or(defaultTouch(w->type)), want.touch == 1) << what << " touch";
        }
        if (!want.text.empty()) {
            EXPECT_EQ(w->text, want.text) << what << " starting text";
        }
    }
}

TEST_P(LayoutFile, RootCoversWhatTheScreenNeeds) {
    const LayoutCase& c = GetParam();
    const Parsed p = parse(c.path);
    ASSERT_TRUE(p.root) << p.error;
    const WidgetDesc& root = *p.root;
    const bool touch = root.touchEnabled.value_or(defaultTouch(root.type));
    const engine::Size size = root.size.value_or(engine::Size());
    switch (c.root) {
        case Root::Modal:  // a dialog: full window, and nothing under it reacts
        case Root::Screen:
            // An image root is exempt from the size check. The touch check after it applies to
            // every type.
            if (root.type != WT::ImageView) {
                EXPECT_EQ(size, engine::Size(1280, 720)) << c.path;
            }
            // Screen passes either way; only a Modal root has to take touches itself.
            EXPECT_TRUE(touch || c.root == Root::Screen) << c.path << ": root lets touches through";
            break;
        case Root::Overlay:  // lies over the map, which must stay touchable beside it
            EXPECT_FALSE(touch) << c.path << ": root takes touches";
            // Half the window is 460800 square pixels and the comparison is strict, so a root of
            // 640 x 720 is already too large.
            EXPECT_LT(size.width * size.height, 1280.f * 720.f / 2) << c.path;
            break;
        case Root::Any:
            break;
    }
}

// Sprite frames of every atlas under assets.
std::set<std::string> frameNames() {
    std::set<std::string> names;
    // Walks the whole assets tree and does not ask which atlases the loading scene adds. A frame
    // found here is known to exist in some atlas description, no more.
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        if (e.path().extension() != ".plist") continue;
        pugi::xml_document doc;
        if (!doc.load_file(e.path().c_str())) continue;
        pugi::xml_node dict = doc.child("plist").child("dict");
        pugi::xml_node frames;
        bool isAtlas = false;
        // The members may come in any order, so both are gathered first and the format is judged
        // after the loop.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            const std::string key = k.text().get();
            pugi::xml_node value = k.next_sibling();
            if (key == "format") isAtlas = std::string(value.text().get()) == "verdalune-atlas";
            if (key == "frames") frames = value;
        }
        // Other kinds of .plist have a different format value or none, and their keys must not
        // pass for frame names.
        if (!isAtlas) continue;
        for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) names.insert(k.text().get());
    }
    return names;
}

TEST_P(LayoutFile, EveryPictureExists) {
    const LayoutCase& c = GetParam();
    const Parsed p = parse(c.path);
    ASSERT_TRUE(p.root) << p.error;
    // Static, so the tree is walked once and not again for each layout.
    static const std::set<std::string> frames = frameNames();
    eachWidget(*p.root, [&](const WidgetDesc& w) {
        // Covers the picture members of all widget types at once. Those a widget does not use are
        // empty and are skipped.
        for (const std::string* ref : {&w.image, &w.normal, &w.pressed, &w.disabled, &w.background,
                                       &w.backgroundSelected, &w.cross, &w.backgroundImage, &w.charMap}) {
            if (ref->empty()) continue;
            const bool isFile = fs::is_regular_file(kAssets / *ref);
            if (c.filesOnly) {
                // A sprite frame of that name does not help here, since this layout is on screen
                // before any atlas is loaded.
                EXPECT_TRUE(isFile) << w.pointer << ": " << *ref << " must be a picture file";
            } else {
                // The reference may be a path below the assets folder or the name of a frame;
                // either is enough.
                EXPECT_TRUE(isFile || frames.count(*ref)) << w.pointer << ": no frame or file " << *ref;
            }
        }
    });
}

// Test names must be unique, and several layouts are called NewUI_1, so the folder goes in front:
// "pictures/buyUI/NewUI_1.ExportJson" becomes "buyUI_NewUI_1". GoogleTest also wants only letters,
// digits and underscores, so any other character is turned into an underscore.
std::string caseName(const ::testing::TestParamInfo<LayoutCase>& info) {
    std::string n =
        fs::path(info.param.path).parent_path().filename().string() + "_" + fs::path(info.param.path).stem().string();
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// Runs each TEST_P above once for every row of the table, so a new row gets all the checks without
// further code.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutFile, ::testing::ValuesIn(cases()), caseName);

// A screen layout that no entry checks is either dead or unchecked; both need a look.
// Screens keep their layouts under pictures/ and dialog/ (other folders hold demos).
TEST(LayoutFiles, EveryScreenLayoutIsInTheTable) {
    std::set<std::string> listed;
    for (const auto& c : cases()) listed.insert(c.path);
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        if (e.path().extension() != ".ExportJson") continue;
        // The generic form has forward slashes on every platform, which is how the table writes
        // its paths.
        const std::string rel = fs::relative(e.path(), kAssets).generic_string();
        // rfind with position 0 can only match at the very start, so this asks whether the path
        // begins with the folder name.
        if (rel.rfind("pictures/", 0) != 0 && rel.rfind("dialog/", 0) != 0) continue;
        const std::string text = readText(e.path());
        // Searches the raw text, so files of other kinds need not be parsed and cannot raise parse
        // errors here.
        if (text.find("\"verdalune-layout\"") == std::string::npos) continue;  // an armature
        if (rel == "pictures/wordUI/wordUI_1.ExportJson") continue;            // the text table
        EXPECT_TRUE(listed.count(rel)) << rel << " is not checked by this test";
    }
}

// The barrier is what makes notices and boxes modal: invisible, window-sized, swallowing.
TEST(LayoutFiles, BarrierIsAnInvisibleFullWindowPanelThatTakesTouches) {
    const Parsed p = parse("pictures/barrierUI/NewUI_1.ExportJson");
    ASSERT_TRUE(p.root) << p.error;
    const WidgetDesc& r = *p.root;
    EXPECT_EQ(r.type, WT::Layout);
    EXPECT_EQ(r.size.value_or(engine::Size()), engine::Size(1280, 720));
    // A Layout takes no touches by default, so the file has to switch this on explicitly.
    EXPECT_TRUE(r.touchEnabled.value_or(false));
    // The visible flag stays on. The barrier goes unseen because it has nothing to draw: no
    // picture, no opaque colour and no children.
    EXPECT_TRUE(r.visible);
    EXPECT_TRUE(r.backgroundImage.empty());
    // Either no colour at all or a colour with opacity 0 is accepted.
    EXPECT_TRUE(!r.backgroundColor || r.backgroundOpacity == 0) << "the barrier must not be seen";
    EXPECT_TRUE(r.children.empty());
}

// The generated constants the screens use hold the file's tags and names: every widget
// with a tag or a name, in file order. A layout edited without rerunning the generator
// fails here, and every checked layout has its header.
TEST(LayoutFiles, GeneratedConstantsMatchTheFiles) {
    std::set<std::string> withHeader;
    // The first loop takes every generated header to its layout file; the last one takes every
    // checked layout back to a header. Together they catch a stale header as well as one that was
    // never generated.
    for (const layout::File& f : layout::kAll) {
        withHeader.insert(f.path);
        const Parsed p = parse(f.path);
        ASSERT_TRUE(p.root) << p.error;
        // Kept as lists and not as sets, so a changed order or a repeated tag is a difference too.
        std::vector<std::pair<int, std::string>> inFile, inHeader;
        eachWidget(*p.root, [&](const WidgetDesc& w) {
            // Must select the same widgets as the generated list: those with neither a tag nor a
            // name are in neither.
            if (w.tag >= 0 || !w.name.empty()) inFile.emplace_back(w.tag, w.name);
        });
        // widgets is indexed up to f.count, so a count that does not fit the file's widgets also
        // shows up as a difference between the lists.
        for (size_t i = 0; i < f.count; ++i) inHeader.emplace_back(f.widgets[i].tag, f.widgets[i].name);
        EXPECT_EQ(inHeader, inFile) << f.path << ": rerun tools/layouts/build.py";
    }
    for (const auto& c : cases()) EXPECT_TRUE(withHeader.count(c.path)) << c.path << " has no header";
}

}  // namespace
