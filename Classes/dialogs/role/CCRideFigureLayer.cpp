/*
 * Shows the mounts as a row of pictures along the bottom and the chosen one above, with its name,
 * its state, its animated figure and, if owned, a button to ride, dismount or drop it. A tap, or
 * the filling of a cell while redraw_ is set, leads to onClickRideItem, which draws the upper part
 * and then hands the mount to the delegate. The button only sends a request. The answer comes back
 * through an observer, which sets selected_ and redraw_ and reloads the list, and that reload
 * makes the choice anew.
 */
#include "dialogs/role/CCRideFigureLayer.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Modal.h"
#include "engine/ControlButton.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/loading/VXGameParticleManager.h"
#include "logic/rides/VXGameRide.h"
#include "logic/rides/VXRideSpineMgr.h"
#include "particles/ParticleEffect.h"
#include "proto/msg_ride.pb.h"
#include "skeleton/Skeleton.h"

#include <fmt/format.h>

#include <unordered_set>

using engine::Node;
using engine::Size;

namespace {

constexpr TextId kLeft{1235};
constexpr TextId kDays{289};
constexpr TextId kHours{300};
constexpr TextId kMinutes{638};

// Three cells of 110 and the narrower last one of 76 make 406, the width of the table, so four
// mounts fit exactly.
constexpr Size kCell{110, 76};
constexpr Size kLastCell{76, 76};
constexpr engine::Color kNotOwned{127, 127, 127};
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
// Days are used from 25 hours on, so 86400 seconds still read as 24 hours, while 90000 read as 1
// day and 1 hour.
constexpr int kDaysFrom = 25;

VXGameRide& mounts()
{
    return roleData<VXGameRide>();
}

} // namespace

// How long a timed mount lasts, from the seconds left.
std::string CCRideFigureLayer::timeLeft(int seconds)
{
    const int hours = seconds / kSecondsPerHour;
    if (hours < kDaysFrom) {
        // 5400 seconds give 1 hour and 30 minutes. Seconds are cut off, so less than a minute
        // reads as 0 hours.
        const int minutes = (seconds - kSecondsPerHour * hours) / 60;
        if (minutes < 1)
            return fmt::format("{}: {}{}", text(kLeft), hours, text(kHours));
        return fmt::format("{}: {}{}{}{}", text(kLeft), hours, text(kHours), minutes, text(kMinutes));
    }
    const int days = seconds / kSecondsPerDay;
    const int restHours = (seconds - kSecondsPerDay * days) / kSecondsPerHour;
    if (restHours < 1)
        return fmt::format("{}: {}{}", text(kLeft), days, text(kDays));
    return fmt::format("{}: {}{}{}{}", text(kLeft), days, text(kDays), restHours, text(kHours));
}

CCRideFigureLayer* CCRideFigureLayer::create(int level, Delegate delegate)
{
    auto* layer = engine::make<CCRideFigureLayer>();
    return layer->initSelf(level, std::move(delegate)) ? layer : nullptr;
}

bool CCRideFigureLayer::initSelf(int level, Delegate delegate)
{
    priority_ = ui::levelPriority(level);
    delegate_ = std::move(delegate);
    auto& rides = mounts();
    observers_ += rides.regObserver(MakeDelegate(this, &CCRideFigureLayer::rideDataOperateObserver));
    observers_ += rides.regDataObserver(MakeDelegate(this, &CCRideFigureLayer::rideDataObserver));

    auto* frame = ui::sprite(this, "roleinfo/rwk.png", {.anchor = ui::kBottomLeft});
    ui::sprite(frame, "roleinfo/zq.png", {.at = {30, 83}, .anchor = ui::kBottomLeft});
    setSize(frame->size());
    // This node, the delegate and the table must be in place before refreshRideData below, since
    // filling a cell can choose a mount at once and refreshRideFigure counts on finding the node
    // by its tag.
    ui::node(this, {.size = size(), .tag = kFigureTag});
    table_ = ui::table(
        this,
        {.size = {406, 76},
         .direction = ui::Direction::Horizontal,
         .at = {(width() - 406) / 2, 5},
         .priority = priority_ - 2,
         .count = [this] { return static_cast<int>(shown_.size()); },
         .fill = [this](Node& cell, int index) { fillCell(cell, index); },
         .sizeOf = [this](int index) { return index + 1 == static_cast<int>(shown_.size()) ? kLastCell : kCell; }});
    refreshRideData();
    return true;
}

void CCRideFigureLayer::refreshRideData()
{
    auto& rides = mounts();
    // Each ridden mount goes before all that came before it.
    std::vector<int> ridden;
    std::vector<int> others;
    for (int index = 0; index < rides.getMyRideCount(); ++index) {
        const auto* own = rides.getMyRideDataByIndex(index);
        if (own)
            (own->status == VXGamePlayerRideData::kRiding ? ridden : others).push_back(own->rideid);
    }
    // Reading backwards puts the last ridden mount in front: own mounts A (ridden), B and C
    // (ridden) give C, A, B.
    shown_.assign(ridden.rbegin(), ridden.rend());
    shown_.insert(shown_.end(), others.begin(), others.end());
    // Seeded with the own mounts, the set lets through only mounts that are not listed yet, so
    // those the role lacks follow at the end.
    std::unordered_set<int> listed(shown_.begin(), shown_.end());
    for (int index = 0; index < rides.getRideCount(); ++index) {
        const auto* ride = rides.getRideDataByIndex(index);
        if (ride && listed.insert(ride->rideid).second)
            shown_.push_back(ride->rideid);
    }
    // An own mount may lack an entry in the general ride data. Such ids go before the reload,
    // because the table takes its count and its cells from shown_.
    std::erase_if(shown_, [&](int rideId) { return !rides.getRideDataById(rideId); });
    table_->reloadData();
}

void CCRideFigureLayer::fillCell(Node& cell, int index)
{
    const int rideId = shown_[index];
    const auto* ride = mounts().getRideDataById(rideId);
    if (!ride)
        return;
    const auto* own = mounts().getMyRideDataByRideId(rideId);
    auto* background = ui::sprite(cell, "pet/ride_bk.png", {.anchor = ui::kBottomLeft});
    auto* picture = ui::sprite(nullptr, fmt::format("equip/{}.png", ride->image),
                               {.color = own ? engine::kWhite : kNotOwned, .anchor = ui::kBottomLeft, .scale = 1.3f});
    // The id is captured and not the index, since a refresh can change the order of shown_.
    auto* item = engine::MenuItem::create([this, rideId] { onClickRideItem(rideId); });
    item->setSize(picture->size() * 1.3f);
    ui::add(item, picture);
    auto* menu = ui::menu<CCMenuSimple>(
        background, {.size = item->size(), .at = ui::kCentered, .anchor = ui::kMiddle, .priority = priority_ - 1});
    menu->isClickRepeat(true);
    ui::add(menu, item, {.at = ui::kCentered});
    if (own && own->status == VXGamePlayerRideData::kRiding) {
        auto* mark = ui::sprite(background, "comm/notice_red.png",
                                {.at = {background->width() - 15, background->height() - 15}, .z = 5});
        ui::sprite(mark, "pet/ride.png", {.at = ui::kCentered});
    }

    if (!redraw_)
        return;
    // With nothing selected, the first cell to be filled is taken, owned or not; a selected id is
    // matched only if the role owns that mount. When no cell matches, redraw_ stays set for later
    // fills.
    if ((own && (rideId == selected_ || selected_ == 0)) || (!own && selected_ == 0)) {
        menu->select(item);
        // The flag is cleared only after the activation, because onClickRideItem ignores the mount
        // already selected unless redraw_ is still set.
        item->activate();
        redraw_ = false;
    }
}

void CCRideFigureLayer::onClickRideItem(int rideId)
{
    const auto* ride = mounts().getRideDataById(rideId);
    if (!delegate_ || !ride || (rideId == selected_ && !redraw_))
        return;
    refreshRideFigure(*ride);
    delegate_(ride);
}

void CCRideFigureLayer::refreshRideFigure(const VXGameRideItemInfo& ride)
{
    auto& upper = *childByTag(kFigureTag);
    upper.removeAllChildren();
    selected_ = ride.rideid;
    ui::label(upper, ride.name, {.at = {width() / 2, 525}, .anchor = ui::kMiddle, .z = 2});
    showOwnership(upper, ride);
    showFigure(upper, ride);
}

void CCRideFigureLayer::showOwnership(Node& upper, const VXGameRideItemInfo& ride)
{
    const auto* own = mounts().getMyRideDataByRideId(ride.rideid);
    // A mount the role lacks gets its description at the height where the button would stand, and
    // no button.
    if (!own) {
        ui::sprite(upper, "pet/none.png", {.at = {25, 410}, .anchor = ui::kBottomLeft});
        auto* words = ui::richText(upper, ride.desc, {.box = {380, 50}});
        words->setPosition({(width() - words->width()) / 2, 135 - words->height() / 2});
        return;
    }
    if (own->life == VXGamePlayerRideData::kPermanent) {
        ui::sprite(upper, "pet/always.png", {.at = {25, 410}, .anchor = ui::kBottomLeft});
    } else if (own->life == VXGamePlayerRideData::kExpired) {
        ui::sprite(upper, "pet/expire.png", {.at = {25, 410}, .anchor = ui::kBottomLeft});
    } else {
        auto* plate = ui::sprite(upper, "pet/time_bg.png", {.at = {width() / 2, 470}});
        ui::label(plate, timeLeft(saturatedDifference(own->endtime, GameComm::getCurServerTime())),
                  {.at = ui::kCentered, .anchor = ui::kMiddle});
    }
    // Expiry is tested before riding, so an expired mount offers only the drop, whatever its
    // status.
    const auto [caption, operation] =
        own->life == VXGamePlayerRideData::kExpired    ? std::pair("pet/drop.png", vx::RIDEOPERATE_TYPE_DROP)
        : own->status == VXGamePlayerRideData::kRiding ? std::pair("pet/cancel.png", vx::RIDEOPERATE_TYPE_DISMOUNT)
                                                       : std::pair("pet/qicheng.png", vx::RIDEOPERATE_TYPE_RIDE);
    ui::controlButton(upper, {.skin = ui::kBtn4,
                              .size = {132, 50},
                              .picture = caption,
                              .tag = operation,
                              .at = {width() / 2, 135},
                              .priority = priority_ - 1,
                              .sound = ui::Sound::Click,
                              .onTap = [this, operation] { onClickRideBtn(operation); }});
}

void CCRideFigureLayer::showFigure(Node& upper, const VXGameRideItemInfo& ride)
{
    auto& spines = *VXRideSpineMgr::getInstance();
    const auto* look = spines.getRideFigureData(ride.fileid);
    // Each lookup needs the result of the one before. If one finds nothing, the name and the
    // ownership part stay up without a figure.
    const auto* model = look ? spines.getRideSpineData(look->skeletonName) : nullptr;
    auto* skeleton = model && model->skeletonData ? engine::Skeleton::create(model->skeletonData) : nullptr;
    if (!skeleton)
        return;
    skeleton->play(look->animationName, true);
    ui::add(upper, skeleton, {.at = look->position});
    skeleton->setScaleX(look->scaleX);
    skeleton->setScaleY(look->scaleY);
    if (const auto* pattern = VXGameParticleManager::getInstance()->getParticle(look->particleName)) {
        // The manager's particles serve as a pattern, so a copy is added, with the skeleton's
        // position and scale to keep the two aligned.
        auto* particles = ui::add(upper, pattern->copy(), {.at = look->position});
        particles->setScaleX(look->scaleX);
        particles->setScaleY(look->scaleY);
    }
}

void CCRideFigureLayer::onClickRideBtn(int operation)
{
    mounts().onReqRideOperate(selected_, static_cast<vx::rideoperate_type>(operation));
}

bool CCRideFigureLayer::rideDataOperateObserver(const vx::rsp_operate_ride& answer)
{
    switch (answer.type()) {
    case vx::RIDEOPERATE_TYPE_DROP:
    case vx::RIDEOPERATE_TYPE_RIDE:
        // Zero makes the reload choose the first cell it fills. Ridden mounts lead the list, so
        // after a ride the choice falls on one of them.
        selected_ = 0;
        redraw_ = true;
        break;
    // A dismounted mount no longer leads the list, so it is selected by its id to stay on show.
    case vx::RIDEOPERATE_TYPE_DISMOUNT:
        // An answer without mounts leaves nothing chosen.
        selected_ = answer.rides_size() > 0 ? answer.rides(0).rideid() : 0;
        redraw_ = true;
        break;
    case vx::RIDEOPERATE_TYPE_SYNC:
        return true;
    default:
        break;
    }
    refreshRideData();
    return true;
}

bool CCRideFigureLayer::rideDataObserver(const vx::rsp_myride& push)
{
    // Only the first mount of the push is looked at, and only an update of the one on show
    // matters. selected_ is kept, so the reload draws the same mount again from its current data.
    if (push.rides_size() > 0 && push.rides(0).oprate() == vx::obj_myride::MYRIDEOPRATE_UPDATE &&
        push.rides(0).rideid() == selected_) {
        redraw_ = true;
        refreshRideData();
    }
    return true;
}
