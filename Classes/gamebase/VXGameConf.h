#pragma once

// The server's table of named integers: costs, limits and multipliers. It outlives a login.

#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"

#include <map>
#include <string>
#include <string_view>

namespace gm {
class rsp_game_conf;
}

class VXGameConf : public Singleton<VXGameConf> {
public:
    static void release() { removeSelf(); }

    // Loads the cache and asks for what has changed; once per login.
    void initDefault();
    // Set by the first answer and never cleared.
    bool isReceived() const { return received_; }

    // 0 for a name that the table does not hold.
    int getParam(std::string_view name) const;

private:
    void loadFromDB();
    void onReqGameConf();
    void onRspGameConf(const gm::rsp_game_conf& answer);

    std::map<std::string, int, std::less<>> parameters_;
    bool received_ = false;
    Handlers handlers_;
};
