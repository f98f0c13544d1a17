/*
 * Builds the steps of a battle from the server's messages: readStep() copies what both kinds
 * share, then each constructor adds its own fields, leaving optional ones at their defaults when
 * the message lacks them.
 */
#include "logic/battle/VXGameFightSeq.h"

#include "proto/msg_fight.pb.h"

template <class Message>
void FightStep::readStep(const Message& message)
{
    setSeqId(message.seqid());
    setUserId(message.userid());
    setPlayerId(message.playerid());
    setFightRound(message.fightround());
    for (const auto& member : message.member())
        addFightMembers(member);
    if (message.has_nextattackerindex())
        nextAttackerIndex_ = message.nextattackerindex();
}

VXGameFightSeq::VXGameFightSeq(const vx::rsp_fight_seq& message)
{
    readStep(message);
    if (message.has_sp())
        setSp(message.sp());
    setAttactIndex(message.attackindex());
    setAttackAfterHp(message.attackafterhp());
    setSkillId(message.skillid());
    setAttr(message.attr());
    if (message.has_fightinfo())
        setFightObjInfo(message.fightinfo());
    setSceneInfo(message.sceneinfo());
}

void VXGameFightSeq::setSceneInfo(const vx::objfightsceneinfo& record)
{
    // A record without content clears the text, and getSceneInfo() gives null. The constructor
    // relies on this, as it passes the scene on without a presence test.
    sceneText_ = record.has_content() ? std::optional(record.content()) : std::nullopt;
}

VXGameRoundInitSeq::VXGameRoundInitSeq(const vx::rsp_roundinit_seq& message)
{
    readStep(message);
    if (message.has_roundinit())
        setRoundInit(message.roundinit());
}

void VXGameRoundInitSeq::setRoundInit(const vx::objfightroundinit& record)
{
    // Made before the test, so getRoundInit() is non-null even for a record without a behaviour.
    roundInit_.emplace();
    if (record.has_behavior())
        roundInit_->setFightBehavior(record.behavior());
}
