/*
 * Keeps the role's check-in calendar as the server reports it and turns runs of checked days into
 * a score. A calendar answer fills states_, dayCount_ and today_; a successful check-in answer
 * marks one day in the same list and notifies the observers. The queries go through states(),
 * which gives an empty list until the first calendar for this role has come.
 */
#include "logic/rewards/VXGameCheckInMgr.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_checkin.pb.h"

namespace {

constexpr int kScoreStep = 100;
// The server's number of days sizes a list here and a grid on the screen.
constexpr int kMaxDays = 366;

} // namespace

void VXGameCheckInMgr::initDefaultData()
{
    handlers_.on(this, &VXGameCheckInMgr::onRspMyCheckIn);
    handlers_.on(this, &VXGameCheckInMgr::onRspCheckIn);
    reqMyCheckIn();
}

void VXGameCheckInMgr::reqMyCheckIn()
{
    send(ownRequest<vx::req_mycheckin>());
}

void VXGameCheckInMgr::reqCheckIn(int day)
{
    auto request = ownRequest<vx::req_checkin>();
    request.set_checkindex(day);
    send(request);
}

const std::vector<int>& VXGameCheckInMgr::states() const
{
    static const std::vector<int> none;
    return states_ ? *states_ : none;
}

int VXGameCheckInMgr::getStatusByDayId(int day) const
{
    const int* state = rowAt(states(), day);
    return state ? *state : 0;
}

bool VXGameCheckInMgr::hasSomethingToDo() const
{
    const int* state = rowAt(states(), today_);
    return state && *state != kChecked;
}

// A checked day earns 100 more than the checked day before it, and a missed day starts the run
// again. With states 1, 1, 0, 1 and today_ at 3 the score is 100 + 200 + 0 + 100 = 400; with day 2
// made up for it is 100 + 200 + 300 + 400 = 1000.
int VXGameCheckInMgr::calculateScore(int madeUpDay) const
{
    const auto& days = states();
    int score = 0;
    int step = 0;
    for (int day = 0; day <= today_ && day < std::ssize(days); ++day) {
        const bool checked = days[day] == kChecked || (day == madeUpDay && day < today_);
        step = checked ? step + kScoreStep : 0;
        score += step;
    }
    return score;
}

void VXGameCheckInMgr::onRspMyCheckIn(const vx::rsp_mycheckin& answer)
{
    loaded_ = true;
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    dayCount_ = std::clamp(answer.days(), 0, kMaxDays);
    today_ = answer.dayindex();
    if (!states_)
        states_.emplace(dayCount_);
    // The answer may hold more or fewer states than the list, so the copy stops at the shorter;
    // days past it keep their value.
    const int given = std::min(answer.status_size(), static_cast<int>(states_->size()));
    std::copy_n(answer.status().begin(), given, states_->begin());
}

void VXGameCheckInMgr::onRspCheckIn(const vx::rsp_checkin& answer)
{
    screens::closeWait();
    if (answer.has_tip())
        screens::tip(answer.tip());
    if (!answer.result())
        return;

    if (int* state = states_ && answer.has_checkindex() ? rowAt(*states_, answer.checkindex()) : nullptr)
        *state = kChecked;
    const bool isToday = answer.has_checkindex() && answer.checkindex() == today_;
    CCUmeng::event(isToday ? "vxev_checkin" : "vxev_checkin_buy", CCUmeng::playerAttributes());
    observers_.notify(*this);
}
