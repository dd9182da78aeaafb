#pragma once
// A node that fills the design area; its position names its bottom-left corner.
#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
