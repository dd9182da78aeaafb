#pragma once
// Shared shape of the game's factories: allocate, initialise, hand back
// autoreleased, or destroy and give null.
#include "engine/Ref.h"
#include "engine/Scene.h"

// Releasing the creator's reference destroys a failed object, so classes with
// protected destructors can use it too.
template <class T>
T* initOrDelete(T* object) {
    if (object->init()) return engine::autoreleased(object);
    object->release();
    return nullptr;
}

// A new scene holding `layer`, or null when either is missing.
inline engine::Scene* sceneWith(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}
