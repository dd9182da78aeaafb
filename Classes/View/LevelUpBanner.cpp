/*
 * Builds a short-lived card that names a new level and what it opens. show() drops the card still
 * up, has create() lay out the picture and its two labels, then hands the new node to the UI layer
 * with one action chain that also removes it. The text comes from opensLine(), which turns the
 * model's list for the level into one sentence.
 */
#include "View/LevelUpBanner.h"

#include <string>

#include "Model/CLevelOpens.h"
#include "UtilTools/MusicManager.h"
#include "View/GameManager.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseBackOut.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

const Color3B kInk(107, 43, 31);
const Color3B kGreen(58, 112, 40);

// At most three seed names are written: four seeds A to D give "新种子：A、B、C等". The wide space goes
// in only when something already stands before it, so a level with plots alone starts straight
// with its text.
std::string opensLine(const CLevelOpens& o) {
    if (o.empty()) return "继续种茶，下一级会有新收获";
    std::string line;
    if (!o.seeds.empty()) {
        line = "新种子：";
        for (size_t i = 0; i < o.seeds.size() && i < 3; ++i) line += (i ? "、" : "") + o.seeds[i];
        if (o.seeds.size() > 3) line += "等";
    }
    if (o.plots > 0) line += std::string(line.empty() ? "" : "　") + "可开垦新土地";
    if (o.upgrades > 0) line += std::string(line.empty() ? "" : "　") + "可升级土地";
    return line;
}

}  // namespace

CLevelUpBanner* CLevelUpBanner::create(int level) {
    auto* banner = new CLevelUpBanner();
    if (banner->init() && banner->__init(level)) return autoreleased(banner);
    banner->release();
    return nullptr;
}

bool CLevelUpBanner::__init(int level) {
    m_level = level;
    Sprite* card = Sprite::create(kPicture);
    if (!card) return false;
    const Size size = card->getContentSize();
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    card->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(card);

    Label* title = Label::create("Lv." + std::to_string(level), "", 56);
    title->setColor(kInk);
    title->setPosition(Vec2(size.width / 2, size.height * 0.50f));
    addChild(title, 1, 1);

    Label* opens =
        Label::create(opensLine(CLevelOpens::at(level)), "", 24, Size(size.width - 60, 0), TextHAlignment::Center);
    opens->setColor(kGreen);
    opens->setPosition(Vec2(size.width / 2, size.height * 0.20f));
    addChild(opens, 1, 2);
    return true;
}

CLevelUpBanner* CLevelUpBanner::show(int level) {
    Layer* ui = CGameManager::getInstance()->getUILayer();
    if (!ui) return nullptr;
    if (Node* old = ui->getChildByTag(kTag)) old->removeFromParent();
    CLevelUpBanner* banner = create(level);
    if (!banner) return nullptr;
    const Size win = Director::getInstance()->getWinSize();
    banner->setPosition(Vec2(win.width / 2, win.height * 0.62f));
    banner->setScale(0.2f);
    ui->addChild(banner, kZOrder, kTag);
    banner->runAction(Sequence::create({EaseBackOut::create(ScaleTo::create(0.35f, 1.0f)), DelayTime::create(2.6f),
                                        FadeOut::create(0.6f), RemoveSelf::create()}));
    MusicManager::playEffect(kSound);
    return banner;
}
