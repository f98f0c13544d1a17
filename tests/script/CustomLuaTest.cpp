/*
 * Runs Lua chunks in the game's shared script engine and checks what the bound C++ classes answer.
 * A table of calls is loaded as globals and each row is run under pcall. A walk over the class
 * tables then reports any function that neither a row nor a getter list names, so a new binding
 * fails the test until it is listed. The other tests cover refused arguments, extreme dialog
 * levels, popups released by Lua, and scripts that try to replace a member of a shared object.
 * Chunks share state through Lua globals, so the order in which they run matters.
 */
#include "dialogs/script/DialogByLua.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GamePlayerDailyTask.h"
#include "gamebase/msg_comm.pb.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/activity/VXGameTurnTableMgr.h"
#include "lua/Binding.h"
#include "lua/LuaEngine.h"
#include "proto/msg_operationactivity.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "script/VXTaskLua.h"
#include "support/LogCapture.h"
#include "support/MainSceneTest.h"

#include <fmt/format.h>
#include <lua.hpp>

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// One call of every bound function, in the order of registration, each with what it must answer. A row is a
// class, a function and a chunk that calls it; `check` (below) fails the chunk.
constexpr const char* kCalls = R"(
local host = VXTaskLua:shareTaskLua()
local dialog = DialogByLua:create(1, "conf/none.lua", 0)
GameComm:addDialogSceneToMainLayer(dialog)
local size = engine.Size(100, 50)
local point = engine.Vec2(3, 4)
local white = engine.Color(255, 255, 255)

calls = {
  {"VXTaskLua", "shareTaskLua", function() check(VXTaskLua:shareTaskLua() == host) end},
  {"VXTaskLua", "isExistTask", function() check(host:isExistTask("1,999999") == false) end},
  {"VXTaskLua", "checkTask", function() check(host:checkTask(999999, 0) == false) end},
  {"VXTaskLua", "getPlayerLv", function() check(host:getPlayerLv() == host:getPlayerAttr(7)) end},
  {"VXTaskLua", "isExistItems", function() check(host:isExistItems("0") == false) check(host:isExistItems("2,13000008,10")) check(host:isExistItems("2,13000008,11") == false) end},
  {"VXTaskLua", "createDialogue", function() host:createDialogue("2,7,0,101,1001,102") end},
  {"VXTaskLua", "createDialogueExt", function() host:createDialogueExt(0, 101) end},
  {"VXTaskLua", "createMenuItem", function() host:createMenuItem(1, 0, "type=1&taskid=5") end},
  {"VXTaskLua", "getParamValue", function()
      check(host:getParamValue("type=1&taskid=12", "taskid") == 12)
      check(host:getParamValue("type=1&taskid=12", "id") == 12)
      check(host:getParamValue("type=1", "npcid") == -1)
      check(host:getParamValue("type=1&taskid=", "taskid") == -1) end},
  {"VXTaskLua", "sendMsgCommand", function() check(host:sendMsgCommand(7, "type=1&taskid=5")) end},
  {"VXTaskLua", "isExistLayer", function() check(host:isExistLayer() == false) end},
  {"VXTaskLua", "setDialogType", function() host:setDialogType(1, -1) end},
  {"VXTaskLua", "checkPlayerMarried", function() check(host:checkPlayerMarried() == 0) end},
  {"VXTaskLua", "createMarrayBtn", function() check(host:createMarrayBtn(1) == false) end},
  {"VXTaskLua", "createDailyMenuItem", function() check(host:createDailyMenuItem(1) == 0) end},
  {"VXTaskLua", "showWait", function() host:showWait() end},
  {"VXTaskLua", "sendMsgCreateDeputyCreate", function() host:sendMsgCreateDeputyCreate(-5) end},
  {"VXTaskLua", "checkQhmjNpc", function() check(host:checkQhmjNpc(1) == 0) end},
  {"VXTaskLua", "getPlayerAttr", function() check(host:getPlayerAttr(7.9) == host:getPlayerAttr(7)) end},
  {"VXTaskLua", "getMemberAttr", function() check(host:getMemberAttr(1, 2, 0) == 0) end},
  {"VXTaskLua", "setNpcHead", function() host:setNpcHead(1) end},
  {"VXTaskLua", "setNpcName", function() host:setNpcName(1) end},
  {"VXTaskLua", "setRichText", function() host:setRichText("strid=3") end},
  {"VXTaskLua", "createBtn", function() host:createBtn("Go", 3) host:createBtn(12, 1, 3) end},
  {"VXTaskLua", "clearDialog", function() host:clearDialog(8) end},
  {"VXTaskLua", "sendMsg", function() check(host:sendMsg(0, "") == false) end},
  {"VXTaskLua", "setLuaType", function() host:setLuaType(0) end},
  {"VXTaskLua", "getLuaType", function() check(host:getLuaType() == 0) end},
  {"VXTaskLua", "showContent", function() host:showContent(2, "actId=1") end},
  {"VXTaskLua", "setArticlesAndCount", function() host:setArticlesAndCount(10010001, 5) end},
  {"VXTaskLua", "createBigBtn", function() host:createBigBtn("Go", 4) host:createBigBtn(663, 0, 2) end},
  {"VXTaskLua", "checkTeammateLv", function() check(host:checkTeammateLv(200)) end},
  {"VXTaskLua", "getNpcType", function() check(host:getNpcType(-1) == 0) end},
  {"VXTaskLua", "getNpcStatus", function() check(host:getNpcStatus(-1) == 0) end},
  {"VXTaskLua", "getNpcData", function() check(host:getNpcData(-1, "userid") == 0) end},
  {"VXTaskLua", "getDialogByLua", function() check(host:getDialogByLua() == dialog) end},
  {"VXTaskLua", "getDeputyTraceNpcId", function() check(host:getDeputyTraceNpcId() == 0) end},
  {"VXTaskLua", "getDeputyTraceNpcName", function() check(host:getDeputyTraceNpcName(1) == "") end},
  {"VXTaskLua", "getMyMasterLv", function() check(host:getMyMasterLv() == -1) end},
  {"VXTaskLua", "getActiveStatus", function() check(host:getActiveStatus(-7) == 3) end},
  {"VXTaskLua", "getGangWarEnroll", function() local enrolled = host:getGangWarEnroll() check(enrolled >= -2 and enrolled <= 2) end},
  {"VXTaskLua", "getMemeberData", function() check(host:getMemeberData(1, 2, "gangid") == 0) end},
  {"VXTaskLua", "getPlayerData", function() check(host:getPlayerData("isInTeam") == 0) end},
  {"VXTaskLua", "createNextTip", function() host:createNextTip() end},
  {"VXTaskLua", "getTeammateCount", function() check(host:getTeammateCount() == 0) end},
  {"VXTaskLua", "getTeammmateLv", function() check(host:getTeammmateLv(0) == 0) end},
  {"VXTaskLua", "getTeammateName", function() check(host:getTeammateName(0) == nil) end},
  {"VXTaskLua", "addTip", function() host:addTip("Hello") end},
  {"VXTaskLua", "createAnswerBtn", function() host:createAnswerBtn("Yes", 5) end},
  {"VXTaskLua", "onReqSubDtAnswer", function() check(host:onReqSubDtAnswer(1, 2, 3)) end},
  {"VXTaskLua", "getMainUiLayer", function() host:getMainUiLayer() end},

  {"CCArticleWithCount", "create", function() check(CCArticleWithCount:create(10010001) ~= nil) end},
  {"CCArticleWithCount", "setGray", function() CCArticleWithCount:create(10010001, 2):setGray() end},
  {"CCArticleWithCount", "setUnGray", function() CCArticleWithCount:create(10010001):setUnGray() end},
  {"CCLableWithStroke", "create", function()
      check(CCLableWithStroke:create("a", "fonts/FZY3JW.TTF", 20) ~= nil)
      check(CCLableWithStroke:create("a", "fonts/FZY3JW.TTF", 20, white) ~= nil)
      check(CCLableWithStroke:create("a", "fonts/FZY3JW.TTF", 20, white, 2, engine.Color(0, 0, 0)) ~= nil) end},
  {"CCLableWithStroke", "changeStr", function()
      local label = CCLableWithStroke:create("a", "fonts/FZY3JW.TTF", 20)
      label:changeStr("b")
      check(label:text() == "b")
      label:setText("c")
      label:setFontSize(24)
      check(label:text() == "c" and label:fontSize() == 24) end},
  {"CCEquipLight", "create", function() check(CCEquipLight:create(size, 5) ~= nil) CCEquipLight:create("roleinfo/equipcell.png", 5) end},
  {"CCObjectNum", "create", function() CCObjectNum:create("shop/goldn.png", 12) end},
  {"CCCommStr", "getCommStr", function() check(CCCommStr:getCommStr() ~= nil) end},
  {"CCCommStr", "getStr", function() check(type(CCCommStr:getCommStr():getStr(27)) == "string") end},
  {"DialogAwardInfo", "create", function() DialogAwardInfo:create("commFrame/bg.png", size, 3) end},
  {"CCRichText", "create", function()
      check(CCRichText:create("x", size) ~= nil)
      check(CCRichText:create("x", size, 0, "fonts/FZY3JW.TTF", 15, white) ~= nil) end},
  {"CCRichText", "setText", function() CCRichText:create("x", size):setText("y") end},
  {"CCMyPlayer", "getMyPlayer", function() check(CCMyPlayer:getMyPlayer() ~= nil) end},
  {"CCMyPlayer", "MoveToAddr", function() CCMyPlayer:getMyPlayer():MoveToAddr(-1, -1, point) end},
  {"CCMyPlayer", "getNpcPt", function() check(CCMyPlayer:getMyPlayer():getNpcPt(-1, -1).x ~= nil) end},
  {"CCMyPlayer", "gotoDoTask", function() CCMyPlayer:getMyPlayer():gotoDoTask(-1) end},
  {"CCMyPlayer", "getFontName", function() check(CCMyPlayer:getMyPlayer():getFontName() == "fonts/FZY3JW.TTF") end},
  {"CCMyPlayer", "playerStopMove", function() CCMyPlayer:getMyPlayer():playerStopMove() end},
  {"CCMyMap", "shareMyMap", function() check(CCMyMap:shareMyMap() ~= nil) end},
  {"CCMyMap", "IsExitNpc", function() check(CCMyMap:shareMyMap():IsExitNpc(-1) == false) end},
  {"CCMyMap", "conveyToMap", function() CCMyMap:shareMyMap():conveyToMap(CCMyMap:shareMyMap():GetCurMapId()) end},
  {"CCMyMap", "GetCurMapId", function() check(CCMyMap:shareMyMap():GetCurMapId() > 0) end},
  {"CCMenuSimpleWithClip", "create", function() check(CCMenuSimpleWithClip:create() ~= nil) end},
  {"CCMenuSimpleWithClip", "createWithArray", function()
      local items = engine.Array:create() items:addObject(CCMenuItemSimple:create()) items:addObject(engine.Node:create())
      check(CCMenuSimpleWithClip:createWithArray(items):childCount() == 1) end},
  {"CCMenuSimpleWithClip", "setClipNode", function() CCMenuSimpleWithClip:create():setClipNode(engine.ScrollView:create(size)) end},
  {"CCMenuSimpleWithClip", "setInScrollView", function() CCMenuSimpleWithClip:create():setInScrollView() end},
  {"CCMenuSimpleWithClip", "isClickRepeat", function() CCMenuSimpleWithClip:create():isClickRepeat(false) end},
  {"CCMenuSimpleWithClip", "getSelectItem", function() check(CCMenuSimpleWithClip:create():getSelectItem() == nil) end},
  {"CCMenuSimpleWithClip", "SetSelectItem", function() CCMenuSimpleWithClip:create():SetSelectItem(nil) end},
  {"CCMenuItemSimple", "create", function() check(CCMenuItemSimple:create() ~= nil) end},

  {"GameArticlesMgr", "getInstance", function() check(GameArticlesMgr:getInstance() ~= nil) end},
  {"GameArticlesMgr", "findArticles", function()
      local catalogue = GameArticlesMgr:getInstance()
      check(catalogue:findArticles(0) == nil)
      check(tolua.type(catalogue:findArticles(60010001)) == "VXGameArticlesFixedBox")
      check(tolua.type(catalogue:findArticles(61000001)) == "VXGameArticlesRandBox")
      check(tolua.type(catalogue:findArticles(10010001)) == "GameArticles") end},
  {"GameArticles", "getArticlesID", function() check(GameArticlesMgr:getInstance():findArticles(10010001):getArticlesID() == 10010001) end},
  {"GameArticles", "getLevel", function() check(GameArticlesMgr:getInstance():findArticles(10010001):getLevel() >= 0) end},
  {"GameArticles", "getName", function() check(GameArticlesMgr:getInstance():findArticles(10010001):getName() == "Coins") end},
  {"GameArticles", "getDesc", function() check(GameArticlesMgr:getInstance():findArticles(10010001):getDesc() == "The everyday currency.") end},
  {"GameArticles", "getImage", function() check(GameArticlesMgr:getInstance():findArticles(10010001):getImage() == "coins") end},
  {"GameArticles", "getTypeName", function() check(type(GameArticlesMgr:getInstance():findArticles(10010001):getTypeName()) == "string") end},
  {"GameArticles", "getPrice", function()
      local gold, coin = GameArticlesMgr:getInstance():findArticles(61000001):getPrice(0, 0)
      check(gold == 6 and coin == 100) end},
  {"GameArticles", "isConst", function() check(type(GameArticlesMgr:getInstance():findArticles(10010001):isConst()) == "boolean") end},
  {"GameArticles", "canUse", function() check(type(GameArticlesMgr:getInstance():findArticles(10010001):canUse()) == "boolean") end},
  {"GameArticles", "canSell", function() check(type(GameArticlesMgr:getInstance():findArticles(10010001):canSell()) == "boolean") end},
  {"GameArticles", "canWear", function() check(type(GameArticlesMgr:getInstance():findArticles(10010001):canWear()) == "boolean") end},
  {"GameArticles", "canTrade", function() check(type(GameArticlesMgr:getInstance():findArticles(10010001):canTrade()) == "boolean") end},
  {"GameCommMgr", "getInstance", function() check(GameCommMgr:getInstance() ~= nil) end},
  {"GameCommMgr", "getValueByNameSpaceAndName", function() check(GameCommMgr:getInstance():getValueByNameSpaceAndName("a", "b") == 0) end},
  {"GameCommMgr", "getStringValueByNameSpaceAndName", function() check(GameCommMgr:getInstance():getStringValueByNameSpaceAndName("a", "b") == nil) end},
  {"GameCommMgr", "getCommRankTitle", function() GameCommMgr:getInstance():getCommRankTitle() end},
  {"GameCommMgr", "getCommRankRowCount", function() check(GameCommMgr:getInstance():getCommRankRowCount() == 1) end},
  {"GameCommMgr", "getCommRankRowByIndex", function() check(GameCommMgr:getInstance():getCommRankRowByIndex(0):getStringByIndex(0) == "Ann") check(GameCommMgr:getInstance():getCommRankRowByIndex(1) == nil) end},

  {"GameComm", "getMainLayer", function() check(GameComm:getMainLayer() ~= nil) end},
  {"GameComm", "getSceneLayer", function() check(GameComm:getSceneLayer(-77) == nil) end},
  {"GameComm", "addDialogSceneToMainLayer", function() local d = DialogSceneComm:create(1, "task/cteam.png", true) d:setTag(4242) GameComm:addDialogSceneToMainLayer(d) end},
  {"GameComm", "removeDialogScene", function() GameComm:removeDialogScene(4242) check(GameComm:getSceneLayer(4242) == nil) end},
  {"GameComm", "removeAllDialogScene", function() end},
  {"GameComm", "addMenuItemByLuaToMainLayer", function() GameComm:addMenuItemByLuaToMainLayer(-1, 0, 0) end},
  {"GameComm", "getDeviceType", function() check(GameComm:getDeviceType() == 1) end},
  {"GameComm", "isNewServer", function() check(type(GameComm:isNewServer()) == "boolean") end},
  {"GameComm", "addNoticeRed", function() GameComm:addNoticeRed(dialog, 900) end},
  {"GameComm", "removeNoticeRed", function() GameComm:removeNoticeRed(dialog, 900) end},
  {"CCShadowInScroll", "create", function()
      local shadow = CCShadowInScroll:create(size, engine.Size(300, 50))
      engine.ScrollView:create(size):setDelegate(shadow.__CCScrollViewDelegate__) end},

  {"DialogByLua", "shareDialogLua", function() check(DialogByLua:shareDialogLua() == dialog) end},
  {"DialogByLua", "create", function() end},
  {"DialogByLua", "removeSelf", function() end},
  {"DialogByLua", "setFilePath", function() dialog:setFilePath("conf/none.lua") end},
  {"DialogByLua", "getDialogLV", function() check(dialog:getDialogLV() == 1) end},
  {"DialogByLua", "getTouchPriority", function() check(dialog:getTouchPriority() == -1000) end},
  {"DialogByLua", "createTitleWithBg", function()
      check(dialog:createTitleWithBg("task/cteam.png"):width() == 890)
      check(dialog:createTitleWithBg("task/cteam.png", size):width() == 100) end},
  {"DialogByLua", "createTitleWithSecondBg", function()
      check(dialog:createTitleWithSecondBg(nil):height() == 499)
      check(dialog:createTitleWithSecondBg("task/cteam.png", size):height() == 50) end},
  {"DialogByLua", "getAttr", function() check(dialog:getAttr(7) == host:getPlayerLv()) end},
  {"DialogByLua", "setActTabIndex", function() dialog:setActTabIndex(2) end},
  {"DialogByLua", "getActTabIndex", function() check(dialog:getActTabIndex() == 2) end},
  {"DialogByLua", "setCurActiveId", function() dialog:setCurActiveId(1) end},
  {"DialogByLua", "setName", function() dialog:setName("rank") end},
  {"DialogByLua", "setNameSpace", function() dialog:setNameSpace("space") end},
  {"DialogByLua", "isActiveOpenNow", function() check(dialog:isActiveOpenNow(1) == false) end},
  {"DialogByLua", "initTimeDowm", function() check(dialog:initTimeDowm() == nil) end},
  {"DialogByLua", "gotoLimmitActAddr", function() dialog:gotoLimmitActAddr(1) dialog:gotoLimmitActAddr(1, "x") end},
  {"DialogByLua", "gotoDailyTaskAddr", function() dialog:gotoDailyTaskAddr(1, 2, 3, 4, 5, 6) end},
  {"DialogByLua", "buyDailyTask", function() dialog:buyDailyTask(1) end},
  {"DialogByLua", "getDailyTaskData", function() check(dialog:getDailyTaskData() == nil) end},
  {"DialogByLua", "setFirstJoinMenuItem", function() dialog:setFirstJoinMenuItem(nil) end},
  {"DialogByLua", "getFirstJoinMenuItem", function() check(dialog:getFirstJoinMenuItem() == nil) end},
  {"DialogByLua", "setGuideClickPosition", function() dialog:setGuideClickPosition() end},
  {"DialogByLua", "sendCheckInMessage", function() dialog:sendCheckInMessage(1, point, point) end},
  {"DialogByLua", "getLastOffset", function() check(dialog:getLastOffset().x == 0) end},
  {"DialogByLua", "setClickDayId", function() dialog:setClickDayId(3) end},
  {"DialogByLua", "getClickDayId", function() check(dialog:getClickDayId() == 0) end},
  {"DialogByLua", "getCheckInCycle", function() check(dialog:getCheckInCycle() == 0) end},
  {"DialogByLua", "getTodayId", function() check(dialog:getTodayId() == 0) end},
  {"DialogByLua", "getCurScore", function() check(dialog:getCurScore() == 0) end},
  {"DialogByLua", "getStatusByDayId", function() check(dialog:getStatusByDayId(1) == 0) end},
  {"DialogByLua", "createScoreNode", function() check(dialog:createScoreNode(0):width() == 13) check(dialog:createScoreNode(305):width() == 39) end},
  {"DialogByLua", "runEffectCoin", function() check(dialog:runEffectCoin() == nil) end},
  {"DialogByLua", "regiserNameSpaceDelegate", function() dialog:regiserNameSpaceDelegate() end},
  {"DialogByLua", "clickShowRankScene", function() dialog:clickShowRankScene() end},
  {"DialogByLua", "reqTakeAward", function() dialog:reqTakeAward(1) end},
  {"DialogByLua", "getMonthLeaveDay", function() check(dialog:getMonthLeaveDay() == 0) end},

  {"VXGameOnLineMgr", "getInstance", function() check(VXGameOnLineMgr:getInstance() ~= nil) end},
  {"VXGameOnLineMgr", "reqMyOnline", function() VXGameOnLineMgr:getInstance():reqMyOnline() end},
  {"VXGameOnLineMgr", "reqTakeAward", function() VXGameOnLineMgr:getInstance():reqTakeAward(0) end},
  {"VXGameOnLineMgr", "getNextCanTakeIndex", function() check(type(VXGameOnLineMgr:getInstance():getNextCanTakeIndex()) == "number") end},
  {"VXGameOnLineMgr", "getStatus", function() check(type(VXGameOnLineMgr:getInstance():getStatus()) == "number") end},
  {"VXGameOnLineMgr", "getRemainTime", function() check(type(VXGameOnLineMgr:getInstance():getRemainTime()) == "number") end},
  {"VXGameOnLineMgr", "getOnLineIndex", function() check(type(VXGameOnLineMgr:getInstance():getOnLineIndex()) == "number") end},
  {"VXGameOnLineMgr", "getAwardCount", function() check(type(VXGameOnLineMgr:getInstance():getAwardCount()) == "number") end},
  {"VXGameOnLineMgr", "getAwardItem", function() local p = VXGameOnLineMgr:getInstance():getAwardItem(99) check(p.x == 0 and p.y == 0) end},
  {"VXGameOnLineMgr", "removeSelf", function() VXGameOnLineMgr:removeSelf() end},
  {"VXGameActivityMgr", "getInstance", function() check(VXGameActivityMgr:getInstance() ~= nil) end},
  {"VXGameActivityMgr", "getActiveCount", function() check(VXGameActivityMgr:getInstance():getActiveCount() >= 0) end},
  {"VXGameActivityMgr", "getInfoByIndex", function() check(VXGameActivityMgr:getInstance():getInfoByIndex(999) == nil) end},
  {"VXGameActivityMgr", "getInfoById", function() check(VXGameActivityMgr:getInstance():getInfoById(-7) == nil) end},
  {"VXGameActivityMgr", "getCurActValue", function() check(type(VXGameActivityMgr:getInstance():getCurActValue()) == "number") end},
  {"VXGameActivityMgr", "getStatusCount", function() check(type(VXGameActivityMgr:getInstance():getStatusCount()) == "number") end},
  {"VXGameActivityMgr", "getStatusByIndex", function() check(type(VXGameActivityMgr:getInstance():getStatusByIndex(0)) == "number") end},
  {"VXGameActivityMgr", "onReqRecieveMyact", function() VXGameActivityMgr:getInstance():onReqRecieveMyact(0) end},
  {"VXGameActivityMgr", "removeSelf", function() end},
  {"SceneMain", "getOtherLayer", function() check(GameComm:getMainLayer():getOtherLayer() ~= nil) end},
  {"SceneMain", "getSceneLayer", function() check(GameComm:getMainLayer():getSceneLayer() ~= nil) end},
  {"VXGameArticlesFixedBox", "getItemCount", function() check(GameArticlesMgr:getInstance():findArticles(60010001):getItemCount() == 2) end},
  {"VXGameArticlesFixedBox", "getItemByIndex", function()
      local box = GameArticlesMgr:getInstance():findArticles(60010001)
      check(box:getItemByIndex(0):getArticlesId() == 10010001) check(box:getItemByIndex(5) == nil) end},
  {"VXGameArticlesFixedBox", "getItem", function()
      local box = GameArticlesMgr:getInstance():findArticles(60010001)
      local found, id, count = box:getItem(0, 0, 0) check(found and id == 10010001 and count == 5000)
      found, id, count = box:getItem(99, 0, 0) check(found == false and id == 0 and count == 0) end},
  {"CCFixBoxInfo", "create", function() check(CCFixBoxInfo:create(1, "Box", 60010001) ~= nil) end},
  {"CCFixBoxInfo", "createSelectEffect", function() check(CCFixBoxInfo:create(1, "Box", 60010001):createSelectEffect() ~= nil) end},
  {"CCArticlesInfoLayer", "new", function() local popup = CCArticlesInfoLayer:new(1) popup:delete() end},
  {"CCArticlesInfoLayer", "new_local", function() CCArticlesInfoLayer:new_local(1) CCArticlesInfoLayer(1) end},
  {"CCArticlesInfoLayer", "delete", function() end},
  {"CCArticlesInfoLayer", "createArticleInfo", function() CCArticlesInfoLayer:createArticleInfo(1, 10010001, 4) end},
  {"CCArticlesInfoLayer", "createNonConstInfo", function() check(CCArticlesInfoLayer:createNonConstInfo(1, nil, 4) == nil) end},
  {"CCTurnTable", "create", function() CCTurnTable:create(1) end},
  {"VXGameTurnTableMgr", "getInstance", function() check(VXGameTurnTableMgr:getInstance() ~= nil) end},
  {"VXGameTurnTableMgr", "getTurntableArticleCount", function() local m = VXGameTurnTableMgr:getInstance() check(m:getTurnItemByIndex(m:getTurntableArticleCount()) == nil) end},
  {"VXGameTurnTableMgr", "getTurnItemByIndex", function() check(VXGameTurnTableMgr:getInstance():getTurnItemByIndex(-1) == nil) end},
  {"VXGameTurnTableMgr", "getGainTurnItem", function() check(tolua.type(VXGameTurnTableMgr:getInstance():getGainTurnItem()) == "VXGameTurnItem") end},
  {"VXGameTurnTableMgr", "getScore", function() check(VXGameTurnTableMgr:getInstance():getScore() >= 0) end},
  {"VXGameTurnTableMgr", "getFreeTime", function() check(VXGameTurnTableMgr:getInstance():getFreeTime() >= 0) end},
  {"VXGameTurnTableMgr", "getCostArticleId", function() check(type(VXGameTurnTableMgr:getInstance():getCostArticleId()) == "number") end},
  {"VXGameTurnTableMgr", "getCostCount", function() check(type(VXGameTurnTableMgr:getInstance():getCostCount()) == "number") end},
  {"VXGameTurnTableMgr", "getTurntableAwardListCount", function() check(VXGameTurnTableMgr:getInstance():getTurntableAwardListCount() >= 0) end},
  {"VXGameTurnTableMgr", "getTurntableAwardByIndex", function()
      local m = VXGameTurnTableMgr:getInstance()
      local score, box = m:getTurntableAwardByIndex(0, 0, 0) check(type(score) == "number" and type(box) == "number")
      check(m:getTurntableAwardByIndex(-1) == nil) end},
  {"VXGameTurnTableMgr", "getTurntableAwardScoreByIndex", function() check(VXGameTurnTableMgr:getInstance():getTurntableAwardScoreByIndex(-1) == 0) end},
  {"VXGameTurnTableMgr", "getTurntableAwardBoxIdByIndex", function() check(VXGameTurnTableMgr:getInstance():getTurntableAwardBoxIdByIndex(-1) == 0) end},
  {"VXGameTurntableAward", "getScore", function() check(VXGameTurnTableMgr:getInstance():getTurntableAwardByIndex(0):getScore() == 50) end},
  {"VXGameTurntableAward", "getBoxId", function() check(VXGameTurnTableMgr:getInstance():getTurntableAwardByIndex(0):getBoxId() == 60010001) end},
  {"VXGameTurnTableMgr", "removeSelf", function() VXGameTurnTableMgr:removeSelf() end},
  {"VXGameFundMgr", "getInstance", function() check(VXGameFundMgr:getInstance() ~= nil) end},
  {"VXGameFundMgr", "reqMyFundInfo", function() VXGameFundMgr:getInstance():reqMyFundInfo() end},
  {"VXGameFundMgr", "reqBuyFund", function() VXGameFundMgr:getInstance():reqBuyFund() end},
  {"VXGameFundMgr", "isBuyFund", function() check(type(VXGameFundMgr:getInstance():isBuyFund()) == "boolean") end},
  {"VXGameFundMgr", "getFundItemCount", function() check(VXGameFundMgr:getInstance():getFundItemCount() >= 0) end},
  {"VXGameFundMgr", "getFundItemByIndex", function()
      local item = VXGameFundMgr:getInstance():getFundItemByIndex(-1)
      check(type(item:getDayIndex()) == "number" and type(item:getBoxId()) == "number") end},
  {"VXGameFundMgr", "removeSelf", function() VXGameFundMgr:removeSelf() end},
  {"VXGameArticlesItem", "getArticlesCount", function() check(GameArticlesMgr:getInstance():findArticles(60010001):getItemByIndex(1):getArticlesCount() == 5) end},
  {"VXGameOpreationActivityMgr", "getInstance", function() check(VXGameOpreationActivityMgr:getInstance() ~= nil) end},
  {"VXGameOpreationActivityMgr", "getBeginTimeString", function() check(VXGameOpreationActivityMgr:getInstance():getBeginTimeString(-1) == "") end},
  {"VXGameOpreationActivityMgr", "getEndTimeString", function() check(VXGameOpreationActivityMgr:getInstance():getEndTimeString(-1) == "") end},
  {"VXGameOpreationActivityMgr", "findObjMyOptAct", function() check(VXGameOpreationActivityMgr:getInstance():findObjMyOptAct(-1) == nil) end},
  {"DialogSceneComm", "create", function()
      check(DialogSceneComm:create(1, "task/cteam.png", true) ~= nil)
      check(DialogSceneComm:create(1, "task/cteam.png", true, size) ~= nil) end},
  {"DialogMopUp", "create", function() DialogMopUp:create(1, 1) end},
  {"VXGameFarmMgr", "getInstance", function() check(VXGameFarmMgr:getInstance() ~= nil) end},
  {"VXGameFarmMgr", "getisOther", function() check(type(VXGameFarmMgr:getInstance():getisOther()) == "boolean") end},
  {"VXGameFarmMgr", "removeSelf", function() end},
  {"VXGameArticlesRandBox", "getItemCount", function() check(GameArticlesMgr:getInstance():findArticles(61000001):getItemCount() >= 0) end},
  {"VXGameArticlesRandBox", "getItemByIndex", function() check(GameArticlesMgr:getInstance():findArticles(61000001):getItemByIndex(-1) == nil) end},
  {"GameObjCommRankRow", "getCount", function() check(GameCommMgr:getInstance():getCommRankTitle():getCount() == 2) end},
  {"GameObjCommRankRow", "getStringByIndex", function()
      local title = GameCommMgr:getInstance():getCommRankTitle()
      check(title:getStringByIndex(1) == "Score" and title:getStringByIndex(9) == nil) end},
  {"GameObjCommRankRow", "addString", function()
      local row = GameCommMgr:getInstance():getCommRankRowByIndex(0)
      row:addString("x") check(row:getCount() == 3 and row:getStringByIndex(2) == "x") end},
  {"VXGameFundItem", "getDayIndex", function() check(VXGameFundMgr:getInstance():getFundItemByIndex(-1):getDayIndex() == 0) end},
  {"VXGameFundItem", "getBoxId", function() check(VXGameFundMgr:getInstance():getFundItemByIndex(-1):getBoxId() == 0) end},
  {"VXGameArticlesItem", "getArticlesId", function() check(GameArticlesMgr:getInstance():findArticles(60010001):getItemByIndex(1):getArticlesId() == 10080001) end},
  {"VXGameObjMyOptAct", "getPluteRewardDataByRank", function() check(VXGameOpreationActivityMgr:getInstance():findObjMyOptAct(optActId):getPluteRewardDataByRank(-5) == nil) end},
  {"GamePlayerDailyTask", "findMyDaily", function() check(dailyTasks:findMyDaily(-5) == nil) end},
  {"GamePlayerDailyTask", "reqBuyDailyTask", function() dailyTasks:reqBuyDailyTask(1) end},
  {"GameCommMgr", "onReqCommRank", function() check(GameCommMgr:getInstance():onReqCommRank("a", "b")) end},
}

-- Every getter of a record, called on the first record the sample role has.
local function allGetters(object, class, names)
  check(object ~= nil)
  for _, name in ipairs(names) do
    covered[class .. "." .. name] = true
    check(type(object[name](object)) ~= "nil", class .. "." .. name)
  end
end
covered = {}
getterRows = {
  function() allGetters(VXGameActivityMgr:getInstance():getInfoByIndex(0), "VXGameObjActivityInfo",
    {"getActivityId", "getStatus", "getRemainTime", "getMinLevel", "getMapId", "getNpcId", "getDoX", "getDoY",
     "getDoCount", "getAllCount", "getActValue", "getAllActValue", "getImageType"})
    covered["VXGameObjActivityInfo.getObjActivityBase"] = true
    VXGameActivityMgr:getInstance():getInfoByIndex(0):getObjActivityBase() end,
  function() allGetters(dailyTasks:findMyDaily(dailyType), "GamePlayerMyDaily",
    {"getDailyTaskType", "getTaskCount", "getCanBuyCount", "getBuyArticleId", "getBuyArticleCount", "getBuyCount",
     "getTaskId", "getDoCount", "getAllCount", "getActValue", "getAllActValue", "getImageType"})
    covered["GamePlayerMyDaily.setDailyTaskType"] = true
    local daily = dailyTasks:findMyDaily(dailyType) daily:setDailyTaskType(dailyType) check(daily:getDailyTaskType() == dailyType) end,
  function() local reward = VXGameOpreationActivityMgr:getInstance():findObjMyOptAct(optActId):getPluteRewardDataByRank(1)
    allGetters(reward, "VXGamePluteRewardData", {"getRank", "getBoxId"}) end,
}

)";

// Fixture for the tests here, which all work on the one Lua state that the engine shares. A local
// of one chunk is gone when that chunk ends, unless a function it created still holds it. Whatever
// a later chunk needs must therefore be a global, as `check`, `calls`, `getterRows` and `covered`
// are. A test that uses `check` defines it first and does not count on another test having done
// so.
class CustomLuaTest : public MainSceneTest {
protected:
    // The state belongs to the engine, so a test must not close it. It must also leave the stack
    // as it found it, because other code works on the same stack.
    lua_State* state() { return lua::LuaEngine::shared().state(); }

    // Runs the chunk; the error text, or empty.
    std::string run(std::string_view chunk)
    {
        // Fetched once, so that loading, calling and popping below are all done on one state.
        lua_State* L = state();
        // Loading pushes either the compiled chunk or a message, and the short circuit skips the
        // call when loading failed. lua_pcall removes the function and, on failure, leaves one
        // message in its place. Both failures therefore reach the branch with exactly one value to
        // pop. No results are asked for, so whatever a chunk returns is dropped. The `=` in
        // `=test` makes Lua use the name as it stands, so errors begin with `test:` and the line
        // within the chunk.
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            // The text is copied while the value is still on the stack, since Lua owns the
            // characters and may free them once nothing refers to the message.
            std::string error = lua_tostring(L, -1);
            // Takes the message off again, so that a failing chunk leaves the stack as high as a
            // successful one does.
            lua_pop(L, 1);
            return error;
        }
        // An empty string stands for success, which is why callers compare the result with "" and
        // get the Lua message printed when the two differ.
        return {};
    }
};

// Goes in a fixed order: push the data that rows read, publish handles on it as globals, define
// `check`, load the table, run it, then read back two report strings. Data must come first because
// rows compare exact values with it, such as "Ann" in the first rank row or a score of 50 on the
// wheel. Setup uses ASSERT, since later steps would otherwise work on absent records, while the
// reports use EXPECT so that one run shows both.
TEST_F(CustomLuaTest, EveryBoundFunctionAnswersFromLua)
{
    // What the sample role does not bring: a rank table, the wheel, and handles on its daily tasks.
    gm::rsp_comm_rank ranks;
    // This pair must match the one given to onReqCommRank below, so that the pushed table is the
    // answer to that request.
    ranks.set_namespace_("a");
    ranks.set_name("b");
    // Two titles are the whole heading: rows expect a count of 2, "Score" at index 1 and nil at
    // index 9.
    ranks.add_title("Name");
    ranks.add_title("Score");
    // There is a single row, so getCommRankRowCount must answer 1 and index 1 must give nil.
    auto* row = ranks.add_rows();
    row->add_colvalue("Ann");
    // The second cell brings the row to two values. The addString row of the table appends "x" to
    // this same row and then expects a count of 3 with "x" at index 2, so adding or dropping a
    // cell here changes that result.
    row->add_colvalue("12");
    // The request type is named before the first call that asks for a rank table. The last row of
    // the Lua table calls onReqCommRank again with the same pair.
    ignore<gm::req_comm_rank>();
    GameCommMgr::getInstance()->onReqCommRank("a", "b");
    // Pushed after the request, in the order in which a client would see question and answer.
    push(ranks);
    // The result is dropped on purpose: the call is made for its effect, so that the manager is
    // there when the wheel message is pushed below. Rows later read that message back through the
    // same instance.
    VXGameTurnTableMgr::getInstance();
    vx::rsp_operationactivity wheel;
    auto* award = wheel.mutable_award()->add_items();
    // The row for VXGameTurntableAward.getScore expects this 50 from the award at index 0. It
    // stands before the row that calls VXGameTurnTableMgr:removeSelf, and has to stay there to
    // read what was pushed.
    award->set_scoretype(50);
    // The same id is looked up in the article catalogue by other rows, which expect a
    // VXGameArticlesFixedBox with two items for it.
    award->set_boxid(60010001);
    push(wheel);
    // Must be a reference: the address is handed to Lua below, and a copy would be another object
    // that dies with this test while the global still named it.
    auto& daily = roleData<GamePlayerDailyTask>();
    // Stops the test here if the role has no daily task, because the first one is dereferenced
    // below without another look.
    ASSERT_GT(daily.getDailyTaskCount(), 0);
    const auto* events = VXGameOpreationActivityMgr::getInstance();
    // The search for a ranked event below needs at least one event; an empty list would leave it
    // nothing to find.
    ASSERT_GT(events->getObjMyOptActCount(), 0);
    lua_State* L = state();
    // The class name tells the binding which methods the object answers to, so
    // `dailyTasks:findMyDaily(...)` works in the chunks. No bound function in the table hands out
    // this object, which is why it is published from here.
    lua::push(L, &daily, "GamePlayerDailyTask");
    // lua_setglobal pops the value it stores, so each push and set pair leaves the stack level
    // unchanged.
    lua_setglobal(L, "dailyTasks");
    // The type of the first task serves as the key with which the getter row finds a record again
    // through findMyDaily. Taking it from the live data keeps the test free of a fixed type
    // number.
    lua_pushinteger(L, daily.getDailyTaskByIndex(0)->getDailyTaskType());
    lua_setglobal(L, "dailyType");
    // Minus one means that no event has been found yet, which relies on real event ids being zero
    // or more.
    int rankedEvent = -1;
    // Ends at the first match, because a found id makes the second condition false. With rewards
    // on the second event only, index 0 leaves -1 in place, index 1 stores its id, and index 2 is
    // not looked at.
    for (int i = 0; i < events->getObjMyOptActCount() && rankedEvent < 0; ++i) {
        // An event qualifies when it has a reward for rank 1, since the getter row asks for
        // exactly that rank and calls getRank and getBoxId on the result.
        if (events->findObjMyOptActByIndex(i)->getPluteRewardDataByRank(1))
            rankedEvent = events->findObjMyOptActByIndex(i)->getOptId();
    }
    // Without a match the id would stay at -1, for which a row of the table expects
    // findObjMyOptAct to give nil. The rows using `optActId` would then fail by indexing nil,
    // which says far less than stopping here.
    ASSERT_GE(rankedEvent, 0);
    lua_pushinteger(L, rankedEvent);
    // Must be set before the rows run, but not before they are loaded: a Lua function looks up a
    // global each time it is executed.
    lua_setglobal(L, "optActId");

    // Level 2 in the call to `error` blames the caller, so the message carries the line of the
    // failing row and not that of `check`. The second argument is optional: `what or ''` keeps the
    // concatenation from failing on nil. A call such as check(false) thus raises the text "check
    // failed " with its position in front.
    ASSERT_EQ(run("function check(ok, what) if not ok then error('check failed ' .. (what or ''), 2) end end"), "");
    // Loading the table runs its opening lines, which create the script dialog and add it to the
    // main layer, and then stores the rows without calling them. `host`, `dialog`, `size`, `point`
    // and `white` are locals, kept alive by the row functions that use them. An empty string here
    // therefore says that the table is well formed, not that any row has passed.
    ASSERT_EQ(run(kCalls), "");
    // Rows run in order and some depend on earlier ones: getActTabIndex expects the 2 set just
    // before, and removeDialogScene takes away the layer tagged 4242 by the row above it. A
    // failing row is noted and the next one still runs. A name counts as covered once it is
    // listed, even if its row failed or has an empty body. The walk uses pairs, which sees a
    // class's own entries and not inherited ones, and skips names starting with "." or "__". Both
    // lists end as strings, so no entries gives "".
    ASSERT_EQ(run(R"(
        failures = {}
        for _, row in ipairs(calls) do
            local ok, err = pcall(row[3])
            if not ok then failures[#failures + 1] = row[1] .. "." .. row[2] .. ": " .. tostring(err) end
        end
        for i, row in ipairs(getterRows) do
            local ok, err = pcall(row)
            if not ok then failures[#failures + 1] = "getters " .. i .. ": " .. tostring(err) end
        end
        for _, row in ipairs(calls) do covered[row[1] .. "." .. row[2]] = true end
        missing = {}
        for _, class in ipairs({"VXTaskLua", "CCArticleWithCount", "CCLableWithStroke", "CCEquipLight",
            "CCTimeCountDown", "CCObjectNum", "CCCommStr", "DialogAwardInfo", "CCRichText", "CCMyPlayer", "CCMyMap",
            "CCMenuSimpleWithClip", "CCMenuItemSimple", "GameArticlesMgr", "GameArticles", "GameObjCommRankRow",
            "GameCommMgr", "GameComm", "CCShadowInScroll", "DialogByLua", "VXGameOnLineMgr", "VXGameObjActivityInfo",
            "VXGameActivityMgr", "SceneMain", "GamePlayerMyDaily", "GamePlayerDailyTask", "VXGameArticlesFixedBox",
            "CCFixBoxInfo", "CCArticlesInfoLayer", "CCTurnTable", "VXGameTurnItem", "VXGameTurntableAward",
            "VXGameTurnTableMgr", "VXGameFundItem", "VXGameFundMgr", "VXGameArticlesItem", "VXGamePluteRewardData",
            "VXGameObjMyOptAct", "VXGameOpreationActivityMgr", "DialogSceneComm", "DialogMopUp", "VXGameFarmMgr",
            "VXGameArticlesRandBox"}) do
            local t = _G[class]
            if type(t) ~= "table" then
                missing[#missing + 1] = class
            else
                for name, value in pairs(t) do
                    if type(value) == "function" and name:sub(1, 1) ~= "." and name:sub(1, 2) ~= "__"
                        and not covered[class .. "." .. name] then
                        missing[#missing + 1] = class .. "." .. name
                    end
                end
            end
        end
        failures = table.concat(failures, "\n")
        missing = table.concat(missing, " ")
    )"),
              "");
    // Each lua_getglobal pushes one string, and both stay on the stack until the pop below, so the
    // pointers being compared remain valid.
    lua_getglobal(state(), "failures");
    // Holds one line per failed row in the form class.function: message, or "getters 2: ..." for a
    // getter list. The expected empty text makes gtest print the whole list at once.
    EXPECT_STREQ(lua_tostring(state(), -1), "");
    lua_getglobal(state(), "missing");
    // Names functions that are bound but have no row, as class.function, or a bare class name
    // where no such global table exists. Adding a binding to a listed class means adding a row or
    // a getter name too; a wholly new class also has to be added to the list of classes in the
    // chunk.
    EXPECT_STREQ(lua_tostring(state(), -1), "");
    // Two pushes were made above, so two values go.
    lua_pop(state(), 2);

    // Looks at what the rows sent, after all of them have run. A row added later that sends
    // another command of this type with other values would change what is found here.
    const auto command = lastSent<vx::req_vxcmd>();
    // The sendMsgCommand row passes 7 as its first argument, yet the message is expected to carry
    // 1, so that argument is not what goes out as the command id.
    EXPECT_EQ(command.cmdid(), 1);
    // The parameter text must arrive exactly as the script wrote it, with both of its key and
    // value pairs.
    EXPECT_EQ(command.param(), "type=1&taskid=5");
    // This can happen only now, since the rows share the dialog; the table's own row for
    // removeSelf is empty for that reason. The error text is not looked at, because the pointer
    // check that follows tells whether the call worked.
    run("DialogByLua:removeSelf()");
    // While the rows ran, shareDialogLua gave the dialog created at the top of the table. After
    // removal it must give null and not a pointer to the old object.
    EXPECT_EQ(DialogByLua::shareDialogLua(), nullptr);
}

// Each call is wrong in one way: too few arguments, too many, a word where a number belongs, a nil
// or mistyped `self`, or a nil object. The binding has to raise a Lua error that names the
// function before the C++ method is reached with such values.
TEST_F(CustomLuaTest, WrongArgumentsAreRefusedWithTheFunctionsName)
{
    // Two wordings are expected. A `self` that is nil gives "invalid 'self'", while calling a
    // method on the class table itself, as in CCMyPlayer:getFontName(), gives the general "error
    // in function". createBtn('Go') fits neither of the forms with two and three arguments that
    // the first test calls. The last entry assigns to a local because in Lua a bare field access
    // is not a statement and would fail as a syntax error instead.
    const struct {
        // Run as a whole chunk of its own, so it must be a complete Lua statement.
        const char* call;
        // A part of the message and not all of it, since Lua puts the position in front and the
        // binding may add detail.
        const char* error;
    } cases[] = {
        {"VXTaskLua:shareTaskLua():createBtn('Go')", "error in function 'createBtn'."},
        {"VXTaskLua:shareTaskLua():checkTask(1)", "error in function 'checkTask'."},
        {"VXTaskLua:shareTaskLua():checkTask(1, 2, 3)", "error in function 'checkTask'."},
        {"VXTaskLua:shareTaskLua():getPlayerAttr('seven')", "error in function 'getPlayerAttr'."},
        {"VXTaskLua.checkTask(nil, 1, 2)", "invalid 'self' in function 'checkTask'"},
        {"CCMyPlayer:getFontName()", "error in function 'getFontName'."},
        {"CCMyPlayer:getNpcPt(1, 2)", "error in function 'getNpcPt'."},
        {"CCShadowInScroll:create(nil, engine.Size(1, 1))", "error in function 'create'."},
        {"GameArticlesMgr:getInstance():findArticles('x')", "error in function 'findArticles'."},
        {"VXGameTurnTableMgr:getInstance():getTurnItemByIndex()", "error in function 'getTurnItemByIndex'."},
        {"local x = CCShadowInScroll.__CCScrollViewDelegate__", "invalid 'self' in accessing variable "
                                                                "'__CCScrollViewDelegate__'"},
    };
    // A call that is wrongly accepted makes `run` return an empty string, which contains none of
    // the expected texts, so it fails too. EXPECT lets the remaining cases run, and the streamed
    // call shows which one went wrong.
    for (const auto& c : cases)
        EXPECT_THAT(run(c.call), HasSubstr(c.error)) << c.call;
}

// A level that a script passes may be any number; the priorities worked from it saturate at those of a level of two
// million.
TEST_F(CustomLuaTest, DialogsOfTheFarthestLevelsTakeTheFarthestPriorities)
{
    // Defined again because this test runs its own chunks and must also work when it is run alone.
    ASSERT_EQ(run("function check(ok, what) if not ok then error('check failed ' .. (what or ''), 2) end end"), "");
    // In the first test level 1 gives priority -1000, so a level is multiplied by -1000. For
    // 2147483647 that would be -2147483647000, far outside a 32-bit integer; held at level 2000000
    // it becomes -2000000000, which fits. The lowest level gives the mirrored value. The levels
    // are text because they are pasted into the Lua source, where each becomes a plain number.
    for (const auto& [level, priority] :
         {std::pair{"2147483647", -2'000'000'000}, std::pair{"-2147483648", 2'000'000'000}}) {
        // `{0}` is the level as passed, `{1}` the expected priority and `{2}` the level the dialog
        // should report. The last follows from the priority: -2000000000 / -1000 is 2000000, so
        // getDialogLV must show the limited level and not the one given. fmt treats braces as
        // placeholders, so a Lua table written in this chunk would need doubled braces. The layers
        // after the script dialog have no check of their own; they must be created and added
        // without an error.
        ASSERT_EQ(run(fmt::format(R"(
            local level = {0}
            local main = GameComm:getMainLayer()
            local dialog = DialogByLua:create(level, "conf/none.lua", 0)
            GameComm:addDialogSceneToMainLayer(dialog)
            dialog:createTitleWithBg("comm/sure.png")
            check(dialog:getTouchPriority() == {1}, "script dialog")
            check(dialog:getDialogLV() == {2}, "script dialog's level")
            local framed = DialogSceneComm:create(level, "comm/sure.png", true)
            GameComm:addDialogSceneToMainLayer(framed)
            GameComm:addDialogSceneToMainLayer(DialogMopUp:create(level, 1))
            main:addChild(CCFixBoxInfo:create(level, "Box", 60010001))
            main:addChild(CCTurnTable:create(level))
            main:addChild(CCArticlesInfoLayer:createArticleInfo(level, 10010001, 4))
        )",
                                  level, priority, priority / -1000)),
                  "")
            << level;
        // Lets the scene run with all the new layers in place before any input comes.
        frames();
        // Sends input through the scene while the layers with extreme priorities are present.
        // Nothing is expected of the tap itself: the point is that sorting and delivering by those
        // priorities goes through, and the frames after it let its results play out.
        tap({640, 360});
        frames();
        // Cleaning up inside the loop keeps the dialogs of the first level from being there when
        // the second is tried.
        GameComm::removeAllDialogScene();
        // Ends the shared script dialog as well, so that the next pass creates its own. The frames
        // that follow run the scene once more without it.
        run("DialogByLua:removeSelf()");
        frames();
    }
}

// Covers both ways a script can let go of a popup it made: leaving it to the collector, and
// calling delete. In either case only Lua's hold may end; a popup that has been added to the scene
// has to live on until the scene removes it.
TEST_F(CustomLuaTest, APopupCollectedByLuaLeavesTheOneTheSceneHolds)
{
    // `kept` comes from calling the class and is left to the collector; `owned` comes from `new`
    // and is given up by hand. Both are added to the main layer first, so the scene has its hold
    // before Lua drops its own. Setting `kept` to nil matters because a local still in scope would
    // keep the object reachable. Two collections are run since Lua finalises a userdata in one
    // cycle and frees it in a later one. The tags let C++ find the layers afterwards without a Lua
    // reference.
    ASSERT_EQ(run(R"(
        local kept = CCArticlesInfoLayer(1)
        kept:setTag(5150)
        GameComm:getMainLayer():addChild(kept)
        local owned = CCArticlesInfoLayer:new(1)
        owned:setTag(5151)
        GameComm:getMainLayer():addChild(owned)
        owned:delete()
        kept = nil
        collectgarbage()
        collectgarbage()
    )"),
              "");
    // The scene runs with both popups after Lua has let go, so a layer that had been destroyed but
    // was still listed would be used here, before the lookups.
    frames();
    // Lua let go of both, and the scene still holds them.
    ASSERT_NE(mainLayer().childByTag(5150), nullptr);
    // Checked apart from the other tag, so that a failure tells whether the collector or the
    // explicit delete took the layer away.
    ASSERT_NE(mainLayer().childByTag(5151), nullptr);
    // Now the scene gives up its hold too. This exercises the ordinary end of a popup that Lua
    // released earlier, and leaves the main layer without the test's children.
    mainLayer().removeChildByTag(5150);
    mainLayer().removeChildByTag(5151);
}

} // namespace

namespace {

// shareTaskLua gives the same object at every call, so a function that one script stored over a
// bound member would be what all later scripts call. Such an assignment must fail for scripts run
// through executeUntrusted, while fields with new names stay allowed.
TEST_F(CustomLuaTest, AServerScriptCannotCoverAMemberOfASharedObject)
{
    // The variable has the same name as the namespace. This compiles because a name in front of
    // `::` is looked up among namespaces and types only, so the initializer still finds the
    // namespace.
    auto& lua = lua::LuaEngine::shared();
    // The assignment itself has to fail, which makes the whole script report false. The object is
    // reached as any script would reach it, through the class.
    EXPECT_FALSE(lua.executeUntrusted("VXTaskLua:shareTaskLua().getPlayerLv = function() return 99 end", "npc 7", {}));
    // setTag has no row under VXTaskLua in the first test, whose walk would report it if it stood
    // in that class's own table. This case therefore covers a member that the object gets from
    // elsewhere, such as a base class.
    EXPECT_FALSE(lua.executeUntrusted("VXTaskLua:shareTaskLua().setTag = print", "npc 7", {}));
    // A field of its own is still kept on the object.
    EXPECT_TRUE(lua.executeUntrusted("local host = VXTaskLua:shareTaskLua() host.mark = 5 assert(host.mark == 5)",
                                     "npc 7", {}));
    // Asks from an ordinary chunk, on the same shared object, whether the first script left
    // anything behind. Had its function been stored, the level would read 99 and the assert would
    // put its message in the result. The comparison has meaning only while the sample role's own
    // level is not 99.
    EXPECT_EQ(run("assert(VXTaskLua:shareTaskLua():getPlayerLv() ~= 99)"), "");
}

} // namespace
