/*
 * Shows a title's picture and lays a looping skeleton over it for the ids in a small table. The
 * skeleton child lives only while the title is on stage or waiting to enter: onExit drops it and
 * onEnter builds it anew, with the data shared between titles.
 */
#include "ControlExt/CCTitleSprWithSpine.h"

#include "gamebase/GamePlayer.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAtlas.h"
#include "skeleton/SkeletonData.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

struct AnimatedTitle {
    int titleId;
    std::string_view animation;
    engine::Vec2 offset;
};
constexpr AnimatedTitle kAnimatedTitles[] = {
    {6, "duzhan", {-1, -5}}, {20, "wanren", {0, -8}}, {21, "baise", {}},
    {22, "baise", {}},       {28, "yinyue", {}},      {30, "jinkezhuangyuan", {}},
};

} // namespace

CCTitleSprWithSpine* CCTitleSprWithSpine::create(int titleId)
{
    auto* title = engine::make<CCTitleSprWithSpine>();
    return title->initSelf(titleId) ? title : nullptr;
}

std::shared_ptr<const engine::SkeletonData> CCTitleSprWithSpine::skeletonData()
{
    // Being weak, this does not keep the data alive by itself; an expired pointer leads to a fresh
    // load.
    static std::weak_ptr<const engine::SkeletonData> shared;
    auto data = shared.lock();
    if (!data) {
        data = engine::SkeletonData::load("achieve/t/skeletonCHtxjson",
                                          engine::SkeletonAtlas::load("achieve/t/skeleton.atlas"));
        shared = data;
    }
    return data;
}

bool CCTitleSprWithSpine::initSelf(int titleId)
{
    const auto* title = titleId != 0 ? roleData<VXGamePlayerAchieve>().getTitleItem(titleId) : nullptr;
    if (!title || !setPicture(fmt::format("achieve/t/{}.png", title->getTitleImage())))
        return false;
    titleId_ = titleId;
    setSpine();
    return true;
}

void CCTitleSprWithSpine::setSpine()
{
    // A title that is not in the table keeps its plain picture.
    const auto* animated = std::ranges::find(kAnimatedTitles, titleId_, &AnimatedTitle::titleId);
    if (animated == std::end(kAnimatedTitles))
        return;
    auto* skeleton = engine::Skeleton::create(skeletonData());
    // initSelf and onEnter both come here, so an earlier skeleton must go or two would play on top
    // of each other.
    removeChildByTag(kSkeletonTag);
    if (!skeleton)
        return;
    skeleton->play(animated->animation, true);
    skeleton->setPosition(center() + animated->offset);
    addChild(skeleton, {}, kSkeletonTag);
}

void CCTitleSprWithSpine::onEnter()
{
    // Comes before Sprite::onEnter so that the child is already in place when the base class
    // enters.
    setSpine();
    Sprite::onEnter();
}

void CCTitleSprWithSpine::onExit()
{
    Sprite::onExit();
    removeChildByTag(kSkeletonTag);
}
