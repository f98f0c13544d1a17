#include "fight/FightBaseHandler.h"

#include "engine/Sprite.h"
#include "logic/battle/VXGameFightMgr.h"
#include "proto/msg_fight.pb.h"

#include <limits>

FightBaseHandler* FightBaseHandler::create()
{
    auto* handler = engine::make<FightBaseHandler>();
    return handler->init() ? handler : nullptr;
}

FightBaseHandler::~FightBaseHandler() = default;

int FightBaseHandler::percentOf(long long value, long long maximum)
{
    if (maximum <= 0)
        return 0;
    const long long percent = value * 100 / maximum;
    return static_cast<int>(
        std::clamp<long long>(percent, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void FightBaseHandler::initFightScene() {}

bool FightBaseHandler::startGame()
{
    return VXGameFightMgr::getInstance()->getFightScene() != nullptr;
}

void FightBaseHandler::update(float) {}
void FightBaseHandler::runFightStep() {}
void FightBaseHandler::SkillActionEnd() {}
void FightBaseHandler::EscapeOver() {}
void FightBaseHandler::clickSkillBtn(engine::Node&) {}
void FightBaseHandler::beginFight() {}
void FightBaseHandler::endFight() {}
void FightBaseHandler::beginRoundInit() {}
void FightBaseHandler::endRoundInit() {}
void FightBaseHandler::runRoundInitStep() {}
void FightBaseHandler::freshTeamMembers() {}
void FightBaseHandler::clearDeadNode() {}
void FightBaseHandler::sendMsgReqFightReady() {}
bool FightBaseHandler::overGame()
{
    return over_;
}
void FightBaseHandler::onReqFightSeqFinish() {}
void FightBaseHandler::onRspFightSeqFinish(const vx::rsp_fight_seqfinish&) {}
void FightBaseHandler::runEscape(bool) {}
void FightBaseHandler::shakeScene(float) {}
engine::Sprite* FightBaseHandler::RenderTextureFromMap(engine::Size)
{
    return nullptr;
}
void FightBaseHandler::refreshSkillBtn(int) {}
void FightBaseHandler::EnableUserSkill(bool) {}
void FightBaseHandler::clickAutoBtn() {}
void FightBaseHandler::clickCancelBtn() {}
void FightBaseHandler::clickRunAwayBtn() {}
bool FightBaseHandler::onSureRunAway(bool)
{
    return true;
}
void FightBaseHandler::onEscapeFail() {}
void FightBaseHandler::addBoss(const VXGameFightObjMember&) {}
void FightBaseHandler::updataRealTimeHp(int, int) {}
void FightBaseHandler::clickShowBufDesc(engine::Node&) {}
void FightBaseHandler::destroyLeftBufDescLayer() {}
void FightBaseHandler::destroyRightBufDescLayer() {}
void FightBaseHandler::checkMsg(const GameRoomChatMsg&) {}
