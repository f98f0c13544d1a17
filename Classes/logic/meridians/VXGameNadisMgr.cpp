/*
 * Builds the acupoints from a table message, first from the cached file and then from the server's
 * answer if that brings a newer one. Either way setNadisTable rebuilds the whole list, so pointers
 * from getAcupoint do not outlive it.
 */
#include "logic/meridians/VXGameNadisMgr.h"

#include "engine/Files.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_nadismgr.pb.h"

namespace {

constexpr int kCacheIsCurrent = 0;

std::string cachePath()
{
    return engine::files::writablePath() + "nadis.dat";
}

} // namespace

bool VXGameNadisMgr::load()
{
    // With no file, or one that does not parse, stamp_ keeps its initial 0 and that is what the
    // request carries.
    const auto cached = engine::files::readPath(cachePath());
    if (vx::rsp_nadis_table table; cached && table.ParseFromString(*cached)) {
        setNadisTable(table);
        stamp_ = table.updatetime();
    }

    handlers_.on(this, &VXGameNadisMgr::onRespNadisTable);
    vx::req_nadis_table request;
    request.set_updatetime(stamp_);
    return send(request);
}

void VXGameNadisMgr::setNadisTable(const vx::rsp_nadis_table& table)
{
    // The records of all eight types come in one list, so an eighth of it is the length of one
    // ladder: 80 records give 10 levels, 0 to 9.
    const VXGameAcupoint blank(table.v_acupoint_size() / kAcupointTypeCount, table.v_gengu_size() / kAcupointTypeCount);
    acupoints_.assign(kAcupointTypeCount, blank);
    for (int type = kFirstAcupoint; type < kAcupointTypeCount && type < table.v_name_size(); ++type)
        acupoints_[type].setName(table.v_name(type));

    // A message with an unknown type does not parse.
    for (const auto& record : table.v_acupoint())
        acupoints_[record.type()].setAcupointLevelData(record);
    for (const auto& record : table.v_gengu())
        acupoints_[record.type()].setGenGuLevelData(record);
}

const VXGameAcupoint* VXGameNadisMgr::getAcupoint(int type) const
{
    return rowAt(acupoints_, type);
}

void VXGameNadisMgr::onRespNadisTable(const vx::rsp_nadis_table& answer)
{
    // On a result of 0 the table read from the cache stays in use and the file is not rewritten.
    if (answer.result() != kCacheIsCurrent) {
        setNadisTable(answer);
        engine::files::writePath(cachePath(), answer.SerializeAsString());
    }
    setComplete();
}
