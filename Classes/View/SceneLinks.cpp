/*
 * Builds the shop and warehouse scenes and pushes them with a slide, and creates the layers the
 * main scene shows over the map. Callers get plain nodes or an opaque friend-layer pointer, so
 * they need none of the screens' own headers.
 */
#include "View/SceneLinks.h"

#include "View/ActivityLayer.h"
#include "View/DayExamLayer.h"
#include "View/FriendLayer.h"
#include "View/ShopScene.h"
#include "View/StoreScene.h"
#include "View/TeaKnowledgeLayer.h"
#include "View/TeaTestLayer.h"
#include "View/VIPLayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TransitionSlideInB.h"
#include "engine/TransitionSlideInT.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.3f;

}  // namespace

namespace scenelinks {

void pushShopScene(int) {
    Scene* shop = CShopScene::createScene();
    // When the build fails the error is logged and nothing is pushed, so the current scene stays.
    if (!shop) {
        Log::error("%s : %s", "scenelinks::pushShopScene", "the shop could not be built");
        return;
    }
    Director::getInstance()->pushScene(TransitionSlideInT::create(kSlideSeconds, shop));
}

void pushStoreScene() {
    Scene* store = CStoreScene::createScene();
    if (!store) {
        Log::error("%s : %s", "scenelinks::pushStoreScene", "the warehouse could not be built");
        return;
    }
    Director::getInstance()->pushScene(TransitionSlideInB::create(kSlideSeconds, store));
}

Node* createScreenLayer(ScreenLayer which) {
    switch (which) {
        case ScreenLayer::TeaKnowledge:
            return CTeaKnowledgeLayer::create();
        case ScreenLayer::TeaTest:
            return CTeaTestLayer::create();
        case ScreenLayer::DayExam:
            return CDayExamLayer::create();
        case ScreenLayer::Activity:
            return CActivityLayer::create();
        case ScreenLayer::VIP:
            return CVIPLayer::create();
        // Laborary has no case of its own and ends here, so the caller must be ready for null.
        default:
            return nullptr;
    }
}

CFriendLayer* createFriendLayer() { return CFriendLayer::create(); }
// The conversion to Node needs the full class, which the header only declares.
Node* friendLayerNode(CFriendLayer* layer) { return layer; }
// Null counts as height 0.
float friendLayerHeight(CFriendLayer* layer) { return layer ? static_cast<float>(layer->getHeight()) : 0; }

}  // namespace scenelinks
