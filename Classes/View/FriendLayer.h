#pragma once
// The friends strip that slides up from the bottom edge: 30 fixed entries in
// a sideways list, taking the touches so none reach the map below.
#include "engine/Layer.h"

namespace engine::ui {
class ListView;
}

class CFriendLayer : public engine::Layer {
public:
    static constexpr int kFriends = 30;
    static CFriendLayer* create();
    bool init() override;

    virtual double getHeight() const { return m_height; }
    virtual void setHeight(double height) { m_height = height; }
    engine::ui::ListView* getList() const { return m_pList; }

private:
    CFriendLayer() = default;
    bool __initResources();

    double m_height = 0;
    engine::ui::ListView* m_pList = nullptr;
};
