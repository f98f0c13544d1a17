/*
 * Names the protobuf message types that this game adds to its registry, requests and answers
 * alike, each as a template argument of append. No message is built or sent here. VXGameMgr::init
 * creates the pool and calls initPrototype once on it, before it touches the user's account. The
 * network thread reads the registry while a connection is open, so the list has to be complete
 * before that and must not change during it.
 */
#include "gamebase/VXGameMessagePool.h"

#include "gamebase/msg_comm.pb.h"
#include "proto/msg_account.pb.h"
#include "proto/msg_accruedcharge.pb.h"
#include "proto/msg_achieve.pb.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_announ.pb.h"
#include "proto/msg_arena.pb.h"
#include "proto/msg_battle.pb.h"
#include "proto/msg_blacklist.pb.h"
#include "proto/msg_bless.pb.h"
#include "proto/msg_buff.pb.h"
#include "proto/msg_bzfb.pb.h"
#include "proto/msg_cdkey.pb.h"
#include "proto/msg_checkin.pb.h"
#include "proto/msg_citymaster.pb.h"
#include "proto/msg_createplayer.pb.h"
#include "proto/msg_dailytask.pb.h"
#include "proto/msg_dbdr.pb.h"
#include "proto/msg_delplayer.pb.h"
#include "proto/msg_deputy.pb.h"
#include "proto/msg_doctor.pb.h"
#include "proto/msg_dt.pb.h"
#include "proto/msg_family.pb.h"
#include "proto/msg_family_bag.pb.h"
#include "proto/msg_festival.pb.h"
#include "proto/msg_fight.pb.h"
#include "proto/msg_fund.pb.h"
#include "proto/msg_gang.pb.h"
#include "proto/msg_gangwar.pb.h"
#include "proto/msg_guide.pb.h"
#include "proto/msg_heart.pb.h"
#include "proto/msg_klw.pb.h"
#include "proto/msg_make_articles.pb.h"
#include "proto/msg_map.pb.h"
#include "proto/msg_marry.pb.h"
#include "proto/msg_mentoring.pb.h"
#include "proto/msg_monster.pb.h"
#include "proto/msg_nadismgr.pb.h"
#include "proto/msg_npc.pb.h"
#include "proto/msg_offpush.pb.h"
#include "proto/msg_online.pb.h"
#include "proto/msg_operationactivity.pb.h"
#include "proto/msg_optact_cyclecharge.pb.h"
#include "proto/msg_ornament_smelit.pb.h"
#include "proto/msg_passwordlock.pb.h"
#include "proto/msg_pet.pb.h"
#include "proto/msg_player_rename.pb.h"
#include "proto/msg_player_skill.pb.h"
#include "proto/msg_playerequip.pb.h"
#include "proto/msg_plunder.pb.h"
#include "proto/msg_presence.pb.h"
#include "proto/msg_prison.pb.h"
#include "proto/msg_pushmsg.pb.h"
#include "proto/msg_qhmj.pb.h"
#include "proto/msg_query_info.pb.h"
#include "proto/msg_rank.pb.h"
#include "proto/msg_receivebox.pb.h"
#include "proto/msg_redenvelope.pb.h"
#include "proto/msg_redwar.pb.h"
#include "proto/msg_ride.pb.h"
#include "proto/msg_scene.pb.h"
#include "proto/msg_sevenday.pb.h"
#include "proto/msg_shop.pb.h"
#include "proto/msg_slts.pb.h"
#include "proto/msg_spread.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/msg_team.pb.h"
#include "proto/msg_trade.pb.h"
#include "proto/msg_update.pb.h"
#include "proto/msg_vip.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "proto/msg_zf.pb.h"
#include "proto/obj_optact_turntable.pb.h"
#include "proto/obj_player.pb.h"

// One statement per schema. A message that is missing here is skipped when it arrives, whoever waits for it.
void VXGameMessagePool::initPrototype()
{
    // The arguments are types, so a name that the generated headers do not declare fails to
    // compile. A name left out compiles quietly and shows up as a message that never reaches its
    // handler. A new schema needs its include above as well as its statement here.
    append<vx::req_presence, vx::rsp_presence>();
    append<vx::req_createplayer, vx::rsp_createplayer>();
    // Three requests stand beside two answers: req_set_equip has no answer of its own name in this
    // list.
    append<vx::req_equips, vx::req_set_equip, vx::rsp_equips, vx::req_equip_operate, vx::rsp_equip_operate>();
    // The class is called rsp_secne_grid, with letters in another order than in req_scene_grid. A
    // search by one spelling misses the other, and the name can change here only together with the
    // schema.
    append<vx::req_scene_move, vx::rsp_scene_onmove, vx::rsp_room_presence_confirm, vx::req_scene_transmit,
           vx::req_player_scene_transmit, vx::rsp_scene_flashmove, vx::req_scene_grid, vx::rsp_secne_grid,
           vx::req_set_appellation, vx::rsp_set_appellation, vx::rsp_dy_mapentry, vx::req_playerpos, vx::rsp_playerpos,
           vx::req_teamleader_move, vx::rsp_teamleader_move>();
    append<vx::req_map, vx::rsp_map, vx::req_mapentry, vx::rsp_mapentry, vx::req_mapnpc, vx::rsp_mapnpc>();
    // One request and four answers, so the name of an answer does not tell which request, if any,
    // it belongs to.
    append<vx::req_npc, vx::rsp_npc, vx::rsp_optnpc, vx::rsp_master_npc, vx::rsp_role_npc>();
    // These four live in the namespace gm, while the statements around them use vx. The namespace
    // is part of the type, so the prefix cannot be swapped to match the neighbours.
    append<gm::req_mytask, gm::rsp_mytask, gm::req_dbtask, gm::rsp_dbtask>();
    append<vx::req_monster, vx::rsp_monster, vx::req_monstertype, vx::rsp_monstertype>();
    append<vx::req_battle_pk, vx::rsp_battle_pk, vx::req_battle_friendlypk, vx::rsp_battle_friendlypk>();
    // No request in this group has an answer of the same name. Whoever follows a team action has
    // to look at the handlers of teamresult, notify_enterteam, teamleave and teamupdate instead of
    // searching for a matching pair.
    append<vx::rsp_teamresult, vx::req_createteam, vx::req_enterteam, vx::req_invite_enterteam,
           vx::rsp_notify_enterteam, vx::req_confirm_enterteam, vx::req_teamopt, vx::rsp_teamleave,
           vx::rsp_teamupdate>();
    // Apart from fight_scene, the names here do not pair up. Ready, useskill, escape and autofight
    // are requests without a namesake, while seq, roundinit_seq, finish, realtimehp and seqfinish
    // are answers without one.
    append<vx::req_fight_scene, vx::req_fight_ready, vx::rsp_fight_scene, vx::rsp_fight_seq, vx::req_fight_useskill,
           vx::rsp_roundinit_seq, vx::req_fight_escape, vx::rsp_fight_finish, vx::rsp_fight_realtimehp,
           vx::req_autofight, vx::rsp_fight_seqfinish>();
    append<vx::req_obj_skill, vx::rsp_obj_skill, vx::req_elevate_skill, vx::rsp_elevate_skill, vx::req_skill,
           vx::rsp_skill, vx::req_obj_upgrade_skill, vx::rsp_obj_upgrade_skill>();
    // The one entry with neither a request nor an answer prefix. It is an object type, and its
    // place in the list keeps it from being skipped when it arrives as a message by itself.
    append<vx::ObjPlayer>();
    append<vx::req_mypet, vx::rsp_mypet, vx::req_operate_pet, vx::rsp_operate_pet, vx::req_skill_book_mem,
           vx::rsp_skill_book_mem, vx::req_pet_fightspan, vx::rsp_pet_fightspan, vx::req_pet_inherit_price,
           vx::rsp_pet_inherit_price, vx::req_pet_exp_lv, vx::rsp_pet_exp_lv>();
    append<vx::req_shop, vx::rsp_shop, vx::req_shop_buy, vx::rsp_shop_buy>();
    // The answer about the award is spelled rsq_myvipaward. Searching the code for the prefix rsp_
    // does not find it.
    append<vx::rsp_vip, vx::req_vip, vx::rsp_myvip, vx::req_myvip, vx::rsq_myvipaward, vx::req_myvipaward,
           vx::req_vip_privilege, vx::rsp_vip_privilege>();
    append<vx::req_marry, vx::rsp_marry, vx::req_marry_ready, vx::rsp_marry_ready, vx::req_up_marry_ring,
           vx::rsp_up_marry_ring, vx::req_marry_ring_conf, vx::rsp_marry_ring_conf, vx::rsp_firework>();
    // Two more answers carry the prefix rsq_ here, those for myachieveaward and settitle, while
    // achieve_award has the usual one. myachieveaward and achieve_award are separate pairs of
    // types and both are needed.
    append<vx::req_achieve, vx::rsp_achieve, vx::req_myachieve, vx::rsp_myachieve, vx::req_myachieveaward,
           vx::rsq_myachieveaward, vx::req_settitle, vx::rsq_settitle, vx::req_achieve_award, vx::rsp_achieve_award,
           vx::rsp_updatemyachieve>();
    append<vx::req_rank_all, vx::rsp_rank_all>();
    append<vx::req_tradedata, vx::rsp_tradedata, vx::req_puttrade, vx::rsp_puttrade, vx::req_oper_trade,
           vx::rsp_oper_trade>();
    append<vx::req_update, vx::rsp_update>();
    // The answers challenge_list, rank and record have no request of their own name, and
    // req_arena_content has no answer of its own name.
    append<vx::req_arena, vx::rsp_arena, vx::req_arena_content, vx::rsp_arena_challenge_list, vx::rsp_arena_rank,
           vx::rsp_arena_record, vx::req_arena_challenge, vx::req_arena_buychallenge, vx::rsp_arena_buychallenge,
           vx::req_arena_cooldown, vx::rsp_arena_cooldown, vx::rsp_arena_challenge>();
    // Thirteen pairs and one extra answer, rsp_push_invite_joingang, which has no request of its
    // name and is a different type from rsp_invite_joingang. The messages about gang wars have a
    // statement of their own further down.
    append<vx::req_gang_list, vx::rsp_gang_list, vx::req_my_gang, vx::rsp_my_gang, vx::req_create_gang,
           vx::rsp_create_gang, vx::req_join_gang, vx::rsp_join_gang, vx::rsp_edit_gang, vx::req_edit_gang,
           vx::req_opt_gang, vx::rsp_opt_gang, vx::req_enemy_gang, vx::rsp_enemy_gang, vx::req_opt_enemygang,
           vx::rsp_opt_enemygang, vx::req_gang_conf, vx::rsp_gang_conf, vx::req_receive_gangactaward,
           vx::rsp_receive_gangactaward, vx::req_accept_gangtask, vx::rsp_accept_gangtask, vx::req_invite_joingang,
           vx::rsp_invite_joingang, vx::rsp_push_invite_joingang, vx::req_enemygangmember_trace,
           vx::rsp_enemygangmember_trace>();
    append<vx::req_mybless, vx::rsp_mybless, vx::req_bless_for_coin, vx::rsp_bless_for_coin>();
    // A request with no answer beside it, like req_call further down.
    append<vx::req_heart>();
    append<vx::req_dailytasktype, vx::rsp_dailytasktype, vx::req_mydailytasktype, vx::rsp_mydailytasktype,
           vx::req_buydailytask, vx::rsp_buydailytask, vx::req_quikcomplete_dailytask, vx::rsp_quikcomplete_dailytask,
           vx::req_mywelfare, vx::rsp_mywelfare>();
    append<vx::req_mycheckin, vx::rsp_mycheckin, vx::req_checkin, vx::rsp_checkin>();
    // Five requests stand beside three answers. The requests tell an online player from a ranked
    // one and a ranked pet from another, but there is a single answer type for players and a
    // single one for pets.
    append<vx::req_query_articles, vx::rsp_query_articles, vx::req_query_onlineplayer, vx::req_query_rankplayer,
           vx::rsp_query_player, vx::req_query_rankpet, vx::req_query_pet, vx::rsp_query_pet>();
    append<vx::req_myblacklist, vx::rsp_myblacklist, vx::req_opt_blacklist>();
    append<vx::req_vxcmd, vx::rsp_vxcmd>();
    // The first pair is spelled ornament and the pair of rules oranment. Both are names of
    // generated classes, so a search for one spelling finds half of the group.
    append<vx::req_ornament_strong, vx::rsp_ornament_strong, vx::req_synthesis, vx::rsp_synthesis,
           vx::req_synthesis_rule, vx::rsp_synthesis_rule, vx::req_oranment_strong_rule,
           vx::rsp_oranment_strong_rule>();
    append<vx::rsp_qhmj_mypost, vx::req_qhmj_opt, vx::rsp_qhmj_opt>();
    append<vx::req_plunder_title, vx::rsp_plunder_title, vx::req_plunder, vx::rsp_plunder>();
    append<vx::req_leave_prison, vx::rsp_leave_prison, vx::req_leave_prison_confirm, vx::rsp_leave_prison_confirm>();
    // Joins the activity messages with those for dbdr. rsp_activityinf has no request of its name.
    append<vx::rsp_activityinf, vx::req_dbdr_collect, vx::rsp_dbdr_collect, vx::req_dbdr_over, vx::rsp_dbdr_over,
           vx::req_myactivity, vx::rsp_myactivity, vx::req_recieve_myact, vx::rsp_recieve_myact, vx::req_activityplan,
           vx::rsp_activityplan>();
    append<vx::req_my_doctor, vx::rsp_my_doctor>();
    append<vx::req_vxslts, vx::rsp_vxslts>();
    // One answer type stands beside two requests, to exit and to refresh.
    append<vx::rsp_deputy_data, vx::req_exit_deputy, vx::req_refresh_deputy>();
    // The second group from gm. rsp_commtip and rsp_namespace are answers without a request of
    // their name; comm_rank is a pair, and a different one from vx's rank_all.
    append<gm::rsp_commtip, gm::rsp_namespace, gm::req_comm_rank, gm::rsp_comm_rank>();
    append<vx::req_player_klw, vx::rsp_player_klw>();
    append<vx::req_gang_war, vx::rsp_gang_war, vx::req_gangwar_enroll, vx::rsp_gangwar_enroll,
           vx::rsp_player_gangwarcd>();
    append<vx::req_online, vx::rsp_online, vx::req_online_award, vx::rsp_online_award, vx::req_online_mem,
           vx::rsp_online_mem>();
    append<vx::req_buff, vx::rsp_buff, vx::rsp_buff_expired>();
    append<vx::req_announcement, vx::rsp_announcement>();
    append<vx::req_guide_content, vx::rsp_guide_content, vx::req_my_guide, vx::rsp_my_guide, vx::req_myguide_report>();
    append<vx::req_cdkey_award, vx::rsp_cdkey_award>();
    append<vx::req_changepasswd, vx::rsp_changepasswd, vx::rsp_account_relogin>();
    append<vx::req_call>();
    append<vx::req_operationactivity, vx::rsp_operationactivity, vx::req_myoptactbutton, vx::rsp_myoptactbutton,
           vx::req_opt_synthesis, vx::rsp_opt_synthesis, vx::req_myoptact, vx::rsp_myoptact>();
    append<vx::req_optact_turntable_draw, vx::rsp_optact_turntable_draw, vx::req_optact_turntable_click,
           vx::rsp_optact_turntable_click, vx::req_optact_turntable_tentime_click,
           vx::rsp_optact_turntable_tentime_click>();
    append<vx::req_player_rename, vx::rsp_player_rename>();
    append<vx::req_ornament_smelit, vx::rsp_ornament_smelit>();
    append<vx::req_myfund, vx::rsp_myfund, vx::req_buy_fund, vx::rsp_buy_fund>();
    append<vx::req_receivebox, vx::rsp_receivebox>();
    append<vx::req_delplayer, vx::rsp_delplayer>();
    append<vx::req_formulainfo, vx::rsp_formulainfo, vx::req_exchange_item, vx::rsp_exchange_item>();
    append<vx::req_subdtanswer, vx::rsp_subdtanswer>();
    append<vx::req_choose_cycle_charge_class, vx::rsp_choose_cycle_charge_class, vx::req_cycle_charge_award,
           vx::rsp_cycle_charge_award, vx::req_mycycle_charge, vx::rsp_mycycle_charge, vx::req_cycle_charge_conf,
           vx::rsp_cycle_charge_conf>();
    append<vx::req_sendredenvelope, vx::rsp_sendredenvelope, vx::req_getredenvelope, vx::rsp_getredenvelope>();
    // req_mentoring_ad is listed here, but its answer has a statement of its own at the end of the
    // list.
    append<vx::req_myapprentice, vx::rsp_myapprentice, vx::req_mentoring, vx::rsp_mentoring, vx::req_mentoring_ad,
           vx::req_remove_mentoring, vx::rsp_remove_mentoring>();
    append<vx::req_getmyzf, vx::rsp_getmyzf, vx::req_upgradezf, vx::rsp_upgradezf, vx::req_brushzf, vx::rsp_brushzf,
           vx::req_changezf, vx::rsp_changezf, vx::req_zfeffect, vx::rsp_zfeffect, vx::req_zfupgrade, vx::rsp_zfupgrade,
           vx::req_queryplayerzf, vx::rsp_queryplayerzf>();
    // The names differ by more than the prefix: the answer says need_buy_box_count, the request
    // buy_box_count.
    append<vx::rsp_need_buy_box_count, vx::req_buy_box_count>();
    append<vx::req_mine_spread_info, vx::rsp_mine_spread_info>();
    // The purchases of a gardener and a guard and the consent to a guard have no answer of their
    // own name, and rsp_guard_notice has no request of its name. The rest are pairs.
    append<vx::req_family_conf, vx::rsp_family_conf, vx::req_family_buy_conf, vx::rsp_family_buy_conf,
           vx::req_create_family, vx::rsp_create_family, vx::req_family, vx::rsp_family, vx::req_msg, vx::rsp_msg,
           vx::req_opt_seed, vx::rsp_opt_seed, vx::req_buy_gardener, vx::req_buy_guard, vx::req_visit_list,
           vx::rsp_visit_list, vx::req_family_exchange, vx::rsp_family_exchange, vx::req_guard_list, vx::rsp_guard_list,
           vx::rsp_guard_notice, vx::req_agree_guard, vx::req_self_family_info, vx::rsp_self_family_info>();
    append<vx::req_family_bag, vx::rsp_family_bag, vx::req_use_item, vx::rsp_use_item>();
    append<vx::req_my_seven_day, vx::rsp_my_seven_day, vx::req_award>();
    // The request has one more r than its answer, myaccruredcharge against myaccruedcharge, so the
    // two do not turn up in one search.
    append<vx::req_myaccruredcharge, vx::rsp_myaccruedcharge, vx::req_awardaccruedcharge>();
    append<vx::req_offpush, vx::rsp_offpush>();
    append<vx::req_rides, vx::rsp_rides, vx::req_myride, vx::rsp_myride, vx::req_operate_ride, vx::rsp_operate_ride>();
    append<vx::req_my_festival, vx::rsp_my_festival, vx::req_festival_award, vx::req_festival_synthesis,
           vx::rsp_festival_synthesis>();
    // The member list is answered by rsq_redroom_member, again with the rarer prefix. Creating a
    // room and acting in one have no answers of their own name.
    append<vx::req_redroomlist, vx::rsp_redroomlist, vx::req_create_redwarroom, vx::req_redwar_oper,
           vx::rsp_redwar_myroom, vx::req_redroom_member, vx::rsq_redroom_member, vx::rsp_exit_myroom>();
    // Five requests with two answers: appeal has one of its own name, and rsp_tip matches none of
    // the requests.
    append<vx::req_setpassword, vx::req_chancepassword, vx::req_appeal, vx::rsp_appeal, vx::req_reappeal,
           vx::req_unlock, vx::rsp_tip>();
    append<vx::rsp_citymaster_challenge>();
    append<vx::rsp_nadis_table>();
    append<vx::rsp_mentoring_ad>();

    // This method overrides the base's, so a virtual call does not reach that one by itself.
    // Without this line the framework's own messages would be missing from the registry.
    GameMessagePool::initPrototype();
}
