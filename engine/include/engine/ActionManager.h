/*
 * Holds the running actions grouped by target node: a vector owns the per-node entries and keeps
 * their order, while a map refers to the same entries by node, so both have to change together.
 */
#pragma once
// Runs the actions of every node. A node is retained while it has actions.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    // Constructor and destructor are defined out of line because Entry is incomplete here, and
    // unique_ptr needs the full type to delete one.
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry;
    Entry* find(const Node* target) const;
    void compact();
    void removeByTag(int tag, Node* target, bool all);

    std::vector<std::unique_ptr<Entry>> entries_;  // in order of first action
    // Non-owning pointers: they survive growth of entries_, since each Entry has its own
    // allocation, but dangle once it is destroyed.
    std::unordered_map<const Node*, Entry*> index_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
