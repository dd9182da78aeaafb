#include "View/SceneLinks.h"

#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/ShopScene.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TransitionSlideInB.h"
#include "engine/TransitionSlideInT.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.3f;

void popPlaceholder() {
    MusicManager::playEffect(MusicManager::kClick);
    Director::getInstance()->popScene();
}

// A scene for a screen that is not open yet: the word saying so and a way back
// (the back button or the back key).
Scene* placeholderScene(const char* name) {
    Scene* scene = Scene::create();
    scene->setName(name);
    scene->addChild(LayerColor::create(Color4B{246, 236, 211, 255}));

    ui::Text* text = ui::Text::create(ChineseWord::getInstance()->getWord69(), "", 34);
    text->setTextColor(Color3B{107, 43, 31});
    text->setPosition(Vec2(640, 380));
    scene->addChild(text, 1, 1);

    ui::Button* back = ui::Button::create("pictures/ui/btn_back.png", "pictures/ui/btn_back_p.png",
                                          "pictures/ui/btn_back_d.png");
    back->setName("back");
    back->setPosition(Vec2(640, 220));
    back->addTouchEventListener([](Ref*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::ENDED) popPlaceholder();
    });
    scene->addChild(back, 1, 2);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode key, Event*) {
        if (key == KeyCode::Back) popPlaceholder();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    return scene;
}

}  // namespace

namespace scenelinks {

void pushShopScene(int) {
    Scene* shop = CShopScene::createScene();
    if (!shop) {
        Log::error("%s : %s", "scenelinks::pushShopScene", "the shop could not be built");
        return;
    }
    Director::getInstance()->pushScene(TransitionSlideInT::create(kSlideSeconds, shop));
}

void pushStoreScene() {
    Director::getInstance()->pushScene(TransitionSlideInB::create(kSlideSeconds, placeholderScene("warehouse")));
}

Node* createScreenLayer(ScreenLayer) { return nullptr; }

CFriendLayer* createFriendLayer() { return nullptr; }
Node* friendLayerNode(CFriendLayer*) { return nullptr; }
float friendLayerHeight(CFriendLayer*) { return 0; }

}  // namespace scenelinks
