#pragma once

// The overlays of the timed activities. They count down to the opening, and pass the server's named values and rankings
// on to the activity's script dialog. That of the gang war also shows who has fallen, and offers to revive.

#include "deputy/VXDeputyBase.h"

namespace gm {
class rsp_comm_rank;
}

class VXDeputyActivity : public VXDeputyBase {
public:
    explicit VXDeputyActivity(e_Deputy_Type type);
    bool initSelf() override;

protected:
    virtual void onRspNameSpace();

private:
    void addOpeningBanner();
    void onStartTimeCountDownFinish() { removeChildByTag(kOpeningBannerTag); }
    void onRspCommRank(const gm::rsp_comm_rank& table);

    Subscriptions commObservers_;
};

class VXDeputyIce : public VXDeputyActivity {
public:
    using VXDeputyActivity::VXDeputyActivity;
    static VXDeputyIce* create(e_Deputy_Type type) { return createAs<VXDeputyIce>(type); }
};

class VXDeputyGangWar : public VXDeputyActivity {
public:
    using VXDeputyActivity::VXDeputyActivity;
    ~VXDeputyGangWar() override;
    static VXDeputyGangWar* create(e_Deputy_Type type) { return createAs<VXDeputyGangWar>(type); }

    void setReviveBtnVisble(bool visible);

private:
    void onRspNameSpace() override;
    void addReviveButton(int seconds);
    void onClickReviveDialogBtn(int secondsLeft);
    void onCloseReviveDialog() { setReviveBtnVisble(true); }
    void onReviveTimeCountDownFinish() { removeChildByTag(kReviveButtonTag); }
};
