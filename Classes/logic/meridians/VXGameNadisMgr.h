#pragma once

// The server's meridian table, cached in "nadis.dat" as the whole message that brought it.

#include "gamebase/GameBaseDataMgr.h"
#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"
#include "logic/meridians/VXGameAcupoint.h"

namespace vx {
class rsp_nadis_table;
}

class VXGameNadisMgr : public GameBaseDataMgr, public Singleton<VXGameNadisMgr> {
public:
    // Reads the cache and asks whether it is current.
    bool load() override;
    void setNadisTable(const vx::rsp_nadis_table& table);

    int getAcupointCount() const { return static_cast<int>(acupoints_.size()); }
    // Null without a table, and for an unknown type.
    const VXGameAcupoint* getAcupoint(int type) const;

private:
    void onRespNadisTable(const vx::rsp_nadis_table& answer);

    int stamp_ = 0;
    std::vector<VXGameAcupoint> acupoints_;
    Handlers handlers_;
};
