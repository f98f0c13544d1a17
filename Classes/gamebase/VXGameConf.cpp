/*
 * Keeps a map of named integers in step with the server. initDefault subscribes to the answer
 * first, then fills the map from the local table so that values are at hand before the server
 * replies, and last sends a request carrying the table's stamp. An accepted answer is laid over
 * the map, and names that it does not mention keep their values.
 */
#include "gamebase/VXGameConf.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "proto/msg_gameconf.pb.h"

namespace {

const CachedTable kTable({
    .file = "conf.db",
    .stampKey = "gm.rsp_game_conf",
    .create = "create table if not exists tConf(fParamName text primary key, fValue integer)",
    .select = "select * from tConf",
    .replace = "replace into tConf(fParamName,fValue) values(?,?)",
});

void bindRow(SQLiteQuery& row, const gm::gameconf_obj& parameter)
{
    row << parameter.confkey() << parameter.confvalue();
}

} // namespace

void VXGameConf::initDefault()
{
    handlers_.on(this, &VXGameConf::onRspGameConf);
    loadFromDB();
    onReqGameConf();
}

int VXGameConf::getParam(std::string_view name) const
{
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? 0 : found->second;
}

void VXGameConf::loadFromDB()
{
    kTable.load([this](const SQLiteResult& row) { parameters_[row.getString(0)] = row.getInt(1); });
}

void VXGameConf::onReqGameConf()
{
    gm::req_game_conf request;
    request.set_updatetime(kTable.stamp());
    send(request);
}

void VXGameConf::onRspGameConf(const gm::rsp_game_conf& answer)
{
    // Set ahead of the merge, so an answer that merge turns down counts as received too.
    received_ = true;
    if (!kTable.merge(answer.updatetime(), answer.obj(), bindRow))
        return;
    for (const auto& parameter : answer.obj())
        parameters_[parameter.confkey()] = parameter.confvalue();
}
