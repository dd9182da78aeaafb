#pragma once
// Finding nodes by paths of tags or names ("11/4/12", "root/okButton") and
// printing trees, for scripts and tests.
#include <string>

namespace engine {

class Node;

class NodePath {
public:
    // Each segment is looked up among the descendants of the node found so
    // far, nearest first (breadth-first, children in drawing order); a number
    // matches a tag or a name, anything else a name. Null when not found, with
    // the reason in `error`.
    static Node* find(Node* root, const std::string& path, std::string* error = nullptr);
    // One line per node: indentation, type, tag, name, visibility, world rectangle.
    static std::string dump(const Node* root);
    // Readable type name of a node ("engine::Sprite", "CLandLayer").
    static std::string typeName(const Node* node);
};

}  // namespace engine
