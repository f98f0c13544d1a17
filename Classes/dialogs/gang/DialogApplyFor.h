#pragma once

// The players who applied to join the gang, each to be accepted or refused by an officer, and the switch that lets
// applicants in without asking. Rebuilt from the gang module on each change of the gang.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

namespace vx {
class rsp_my_gang;
class rsp_opt_gang;
} // namespace vx

class DialogApplyFor : public ui::Modal {
public:
    static constexpr int kCloseTag = 5000;
    static constexpr int kAcceptTag = 5001;
    static constexpr int kRefuseTag = 5002;
    static constexpr int kAutoAgreeTag = 5003;

    explicit DialogApplyFor(int level);
    // Null when building fails.
    static DialogApplyFor* create(int level);
    // On the gang window.
    static DialogApplyFor* open(ui::Parent host, int level);

    void initDialog();

private:
    bool initItem();
    void addRows(engine::Node& panel, float top);
    void addAutoAgree(engine::Node& panel, float height);
    void ClickCallBack(int tag, int userId, int playerId);

    bool onRspOptGang(const vx::rsp_opt_gang& answer);
    bool onRspMyGang(const vx::rsp_my_gang& answer);
};
