/*
 * Copies the server's gang, member and task records into the structs that the client keeps.
 * Optional fields are copied only when the record carries them, so a partial record can be applied
 * over a held struct without wiping the rest. On a fresh struct an absent field leaves the
 * default.
 */
#include "logic/gang/GangRecords.h"

#include "proto/msg_gang.pb.h"

void VXGamePlayerObjGang::apply(const vx::obj_gang& record)
{
    gangId = record.gangid();
    if (record.has_name())
        name = record.name();
    if (record.has_chairmanname())
        chairmanName = record.chairmanname();
    if (record.has_hasmember())
        memberCount = record.hasmember();
    if (record.has_maxmember())
        maxMembers = record.maxmember();
    if (record.has_gangranking())
        ranking = record.gangranking();
    if (record.has_activevalue())
        activeValue = record.activevalue();
    if (record.has_fightvalue())
        fightValue = record.fightvalue();
    if (record.has_announcement())
        announcement = record.announcement();
    if (record.has_autoagree())
        autoAgree = record.autoagree();
    if (record.has_dayactvalue())
        dayActValue = record.dayactvalue();
    if (record.has_gangwarenroll())
        gangWarEnroll = record.gangwarenroll();
}

void VXGamePlayerObjGangMember::apply(const vx::obj_gang_member& record)
{
    gangId = record.gangid();
    userId = record.userid();
    playerId = record.playerid();
    if (record.has_sexy())
        sex = record.sexy();
    if (record.has_phyle())
        phyle = record.phyle();
    if (record.has_nickname())
        nickname = record.nickname();
    if (record.has_lv())
        level = record.lv();
    if (record.has_fightvalue())
        fightValue = record.fightvalue();
    // Zero means on line, so presence is what counts: a record carrying 0 marks the member as on
    // line, while one without the field keeps the last known time.
    if (record.has_last_login_time())
        lastLoginTime = record.last_login_time();
    if (record.has_activevalue())
        activeValue = record.activevalue();
    if (record.has_class_())
        gangClass = record.class_();
    if (record.has_ismember())
        isMember = record.ismember();
}

void VXGamePlayerObjGangTask::apply(const vx::obj_gang_task& record)
{
    taskId = record.task_id();
    // Title, description and award are replaced on each call, so a record for a held task has to
    // be whole, apart from its two times.
    title = record.title();
    desc = record.desc();
    awardArticleId = record.awardarticlesid();
    if (record.has_begintime())
        beginTime = record.begintime();
    if (record.has_endtime())
        endTime = record.endtime();
}
