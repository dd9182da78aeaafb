#pragma once
// Pushes of the scenes that sit over the main scene. The map, the panels and
// the player panel reach the trade screens only through these, so the screens
// can be built and tested apart.
namespace scenelinks {

// The shop, opened on one of its tabs (0 seeds, 1 fertilizers, 2 tools, 3 others),
// slid in from the map over 0.3 s.
void pushShopScene(int tab = 0);
// The warehouse (plants and seeds), slid in over 0.3 s.
void pushStoreScene();

}  // namespace scenelinks
