#pragma once
// The level-up moment: a card over the map with the new level and what it
// opens, a fanfare, then it fades by itself. It takes no touches, so play goes on.
#include "engine/Node.h"

class CLevelUpBanner : public engine::Node {
public:
    static constexpr int kZOrder = 18;  // over the player panel, under dialogs and notices
    static constexpr int kTag = 3300;
    static constexpr const char* kPicture = "pictures/ui/banner_levelup.png";
    static constexpr const char* kSound = "music/20.ogg";

    static CLevelUpBanner* create(int level);
    // Shows the banner on the registry's UI layer, replacing one still showing.
    static CLevelUpBanner* show(int level);

    int getLevel() const { return m_level; }

private:
    CLevelUpBanner() = default;
    bool __init(int level);
    int m_level = 0;
};
