/*
 * Lists what becomes available at exactly one player level by scanning the shop and land
 * catalogues once each. Whatever opened at a lower level is not included.
 */
#include "Model/CLevelOpens.h"

#include "Data/CDataRW.h"

CLevelOpens CLevelOpens::at(int level) {
    CLevelOpens opens;
    ItemMap store;
    CDataRW::readStoreDataToMap(store);
    for (const auto& [key, holder] : store) {
        const storemessage s = holder->getStoremessage();
        if (s.level == level && !s.name.empty()) opens.seeds.push_back(s.name);
    }
    ItemMap land;
    CDataRW::readUpdateLandDataToMap(land);
    for (const auto& [key, holder] : land) {
        const updateLandData u = holder->getUpdateLandData();
        // The first plots are open from the start; level 1 opens nothing new.
        if (level > 1 && u.landLevelLimit == level) ++opens.plots;
        // The three limits are tested separately, so a row adds one for each that equals the
        // level.
        if (u.RLandLevelLimit == level) ++opens.upgrades;
        if (u.BLandLevelLimit == level) ++opens.upgrades;
        if (u.GLandLevelLimit == level) ++opens.upgrades;
    }
    return opens;
}
