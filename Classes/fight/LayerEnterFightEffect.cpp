/*
 * Plays the way from the map into a battle as a chain of timed actions, each step starting the
 * next. For a normal battle initItem goes straight to the fade. Otherwise it adds two banners, and
 * the arrival of the left one brings up the title; 1.3 seconds later the fade starts, and at its
 * end the intro closes and the fight scene is pushed. A banner reads its leader from the current
 * battle while it is being built, so the battle has to be there before create.
 */
#include "fight/LayerEnterFightEffect.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/ui/Basics.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/DialogTip.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "fight/SceneFight.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameFightMgr.h"
#include "proto/msg_fight.pb.h"

namespace act = engine::act;
using Battle = vx::rsp_fight_scene;
using Kind = SpriteBeatMemberInfo::Kind;

namespace {

constexpr float kScale = 1.3f;
constexpr float kContentSlideSeconds = 0.4f;
constexpr int kRoleLeader = 1;
constexpr int kLastMonsterLeader = 4;

const char* titleOf(Kind kind)
{
    if (kind == Battle::PLUNDER || kind == Battle::PLUNDER_PASSIVE)
        return "fight/txt_dj.png";
    return kind == Battle::PLUNDER_POLICE ? "fight/txt_zy.png" : "fight/txt_vs.png";
}

// An unknown level leaves the name alone, and a level without a name gives for example "Lv 12".
// With neither, the text is empty and addInfo makes no label.
std::string captionOf(const VXGameFightObjLeader& leader)
{
    if (leader.level == VXGameFightObjLeader::kUnknown)
        return leader.name.value_or("");
    return leader.name ? formatText("Lv %d %s", leader.level, *leader.name) : formatText("Lv %d", leader.level);
}

// Type 1 takes a role's picture and types 2 to 4 a monster's. For other types there is no head,
// and the banner shows just the text.
engine::Sprite* headOf(const VXGameFightObjLeader& leader)
{
    const int type = leader.type;
    if (type < kRoleLeader || type > kLastMonsterLeader)
        return nullptr;
    return engine::Sprite::create(
        formatText(type == kRoleLeader ? "role/role_%d/bhead.png" : "monster/monster_%d/head.png", leader.memberId));
}

} // namespace

SpriteBeatMemberInfo* SpriteBeatMemberInfo::create(Kind kind, bool flipped, bool showOwnLeader)
{
    auto* banner = engine::make<SpriteBeatMemberInfo>();
    return banner->initItem(kind, flipped, showOwnLeader) ? banner : nullptr;
}

bool SpriteBeatMemberInfo::initItem(Kind kind, bool flipped, bool showOwnLeader)
{
    kind_ = kind;
    flipped_ = flipped;
    setSize(engine::winSize());

    constexpr char kPicture[] = "fight/enter_eff0.png";
    const engine::Size size = ui::pictureSize(kPicture);
    const float y = (height() - size.height) / 2;
    // The panel starts just outside the screen, so that moving by its own width brings it flush
    // with the edge: on the left from minus its width to 0.
    panel_ = ui::node(this, {.size = size, .at = flipped ? ui::At{width(), y - 55} : ui::At{-size.width, y}});
    ui::sprite(panel_, kPicture, {.flipX = flipped, .flipY = flipped, .at = ui::kCentered});

    const VXGameFightScene* battle = VXGameFightMgr::getInstance()->getFightScene();
    if (const auto* leader = !battle ? nullptr : showOwnLeader ? battle->getSelfLeader() : battle->getTargetLeader()) {
        addInfo(*leader);
        addHead(*leader);
    }
    panel_->runAction(
        act::sequence({act::moveBy(0.6f, {direction() * size.width, 0}), act::call([this] { effectEnd(); })}));
    return true;
}

void SpriteBeatMemberInfo::addInfo(const VXGameFightObjLeader& leader)
{
    Node* info =
        ui::node(panel_, {.size = engine::Size{1, panel_->height()}, .at = {flipped_ ? panel_->width() : 0, 0}});
    // This slide runs inside the panel's own. On a flipped banner the text ends 125 to the right
    // of the screen's middle, as the panel's right edge comes to rest on the screen's.
    info->runAction(act::moveBy(kContentSlideSeconds, {flipped_ ? -(width() / 2 - 125) : 280, 0}));

    const float middle = info->height() / 2;
    if (const std::string caption = captionOf(leader); !caption.empty())
        ui::label(info, caption, {.size = 30, .at = {0, middle + 2}, .anchor = ui::kBottomLeft});
    if (leader.fightValue <= 0)
        return;
    const engine::Rect title =
        ui::sprite(info, "roleinfo/txt_zdl1.png", {.at = {0, middle - 2}, .anchor = ui::kTopLeft, .scale = kScale})
            ->box();
    auto* value = CCObjectNum::create("fight/fnum.png", leader.fightValue, kScale);
    ui::add(info, value, {.at = {title.right() + 5, title.center().y + value->height() / 2}, .anchor = ui::kLeft});
}

void SpriteBeatMemberInfo::addHead(const VXGameFightObjLeader& leader)
{
    engine::Sprite* head = headOf(leader);
    if (!head)
        return;
    ui::add(panel_, head, {.at = {flipped_ ? panel_->width() : 0, kScale * head->height() / 2}, .scale = kScale});
    head->runAction(act::moveBy(kContentSlideSeconds, {direction() * kScale * head->width() / 2, 0}));
}

void SpriteBeatMemberInfo::effectEnd()
{
    if (onEnd_)
        onEnd_->report(*this);
}

LayerEnterFightEffect* LayerEnterFightEffect::create(Kind kind)
{
    auto* intro = engine::make<LayerEnterFightEffect>();
    return intro->initItem(kind) ? intro : nullptr;
}

LayerEnterFightEffect* LayerEnterFightEffect::open(ui::Parent host, vx::rsp_fight_scene_SCENE_TYPE kind)
{
    return ui::add(host, create(kind), {.z = kZ});
}

bool LayerEnterFightEffect::initItem(Kind kind)
{
    DialogTip::getInstance()->removeAllTip();
    if (kind == Battle::NORMAL) {
        createBlackBg();
        return true;
    }

    // The attacker is on the left.
    const bool attacks = kind == Battle::PK || kind == Battle::PLUNDER || kind == Battle::ARENA;
    // One banner gets the callback, not both: with two reports the title, the fade and the push of
    // the fight scene would each happen twice.
    add(SpriteBeatMemberInfo::create(kind, false, attacks))
        ->setEndCallback(MakeDelegate(this, &LayerEnterFightEffect::createSprTxt));
    // The flag is the opposite of the left banner's, so each leader appears once, whichever side
    // attacks.
    addChild(SpriteBeatMemberInfo::create(kind, true, !attacks));
    return true;
}

void LayerEnterFightEffect::createSprTxt(const SpriteBeatMemberInfo& banner)
{
    constexpr ui::At kMiddle = ui::centered({0, -40});
    ui::sprite(this, "fight/enter_eff1.png", {.at = kMiddle});
    ui::sprite(this, titleOf(banner.kind()), {.at = kMiddle, .scale = 2})->runAction(act::scaleTo(0.1f, 1));
    runAction(act::sequence({act::delay(1.3f), act::call([this] { onEffectEnd(); })}));
}

void LayerEnterFightEffect::createBlackBg()
{
    ui::colorLayer(this, engine::kTransparent)->runAction(act::sequence({act::fadeIn(0.3f), act::call([this] {
                                                                             enterFightScene();
                                                                         })}));
}

// Closes first, so that the intro is gone from the map when the fight is popped later. Without a
// battle SceneFight::scene() gives null, nothing is pushed and the player stays on the map.
void LayerEnterFightEffect::enterFightScene()
{
    close();
    if (engine::Scene* fight = SceneFight::scene())
        engine::director().pushScene(fight);
    CCMyPlayer::getMyPlayer()->setZDXLVisible(false);
}
