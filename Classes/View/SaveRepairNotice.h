#pragma once
// Tells the player, once, about save files and preferences that were found
// broken at start, moved aside and replaced.
#include <string>
#include <vector>

#include "Data/CDataRW.h"

// The sentence shown for these repairs; empty when there are none.
std::string saveRepairText(const std::vector<CDataRW::Repair>& saves, const std::string& prefsMovedTo,
                           bool prefsFromPrevious);

namespace engine {
class Node;
}
// Takes the pending repairs of the store and the preferences and shows them as
// a timed notice on `parent` (which need not be on stage yet).
void showSaveRepairNotice(engine::Node* parent);
