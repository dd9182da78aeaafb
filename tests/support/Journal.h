#pragma once
// A node (or scene, or layer) that writes its life-cycle calls into a shared
// list as "NAME.enter", "NAME.didFinish", "NAME.exitStart", "NAME.exit",
// "NAME.cleanup", in the order they happen.
#include <string>
#include <vector>

#include "engine/Ref.h"

template <class Base>
class Journal : public Base {
public:
    static Journal* create(const std::string& name, std::vector<std::string>* log) {
        auto* n = new Journal();
        n->init();
        n->setName(name);
        n->log_ = log;
        return engine::autoreleased(n);
    }
    void onEnter() override {
        note(".enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note(".didFinish");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note(".exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note(".exit");
        Base::onExit();
    }
    void cleanup() override {
        note(".cleanup");
        Base::cleanup();
    }

private:
    void note(const char* what) { log_->push_back(this->getName() + what); }
    std::vector<std::string>* log_ = nullptr;
};
