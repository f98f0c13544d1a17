#pragma once

// The base of a manager of static data that is cached on the device and refreshed by the server.

class GameBaseDataMgr {
public:
    GameBaseDataMgr() = default;
    virtual ~GameBaseDataMgr() = default;
    GameBaseDataMgr(const GameBaseDataMgr&) = delete;
    GameBaseDataMgr& operator=(const GameBaseDataMgr&) = delete;

    virtual bool load() { return false; }
    virtual bool isComplete() const { return complete_; }

protected:
    void setComplete() { complete_ = true; }

private:
    bool complete_ = false;
};
