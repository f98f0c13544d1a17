#include "gamebase/GameCommMgr.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/msg_comm.pb.h"

#include <fmt/format.h>

namespace {

constexpr TextId kGained{871};

using ValueKey = std::pair<std::string_view, std::string_view>;

ValueKey keyOf(const GameObjCommNameSpace& entry)
{
    return {entry.getNameSpace(), entry.getName()};
}

template <class Key, class Value>
void eraseFirst(std::vector<GameObjCommNameSpace>& entries, Key key, const Value& value)
{
    if (const auto found = std::ranges::find(entries, value, key); found != entries.end())
        entries.erase(found);
}

GameObjCommRankRow rowOf(const google::protobuf::RepeatedPtrField<std::string>& cells)
{
    GameObjCommRankRow row;
    for (const auto& cell : cells)
        row.addString(cell);
    return row;
}

} // namespace

int GameObjCommNameSpace::getValue() const
{
    return value_ ? leadingInt(*value_) : 0;
}

const char* GameObjCommRankRow::getStringByIndex(int index) const
{
    const auto* cell = rowAt(cells_, index);
    return cell ? cell->c_str() : nullptr;
}

GameCommMgr::GameCommMgr()
{
    handlers_.on(this, &GameCommMgr::onRspTip);
    handlers_.on(this, &GameCommMgr::onRspNameSpace);
    handlers_.on(this, &GameCommMgr::onRspNewArticles);
}

void GameCommMgr::showGainTip(const GameArticles& article, int count)
{
    screens::tip(fmt::format("{}{}x{}", text(kGained), article.getName(), count), screens::Host::MainScene);
}

void GameCommMgr::onRspTip(const gm::rsp_commtip& notice)
{
    if (notice.type() != 0)
        return;
    const bool fighting = screens::scenes().running() == screens::SceneKind::Fight;
    screens::tip(notice.tip(), fighting ? screens::Host::MainScene : screens::Host::RunningScene);
}

void GameCommMgr::onRspNewArticles(const gm::rsp_comm_acquire& notice)
{
    if (!screens::mainScene().exists())
        return;
    for (const auto& item : notice.items()) {
        if (const auto* article = findTemplate(item.articlesid())) {
            screens::mainScene().flyArticle(item.articlesid());
            showGainTip(*article, item.count());
        }
    }
}

const GameObjCommNameSpace* GameCommMgr::getCommNameSpaceByNameSpaceAndName(std::string_view nameSpace,
                                                                            std::string_view name) const
{
    return findRow(values_, keyOf, ValueKey{nameSpace, name});
}

const GameObjCommNameSpace* GameCommMgr::getCommNameSpaceByIndex(int index) const
{
    return rowAt(values_, index);
}

const char* GameCommMgr::getStringValueByNameSpaceAndName(std::string_view nameSpace, std::string_view name) const
{
    const auto* entry = getCommNameSpaceByNameSpaceAndName(nameSpace, name);
    return entry ? entry->getStrValue() : nullptr;
}

int GameCommMgr::getValueByNameSpaceAndName(std::string_view nameSpace, std::string_view name) const
{
    const auto* entry = getCommNameSpaceByNameSpaceAndName(nameSpace, name);
    return entry ? entry->getValue() : 0;
}

void GameCommMgr::destroyCommNameSpaceByNameAndSpace(std::string_view nameSpace, std::string_view name)
{
    eraseFirst(values_, keyOf, ValueKey{nameSpace, name});
}

void GameCommMgr::destroyCommNameSpaceByNameSpace(std::string_view nameSpace)
{
    eraseFirst(values_, &GameObjCommNameSpace::getNameSpace, nameSpace);
}

void GameCommMgr::onRspNameSpace(const gm::rsp_namespace& notice)
{
    for (const auto& change : notice.namespace_()) {
        if (change.opt() == gm::NAMESPACE_OPT_REMOVE)
            destroyCommNameSpaceByNameAndSpace(change.namespace_(), change.name());
        else if (change.opt() == gm::NAMESPACE_OPT_CLEAR)
            destroyCommNameSpaceByNameSpace(change.namespace_());
        else
            setValue(change);
    }
    valueObservers_.notifyUntilFalse(notice);
}

void GameCommMgr::setValue(const gm::obj_comm_namespace& change)
{
    auto* entry = findRow(values_, keyOf, ValueKey{change.namespace_(), change.name()});
    if (!entry) {
        entry = &values_.emplace_back();
        entry->setNameSpace(change.namespace_());
        entry->setName(change.name());
    }
    if (change.has_value())
        entry->setStrValue(change.value());
}

bool GameCommMgr::onReqCommRank(const std::string& nameSpace, const std::string& name)
{
    handlers_.on(this, &GameCommMgr::onRspCommRank);
    rankRows_.clear();
    rankTitle_.reset();

    auto request = ownRequest<gm::req_comm_rank>();
    request.set_namespace_(nameSpace);
    request.set_name(name);
    return send(request);
}

GameObjCommRankRow* GameCommMgr::getCommRankRowByIndex(int index)
{
    return rowAt(rankRows_, index);
}

void GameCommMgr::onRspCommRank(const gm::rsp_comm_rank& answer)
{
    handlers_.off<gm::rsp_comm_rank>();
    rankTitle_ = rowOf(answer.title());
    for (const auto& row : answer.rows())
        rankRows_.push_back(rowOf(row.colvalue()));
    rankObservers_.notifyUntilFalse(answer);
}
