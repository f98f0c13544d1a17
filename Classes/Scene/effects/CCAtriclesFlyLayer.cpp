/*
 * Gives each icon a single action sequence that waits, then moves, shrinks and fades it together,
 * and at last removes it. addArticlesItem asks isShow whether the id may fly and destinationOf
 * where to. The layer keeps no list of its own: the number of its children tells how many icons
 * are in flight, and from that come the delay and the depth of the next.
 */
#include "Scene/effects/CCAtriclesFlyLayer.h"

#include "ControlExt/items/CCArticleWithCount.h"
#include "Scene/SceneMain.h"
#include "Scene/hud/CCSystoleMenu.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/gm_articles/GameArticles.h"

namespace act = engine::act;
using engine::Vec2;

namespace {

// Experience and other points, which no bag holds.
constexpr std::pair<int, int> kGroundedIds[] = {
    {10050001, 10050001}, {10060001, 10060001}, {10200001, 10200005}, {10200099, 10200099}, {10300001, 10300003}};
constexpr int kFirstFarmClass = 24;
constexpr int kLastFarmClass = 26;
constexpr float kFlightSeconds = 0.8f;
constexpr int kTopZ = 400;

Vec2 destinationOf(int articleId)
{
    const float width = engine::winSize().width;
    const SceneMain* scene = GameComm::getMainLayer();
    const CCSystoleMenu* menu = scene ? scene->getMenu() : nullptr;
    // With the menu folded, articles of every class go to the same point near the right edge.
    if (menu && menu->isFolded())
        return {width - 30, 40};

    // Classes 24 to 26 lead to the home button and the rest to the bag. If there is no menu or no
    // such button, a fixed point 180 from the right edge serves instead.
    const bool ofFarm = article::classOf(articleId) >= kFirstFarmClass && article::classOf(articleId) <= kLastFarmClass;
    const engine::Node* button =
        menu ? menu->findMenuItemByIndex(ofFarm ? menuButton::kHome : menuButton::kBag) : nullptr;
    return button ? button->position() : Vec2{width - 180, 40};
}

} // namespace

bool CCAtriclesFlyLayer::isShow(int articleId)
{
    // Both ends of a range belong to it: 10200005 stays grounded, 10200006 flies.
    return std::ranges::none_of(kGroundedIds,
                                [=](auto ids) { return articleId >= ids.first && articleId <= ids.second; });
}

bool CCAtriclesFlyLayer::addArticlesItem(const GameArticles& article)
{
    auto* icon = isShow(article.getArticlesID()) ? engine::Sprite::create(articlePicture(article)) : nullptr;
    if (!icon)
        return false;

    // Counted before the new icon joins. The first starts at once at depth 400; a third waits 0.2
    // seconds and lies at 398, beneath the earlier two.
    const int flying = childCount();
    icon->setPosition(engine::winSize().center());
    icon->runAction(act::sequence({act::delay(0.1f * flying),
                                   act::spawn({act::moveTo(kFlightSeconds, destinationOf(article.getArticlesID())),
                                               act::scaleTo(kFlightSeconds, 0.2f), act::fadeTo(kFlightSeconds, 127)}),
                                   act::call(&ItemEffectFinish)}));
    addChild(icon, kTopZ - flying);
    return true;
}
