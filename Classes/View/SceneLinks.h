#pragma once
// Pushes of the scenes that sit over the main scene, and the screen layers the
// main scene opens. The map, the panels and the player panel reach those
// screens only through these, so each screen can be built and tested apart.
namespace engine {
class Node;
}
class CFriendLayer;

namespace scenelinks {

// The shop, slid in from the top over 0.3 s; it always opens on its seed tab
// (the argument is kept for the callers).
void pushShopScene(int tab = 0);
// The warehouse (plants and seeds), slid in from the bottom over 0.3 s.
void pushStoreScene();

// Screens the main scene opens as layers over the map.
enum class ScreenLayer { TeaKnowledge, TeaTest, Laborary, Activity, DayExam, VIP };
// A new layer for the screen (autoreleased), or null while that screen is not
// part of the game yet; the main scene then tells the player it is coming.
engine::Node* createScreenLayer(ScreenLayer which);
// The friends strip (autoreleased), or null while it is not part of the game;
// its node, and the height it slides up by.
CFriendLayer* createFriendLayer();
engine::Node* friendLayerNode(CFriendLayer* layer);
float friendLayerHeight(CFriendLayer* layer);

}  // namespace scenelinks
