/*
 * Draws the own player and the marks around the figure. Shadow, name, title and relation hang on
 * body_ under fixed tags; a later change usually removes a child by its tag, builds it anew and
 * lets DoLayout place it. The figure's frames come from pictures that are decoded in the
 * background: perLoadIamge orders them, and each finished picture fills its part of frames_.
 * update takes direction and pace from CCMyMap and shows the next frame, and while a direction has
 * no frames the last picture stays.
 */
#include "Scene/map/CCMyPlayer.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCTitleSprWithSpine.h"
#include "ControlExt/ui/Basics.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/NodeSingleton.h"
#include "Scene/map/SheetFrames.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/loading/CCImageDecode.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "proto/msg_doctor.pb.h"
#include "proto/obj_team.pb.h"
#include "skeleton/Skeleton.h"

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr float kMiddleX = 40; // of the body
constexpr float kTitleScale = 1.25f;
// Eight walking frames of 90 ms make a cycle of about 0.72 seconds, five standing frames of 200 ms
// one of about 1 second.
constexpr int kWalkingFrameMilliseconds = 90;
constexpr int kStandingFrameMilliseconds = 200;
constexpr int kWalkingFrames = 8;
constexpr int kStandingFrames = 5;
// The length of frames 4 to 15 at 0.1 seconds each.
constexpr float kLevelUpSeconds = 1.2f;

constexpr engine::Color kNameColor{134, 128, 255};
constexpr engine::Color kGameMasterColor{255, 40, 238};
constexpr engine::Color kRelationColor{255, 246, 0};
constexpr engine::Color kStatusColor{255, 0, 0};
constexpr TextId kFallen{710};

constexpr int kGangWarMapId = 304;
constexpr int kGangRelation = 1;

// Names one sheet: set 3 with kind "run" gives role/role_3/run.png for the picture, and the same
// name with plist for its frame list.
struct FigureSheet {
    std::string file(std::string_view extension) const
    {
        return fmt::format("role/role_{}/{}.{}", set, kind, extension);
    }

    int set;
    std::string_view kind; // "move" holds both the standing and the walking frames
};

// Sets 0 to 2 keep both poses in one sheet, sets 3 to 5 in two. The set number is also the index
// into frames_, so a new set needs room there.
constexpr FigureSheet kFigureSheets[] = {{0, "move"},  {1, "move"}, {2, "move"},  {3, "stand"}, {3, "run"},
                                         {4, "stand"}, {4, "run"},  {5, "stand"}, {5, "run"}};

// By direction. "45" turns the named direction clockwise.
constexpr const char* kDirectionNames[] = {"up", "down", "left", "right", "right45", "up45", "down45", "left45"};

// A frame that is not in the cache is skipped, so the result may be shorter than count, or empty.
CCMyPlayer::Frames framesNamed(const std::string& name, int count)
{
    CCMyPlayer::Frames frames;
    for (int index = 0; index < count; ++index) {
        if (auto* frame = engine::frameCache().find(fmt::format("{}_{}.png", name, index)))
            frames.emplace_back(frame);
    }
    return frames;
}

engine::Animation* loadLevelUpAnimation(int first, int last)
{
    const SheetFrames sheet("main/sjxg.plist");
    const auto frames = sheet.numbered("sjxg{:04}.png", first, last);
    return frames.empty() ? nullptr : engine::Animation::create(frames, 0.1f);
}

int wornTitleId()
{
    return roleData<VXGamePlayerAchieve>().getCurTitleId();
}

} // namespace

CCMyPlayer::CCMyPlayer()
    : pictures_(MakeDelegate(this, &CCMyPlayer::perLoadImagEnd)), titleSkeleton_(CCTitleSprWithSpine::skeletonData()),
      moveSpeed_(GameComm::getMoveSpeed(0))
{
    if (!titleSkeleton_)
        engine::log("Error reading atlas_title file.");
    const auto observer = MakeDelegate(this, &CCMyPlayer::onRspChangeRelation);
    relationObservers_ += ownRole().appendObserver_type(observer.copy(), VXGamePlayer::kAppellationObserver);
    relationObservers_ +=
        roleData<VXGamePlayerGang>().appendObserver_type(observer.copy(), VXGamePlayerGang::kTitleObserver);
}

CCMyPlayer::~CCMyPlayer() = default;

CCMyPlayer* CCMyPlayer::create()
{
    auto* figure = engine::make<CCMyPlayer>();
    figure->initItem();
    return figure;
}

// Returns null when create is false and no figure has been made yet.
CCMyPlayer* CCMyPlayer::getMyPlayer(bool create)
{
    if (create && !NodeSingleton<CCMyPlayer>::find()) {
        NodeSingleton<CCMyPlayer>::keep(CCMyPlayer::create());
        ownRole().applyNameColor();
    }
    return NodeSingleton<CCMyPlayer>::find();
}

void CCMyPlayer::removeMyPlayer()
{
    NodeSingleton<CCMyPlayer>::removeSelf();
}

const char* CCMyPlayer::getFontName()
{
    return GameComm::getFontName();
}

void CCMyPlayer::initItem()
{
    body_ = ui::add(this, Sprite::create(), {.anchor = ui::kBottom});
    perLoadIamge();
    ui::sprite(body_, "main/shadow.png", {.tag = kShadowTag, .at = {kMiddleX, 10}, .z = -1});
    // Comes before showRelation, whose DoLayout reads the name label and the figure set chosen
    // here.
    buildNameLabel();

    titleId_ = wornTitleId();
    if (const auto* title = titleId_ != 0 ? roleData<VXGamePlayerAchieve>().getTitleItem(titleId_) : nullptr)
        ui::sprite(body_, fmt::format("achieve/t/{}.png", title->getTitleImage()),
                   {.tag = kTitleTag, .scale = kTitleScale});

    showRelation(ownRole().getRelation().kind);
    shownLevel_ = ownRole().getAttr(attr::kLevel);
    onReqMyDotcor();
    levelUpAnimation_ = loadLevelUpAnimation(4, 15);
}

// The title is rebuilt before changeRelation, because the layout pass inside that call places
// both. applyNameColor comes after buildNameLabel, which resets the colour.
void CCMyPlayer::resetPlayerData()
{
    buildNameLabel();
    buildTitle();
    changeRelation();
    shownLevel_ = ownRole().getAttr(attr::kLevel);
    ownRole().applyNameColor();
}

void CCMyPlayer::perLoadIamge()
{
    // Set before the first request, as each finished picture counts it down.
    pendingPictures_ = std::size(kFigureSheets);
    for (const FigureSheet& sheet : kFigureSheets)
        CCImageDecode::shareCCImageDecode()->appendImageData({sheet.file("png"), pictures_.holder()});
}

void CCMyPlayer::perLoadImagEnd(const CCImageDecodeData& picture)
{
    initAction(picture.fileName);
    if (--pendingPictures_ <= 0)
        pendingPictures_ = -1;
}

void CCMyPlayer::initAction(const std::string& picture)
{
    const auto* sheet = std::ranges::find(kFigureSheets, picture, [](const auto& each) { return each.file("png"); });
    if (sheet == std::end(kFigureSheets))
        return;

    // Frame names carry no set number, up_0.png being the same for each set, so the frames are
    // taken right after their own sheet has been loaded.
    const SheetFrames loaded(sheet->file("plist"), engine::textureCache().find(picture));
    auto& frames = frames_[sheet->set];
    // Walking frames lie under the direction itself and standing ones under facing::standing. A
    // "move" sheet passes both tests, "run" fills only the walking half and "stand" only the
    // other.
    for (int direction = 0; direction < facing::kCount; ++direction) {
        const std::string name = kDirectionNames[direction];
        if (sheet->kind != "run")
            frames[facing::standing(direction)] = framesNamed("s" + name, kStandingFrames);
        if (sheet->kind != "stand")
            frames[direction] = framesNamed(name, kWalkingFrames);
    }
}

const CCMyPlayer::Frames& CCMyPlayer::getFigureFrameArray(int figureSet, int direction) const
{
    static const Frames none;
    const bool known = figureSet >= 0 && figureSet < kFigureSets && direction >= 0 && direction < 2 * facing::kCount;
    return known ? frames_[figureSet][direction] : none;
}

Vec2 CCMyPlayer::feetOf(const Node& node) const
{
    // The higher the node's anchor, the further its feet lie below its position: an anchor 0.5
    // above kAnchor with a height of 120 gives 60.
    return {node.x(), node.y() - (node.anchor().y - kAnchor.y) * GameComm::getHeightByFigure(figureSet_)};
}

void CCMyPlayer::update(float seconds)
{
    const auto* map = CCMyMap::shareMyMap();
    frameMilliseconds_ += wholePart(seconds * 1000);
    // Time adds up until the frame is due: with ticks of 20 ms a walking frame changes at the
    // fifth, at 100 ms, and the 10 ms over are dropped. A new direction also waits for this
    // moment.
    if (frameMilliseconds_ < (map->isWalking() ? kWalkingFrameMilliseconds : kStandingFrameMilliseconds))
        return;

    frameMilliseconds_ = 0;
    if (map->getDirection() != direction_ && !map->isCameraFree())
        turnTo(map->getDirection());
    showNextFrame();
}

void CCMyPlayer::turnTo(int direction)
{
    // A rider stands while the map walks, and so comes here with every frame.
    const bool keepsPose = rideId_ != 0 && rideDirection_ == facing::standing(direction);
    direction_ = direction;
    checkWithRide();
    if (rideId_ != 0)
        direction_ = facing::standing(direction_);
    // Resetting the index each time would hold a rider on its first frame.
    if (!keepsPose)
        frameIndex_ = 0;
}

void CCMyPlayer::showNextFrame()
{
    const Frames& frames = getFigureFrameArray(figureSet_, direction_);
    if (frames.empty())
        return;
    // The index may come from a longer list: 7 from walking becomes 2 among five standing frames.
    frameIndex_ %= frames.size();
    body_->setFrame(frames[frameIndex_++]);
}

void CCMyPlayer::setOpacity(int opacity)
{
    Sprite::setOpacity(opacity);
    // On a mount the body stays fully opaque, whatever is asked.
    body_->setOpacity(rideId_ != 0 ? 255 : opacity);
}

void CCMyPlayer::onActive(bool active)
{
    for (Node* node : {static_cast<Node*>(this), static_cast<Node*>(body_.get())})
        active ? node->timers().resume() : node->timers().pause();
}

void CCMyPlayer::buildNameLabel()
{
    const auto& role = ownRole();
    figureSet_ = GameComm::getHeadBySexAndPhyle(role.getAttr(attr::kSex), role.getAttr(attr::kPhyle));
    body_->removeChildByTag(kNameTag);
    ui::add(body_, CCLableWithStroke::create(role.getNickname(), 26),
            {.tag = kNameTag, .at = {kMiddleX, -rideHeight_}});
    onChangeNameColor(kNameColor);
}

void CCMyPlayer::ChangeNickName()
{
    body_->childByTag<CCLableWithStroke>(kNameTag)->changeStr(ownRole().getNickname());
    DoLayout();
}

void CCMyPlayer::onChangeNameColor(engine::Color color)
{
    const bool gameMaster = GameComm::isGM(ownRole().getNickname());
    body_->childByTag<CCLableWithStroke>(kNameTag)->strokeSetColor(gameMaster ? kGameMasterColor : color);
}

void CCMyPlayer::DoLayout()
{
    const Node* name = body_->childByTag(kNameTag);
    if (auto* relation = body_->childByTag(kRelationTag)) {
        relation->setAnchor(ui::kBottom);
        // The relation hangs 2 below the name: with the name at y 0 and 30 high and the relation
        // 20 high, its lower edge is at -15 - 2 - 20 = -37.
        relation->setPosition(
            {kMiddleX, wholePart(wholePart(name->y() - name->height() / 2) - 2 - relation->height())});
    }
    if (auto* title = body_->childByTag(kTitleTag)) {
        title->setAnchor(ui::kBottom);
        title->setPosition({kMiddleX, GameComm::getHeightByFigure(figureSet_) - 10});
    }
}

void CCMyPlayer::onUpdateTitleSprite()
{
    if (wornTitleId() == titleId_)
        return;
    buildTitle();
    // buildTitle has just renewed titleId_, so the role gets the new id.
    ownRole().setAttr(attr::kTitleId, titleId_);
    DoLayout();
}

void CCMyPlayer::buildTitle()
{
    titleId_ = wornTitleId();
    body_->removeChildByTag(kTitleTag);
    ui::add(body_, CCTitleSprWithSpine::create(titleId_), {.tag = kTitleTag, .scale = kTitleScale});
}

void CCMyPlayer::changeRelation()
{
    // On the gang war map the gang relation is shown, whatever the role's own is.
    const bool atWar = GameComm::isSameMapMode(screens::map().currentMapId(), kGangWarMapId);
    showRelation(atWar ? kGangRelation : ownRole().getRelation().kind);
}

void CCMyPlayer::showRelation(int kind)
{
    body_->removeChildByTag(kRelationTag);
    if (kind > 0)
        ui::add(body_, CCLableWithStroke::create(GameComm::getRelationName(kind), 22, kRelationColor),
                {.tag = kRelationTag});
    DoLayout();
}

void CCMyPlayer::onUpdateTeam()
{
    const auto& role = ownRole();
    body_->removeChildByTag(kTeamMarkTag);
    if (role.isHasTeam() && role.isCaptain()) {
        const Node* name = body_->childByTag(kNameTag);
        auto* mark = ui::sprite(body_, "comm/dz.png", {.tag = kTeamMarkTag});
        // To the left of the name: with the name at x 40 and 100 wide and the mark 20 wide, x is
        // 40 - 50 - 10 - 2 = -22.
        mark->setPosition({name->x() - name->width() / 2 - mark->width() / 2 - 2, name->y()});
    }

    takeTeamSpeed();
    // A follower does not take up its own walk again, since its captain's path leads it.
    if (role.getTeamData().userid().empty() || role.isCaptain())
        screens::mainScene().playerContinueMoveWhenRiding();
}

void CCMyPlayer::setStatus(int status)
{
    // Values other than 0 and 1 leave the label as it is. 1 shows it, but only beside a relation
    // label, whose position it needs.
    if (status != 0 && status != 1)
        return;
    body_->removeChildByTag(kStatusTag);
    const Node* relation = body_->childByTag(kRelationTag);
    if (status == 0 || !relation)
        return;

    auto* label =
        ui::label(body_, fmt::format("({})", text(kFallen)), {.size = 26, .color = kStatusColor, .tag = kStatusTag});
    label->setPosition(relation->position() + Vec2{relation->width() / 2, 0} + label->center());
}

void CCMyPlayer::setZDXLVisible(bool visible)
{
    if (!visible)
        body_->removeChildByTag(kTravelEffectTag);
    // An effect already showing is kept, so its animation does not start over.
    if (!visible || body_->childByTag(kTravelEffectTag))
        return;

    const Vec2 aboveShadow = body_->childByTag(kShadowTag)->position() + Vec2{0, 10};
    if (auto* effect = engine::Skeleton::create("spine/zdxl.json", "spine/zdxl.atlas", 1.25f))
        ui::add(body_, effect, {.tag = kTravelEffectTag, .at = aboveShadow})->play("animation", true);
}

void CCMyPlayer::runLvUpAction(float delay, int times)
{
    if (!levelUpAnimation_)
        levelUpAnimation_ = loadLevelUpAnimation(1, 25);

    const auto once = [this] {
        return act::sequence({act::fadeIn(0), act::animate(levelUpAnimation_), act::fadeOut(0)});
    };
    // Removes an earlier effect first. The wait is cut by 1.2 seconds: with a delay of 3, the
    // first run starts at 1.8 and, with 12 frames, ends at 3.
    destroyLvUp();
    ui::add(body_, Sprite::create(), {.tag = kLevelUpTag, .at = {kMiddleX, 105}, .scale = 1.3f})
        ->runAction(
            act::sequence({act::delay(delay - kLevelUpSeconds), act::repeat(once(), times), act::removeSelf()}));
}

void CCMyPlayer::onReqMyDotcor()
{
    // Registered before the request goes out, so that the answer finds its handler.
    handlers_.on(this, &CCMyPlayer::onRspMyDoctor);
    send(ownRequest<vx::req_my_doctor>());
}

void CCMyPlayer::onRspMyDoctor(const vx::rsp_my_doctor& answer)
{
    // The pool value is optional: an answer without it keeps the earlier one, say 500, and if
    // there is no earlier offer the default of DoctorOffer is used.
    const int poolHp = answer.has_addpoolhp() ? answer.addpoolhp() : doctorOffer_.value_or(DoctorOffer{}).addpoolhp;
    doctorOffer_ = {answer.count(), answer.articlesid(), answer.cost(), answer.curehp(), poolHp};
}
