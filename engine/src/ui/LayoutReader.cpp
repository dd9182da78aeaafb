/*
 * Builds a tree of widgets from a JSON layout. load reads the file, loadFromString parses it into
 * a WidgetDesc tree and build walks that tree, with makeWidget creating each widget and setting
 * what is special to its type. Failures of load and loadFromString return null, are logged, and
 * leave their message in t_lastError. The two find functions at the end search a finished node
 * tree by tag or name.
 */
#include "engine/ui/LayoutReader.h"

#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace engine::ui {

namespace {

// One message per thread, so loads on different threads do not overwrite each other's. Read it
// only after a null result.
thread_local std::string t_lastError;

// A colour wins over an image when both are given. Clipping is touched only if the description
// sets it, which leaves the widget's own default otherwise.
void applyBackground(Layout* l, const WidgetDesc& d) {
    if (d.backgroundColor)
        l->setBackgroundColor(*d.backgroundColor, d.backgroundOpacity);
    else if (!d.backgroundImage.empty())
        l->setBackgroundImage(d.backgroundImage);
    if (d.clipping) l->setClippingEnabled(*d.clipping);
}

// Sets only what depends on the type; build applies the common properties afterwards. Null means
// that the widget could not be created.
Widget* makeWidget(const WidgetDesc& d) {
    switch (d.type) {
        case WidgetType::Layout: {
            Layout* l = Layout::create();
            if (l) applyBackground(l, d);
            return l;
        }
        case WidgetType::ImageView: {
            ImageView* v = ImageView::create();
            if (v) v->loadTexture(d.image);
            return v;
        }
        case WidgetType::Button: {
            Button* b = Button::create();
            if (!b) return nullptr;
            // Pictures come before the title: once a normal picture is there, it decides the size
            // and the title setters no longer change it.
            b->loadTextures(d.normal, d.pressed, d.disabled);
            b->setTitleFontName(d.titleFont);
            b->setTitleFontSize(d.titleSize);
            b->setTitleColor(d.titleColor);
            b->setTitleText(d.title);
            return b;
        }
        case WidgetType::Text: {
            Text* t = Text::create(d.text, d.font, d.fontSize);
            if (!t) return nullptr;
            // Without an area, an explicit size is the text's box.
            if (d.area || d.size) t->setTextAreaSize(d.area ? *d.area : *d.size);
            t->setTextHorizontalAlignment(d.hAlign);
            t->setTextVerticalAlignment(d.vAlign);
            return t;
        }
        case WidgetType::TextAtlas: {
            TextAtlas* t = TextAtlas::create();
            // Without a character map there is nothing to cut the digits from, so the widget stays
            // empty and the text is not used.
            if (t && !d.charMap.empty()) t->setProperty(d.text, d.charMap, d.itemWidth, d.itemHeight, d.startChar);
            return t;
        }
        case WidgetType::TextField: {
            TextField* f = TextField::create(d.placeholder, d.font, d.fontSize);
            if (!f) return nullptr;
            // Set before the text, so the limit is already in place when the text arrives.
            f->setMaxLength(d.maxLength);
            f->setString(d.text);
            return f;
        }
        case WidgetType::CheckBox: {
            CheckBox* c = CheckBox::create();
            if (!c) return nullptr;
            c->loadTextures(d.background, d.backgroundSelected, d.cross);
            c->setSelected(d.selected);
            return c;
        }
        case WidgetType::LoadingBar: {
            LoadingBar* b = LoadingBar::create();
            if (!b) return nullptr;
            b->loadTexture(d.image);
            // Any direction other than Right becomes LEFT; the list's direction below likewise
            // falls back to VERTICAL.
            b->setDirection(d.barDirection == LoadingBarDirection::Right ? LoadingBar::Direction::RIGHT
                                                                         : LoadingBar::Direction::LEFT);
            b->setPercent(d.percent);
            return b;
        }
        case WidgetType::ListView: {
            ListView* l = ListView::create();
            if (!l) return nullptr;
            applyBackground(l, d);
            l->setDirection(d.direction == ScrollDirection::Horizontal ? ListView::Direction::HORIZONTAL
                                                                       : ListView::Direction::VERTICAL);
            l->setItemsMargin(d.itemMargin);
            // When no gravity is given, the list keeps its own default.
            if (d.gravity) l->setGravity(static_cast<ListView::Gravity>(*d.gravity));
            l->setBounceEnabled(d.bounce);
            l->setInertiaScrollEnabled(d.inertia);
            return l;
        }
        case WidgetType::PageView: {
            PageView* p = PageView::create();
            if (p) applyBackground(p, d);
            return p;
        }
    }
    // Every case above returns, so only a type value without a case gets here.
    return nullptr;
}

}  // namespace

Widget* LayoutReader::build(const WidgetDesc& d) {
    Widget* w = makeWidget(d);
    if (!w) return nullptr;
    w->setName(d.name);
    w->setTag(d.tag);
    if (d.anchor) w->setAnchorPoint(*d.anchor);
    // Comes after makeWidget, so an explicit size follows the one a widget took from its pictures.
    // Text is left out because makeWidget already used the size as its text box, unless an area
    // was given.
    if (d.size && d.type != WidgetType::Text) w->setContentSize(*d.size);
    w->setPosition(d.position);
    w->setScale(d.scale.x, d.scale.y);
    w->setRotation(d.rotation);
    w->setVisible(d.visible);
    w->setOpacity(d.opacity);
    w->setColor(d.color);
    w->setLocalZOrder(d.zOrder);
    // Left alone when not given, because types differ in their default: a Button, for one, turns
    // touch on in its init.
    if (d.touchEnabled) w->setTouchEnabled(*d.touchEnabled);
    w->setEnabled(d.enabled);

    // The casts hold because makeWidget chose the class from the same d.type.
    auto* list = d.type == WidgetType::ListView ? static_cast<ListView*>(w) : nullptr;
    auto* pages = d.type == WidgetType::PageView ? static_cast<PageView*>(w) : nullptr;
    for (const WidgetDesc& cd : d.children) {
        Widget* c = build(cd);
        // A child that cannot be created is left out together with everything below it, while its
        // siblings are still built. Only a failing root makes the whole load fail.
        if (!c) continue;
        // Lists and pages take children through their own methods, in the order of the
        // description. Only addChild is given the child's z-order.
        if (list)
            list->pushBackCustomItem(c);
        else if (pages)
            pages->addPage(c);
        else
            w->addChild(c, cd.zOrder);
    }
    return w;
}

Widget* LayoutReader::loadFromString(const std::string& json, const std::string& sourceName) {
    std::vector<std::string> warnings;
    auto desc = parseLayoutDesc(json, sourceName, t_lastError, &warnings);
    // Logged before the result is tested, so warnings also appear when parsing fails.
    for (const auto& w : warnings) Log::warning("%s", w.c_str());
    if (!desc) {
        Log::error("%s", t_lastError.c_str());
        return nullptr;
    }
    Widget* root = build(*desc);
    if (!root) {
        t_lastError = sourceName + ": " + desc->pointer + ": the widget could not be created";
        Log::error("%s", t_lastError.c_str());
    }
    return root;
}

Widget* LayoutReader::load(const std::string& path) {
    std::string json;
    if (!FileUtils::getInstance()->readFile(path, json)) {
        t_lastError = path + ": cannot read the layout file (not found in the asset folders)";
        Log::error("%s", t_lastError.c_str());
        return nullptr;
    }
    // The path doubles as the source name that messages refer to.
    return loadFromString(json, path);
}

const std::string& LayoutReader::lastError() { return t_lastError; }

namespace {
// Visits a node before its children, and the children in their order, with a stack instead of
// recursion. For a root A with children B and C, where B has a child D, the order is A, B, D, C.
// The root itself can match, and nodes that are not widgets are passed over but their children are
// still searched.
template <class Match>
Widget* findDepthFirst(Node* root, Match match) {
    if (!root) return nullptr;
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* w = dynamic_cast<Widget*>(n); w && match(w)) return w;
        const auto& kids = n->getChildren();
        // Pushed in reverse so that the first child is on top and gets visited next.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}
}  // namespace

// If several widgets share the tag, the first in the order above is returned; null means none has
// it.
Widget* findWidgetByTag(Node* root, int tag) {
    return findDepthFirst(root, [tag](Widget* w) { return w->getTag() == tag; });
}

Widget* findWidgetByName(Node* root, const std::string& name) {
    return findDepthFirst(root, [&name](Widget* w) { return w->getName() == name; });
}

}  // namespace engine::ui
