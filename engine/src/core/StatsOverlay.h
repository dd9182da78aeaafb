#pragma once
// The frame statistics drawn over the running scene (F3): the last few
// seconds' frame times and draw calls on a dark box in the top-left corner.
#include "engine/FrameStats.h"
#include "engine/Node.h"

namespace engine {

class Label;
class LayerColor;

class StatsOverlay final : public Node {
public:
    static StatsOverlay* create();
    void show(const FrameStats& stats);

private:
    bool init() override;
    Label* text_ = nullptr;
    LayerColor* box_ = nullptr;
};

}  // namespace engine
