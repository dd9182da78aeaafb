#pragma once
// What a player level opens: the shop's seeds of that level and the plots that
// can be opened or upgraded from it. Read from the catalogues, for the level-up
// moment and anything else that tells the player what to aim for.
#include <string>
#include <vector>

struct CLevelOpens {
    std::vector<std::string> seeds;  // names, in catalogue order
    int plots = 0;                   // plots that can be opened from this level
    int upgrades = 0;                // plots that can be upgraded to a better land from this level

    bool empty() const { return seeds.empty() && plots == 0 && upgrades == 0; }
    static CLevelOpens at(int level);
};
