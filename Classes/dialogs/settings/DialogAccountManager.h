#pragma once

// The account page of the settings: the ids, and either a form to change the password or, where the channel keeps the
// accounts, the way to its user centre.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSetComm.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {
class EditBox;
}
namespace vx {
class rsp_changepasswd;
}

class DialogAccountManager : public DialogSetComm {
public:
    using DialogSetComm::DialogSetComm;
    ~DialogAccountManager() override;
    static DialogAccountManager* create(engine::Size size, int level, bool channelAccount);
    // A page of the settings, on the settings dialog, which is its host.
    static DialogAccountManager* open(ui::Parent host, int level, bool channelAccount);
    bool initSelf(engine::Size size, bool channelAccount) override;

private:
    // The passwords that were sent and not answered yet, oldest first.
    using Unanswered = std::deque<std::string>;

    static void onRspChangePswd(const vx::rsp_changepasswd& answer, Unanswered& unanswered, DialogAccountManager* page);

    void initQvAccountInfo();
    void initOtherAccountInfo();
    void onClickOk();
    void onClickCancel() { close(); }
    void onClick3rdAccoundInfo();

    engine::EditBox* password_ = nullptr;
    engine::EditBox* confirmation_ = nullptr;
    std::shared_ptr<Unanswered> unanswered_ = std::make_shared<Unanswered>();
};
