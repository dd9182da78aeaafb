/*
 * Finds nodes by slash-separated paths and prints a node tree as indented text. A path segment is
 * looked up among all descendants of the node found before it, not just its direct children, so a
 * path may leave out levels in between. The dump shows the tags and names that such paths can use,
 * along with type, box, visibility and on-screen text.
 */
#include "engine/NodePath.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <typeinfo>

#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace engine {

namespace {

bool isInteger(const std::string& s) {
    // Ten characters at most, sign included, so the value fits a 64-bit long. Longer digit
    // strings, and a lone "-", can match by name only.
    if (s.empty() || s.size() > 10) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool matches(const Node* n, const std::string& segment, bool numeric, long tag) {
    // A numeric segment matches either way: "7" finds a node tagged 7 or one named "7".
    return (numeric && n->getTag() == tag) || n->getName() == segment;
}

Node* findBelow(Node* from, const std::string& segment) {
    bool numeric = isInteger(segment);
    long tag = numeric ? std::strtol(segment.c_str(), nullptr, 10) : 0;
    // Breadth first, so the shallowest match wins, and child order decides within a level. The
    // queue starts with the children, so the starting node itself is never a match.
    std::deque<Node*> queue(from->getChildren().begin(), from->getChildren().end());
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        if (matches(n, segment, numeric, tag)) return n;
        queue.insert(queue.end(), n->getChildren().begin(), n->getChildren().end());
    }
    return nullptr;
}

// One line per node: a text's line breaks and quotes are escaped.
std::string quoted(const std::string& text) {
    // Backslashes are escaped as well, so an escaped line break can be told from a real backslash
    // followed by n.
    std::string q = "\"";
    for (char c : text) {
        if (c == '\n')
            q += "\\n";
        else if (c == '"' || c == '\\')
            q += std::string("\\") + c;
        else
            q += c;
    }
    return q + "\"";
}

// What a player reads on the node, so a script or a bug report can quote the screen.
const std::string* textOf(const Node* n) {
    // The pointer refers to the node's own string, so it must be used before the node changes or
    // goes away.
    if (auto* t = dynamic_cast<const ui::Text*>(n)) return &t->getString();
    if (auto* t = dynamic_cast<const ui::TextAtlas*>(n)) return &t->getString();
    if (auto* t = dynamic_cast<const Label*>(n)) return &t->getString();
    if (auto* t = dynamic_cast<const LabelAtlas*>(n)) return &t->getString();
    return nullptr;
}

void dumpNode(const Node* n, int depth, std::string& out) {
    Rect r = n->getWorldBoundingBox();
    char rect[128];
    std::snprintf(rect, sizeof rect, "(%g,%g %gx%g)", r.minX(), r.minY(), r.size.width, r.size.height);
    out.append(size_t(depth) * 2, ' ');
    out += NodePath::typeName(n);
    if (n->getTag() != Node::kInvalidTag) out += " tag=" + std::to_string(n->getTag());
    if (!n->getName().empty()) out += " name=\"" + n->getName() + "\"";
    out += n->isVisible() ? " visible " : " hidden ";
    out += rect;
    if (const std::string* text = textOf(n)) out += " text=" + quoted(*text);
    if (auto* button = dynamic_cast<const ui::Button*>(n)) {
        if (!button->getTitleText().empty()) out += " title=" + quoted(button->getTitleText());
        // Reported as enabled only when both flags are set, since either one alone can turn the
        // button off.
        out += button->isEnabled() && button->isTouchEnabled() ? " enabled" : " disabled";
    }
    out += '\n';
    for (const Node* c : n->getChildren()) dumpNode(c, depth + 1, out);
}

}  // namespace

Node* NodePath::find(Node* root, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> Node* {
        if (error) *error = why;
        return nullptr;
    };
    if (!root) return fail("no running scene");
    if (path.empty()) return fail("empty node path");
    Node* node = root;
    std::string walked;
    size_t i = 0;
    // The <= makes a trailing slash yield an empty segment, so "a/" is an error rather than the
    // same as "a".
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string segment = path.substr(i, j - i);
        if (segment.empty()) return fail("empty segment in node path '" + path + "'");
        // Each step commits to the first match and never backtracks: if that "a" has no "b" below
        // it, another "a" that does is not tried.
        Node* next = findBelow(node, segment);
        if (!next)
            return fail("no node '" + segment + "'" +
                        (walked.empty() ? " in the running scene" : " under '" + walked + "'"));
        node = next;
        // Kept for the error text, which names the part that did resolve: "no node 'c' under
        // 'a/b'".
        walked += (walked.empty() ? "" : "/") + segment;
        i = j + 1;
    }
    return node;
}

std::string NodePath::dump(const Node* root) {
    std::string out;
    if (root) dumpNode(root, 0, out);
    return out;
}

std::string NodePath::typeName(const Node* node) {
    if (!node) return "null";
    // Node is polymorphic, so typeid on the dereferenced pointer gives the object's actual class,
    // not Node.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle returns malloc memory, hence free as the deleter. The result is copied into
    // the returned string before that happens.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

}  // namespace engine
