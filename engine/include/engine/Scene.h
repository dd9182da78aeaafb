#pragma once
// The root of a displayed tree; fills the design area.
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
