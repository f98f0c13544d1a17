// The lists that a server sends, long: every answer of the schemas is sent to the whole model, as the loading steps,
// the main scene and the screens make it, with one of its lists 12,500 and then 50,000 entries long, each entry with
// keys of its own. The model must take them in time that grows with the length of the list: a merge that looks for
// each entry in the list that it has built takes sixteen times as long for the longer list, and minutes for it.
//
// An answer is sent in several forms: as it stands; with its numbers 0; with a key field naming each room, map,
// namespace, activity, article or pet that the model holds; and with each of the first values of its choices. A form
// reaches when its list changes what the model holds (the heap that stays once the message is gone grows with the
// list), or when the model's work grows with it; only the forms that reach are timed. A list that no form reaches
// fails, unless kDropped gives the reason why the model drops it; so does an answer that the model does not take at
// all, unless kTakenElsewhere says what takes it.
//
// A slow answer is named with its list and form: "vx.rsp_buff items (as it stands) 12500 entries 0.2 s, 50000 entries
// 12.3 s".

#include "engine/Director.h"
#include "engine/Layer.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/GameManager.h"
#include "gamebase/GameMessagePool.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GamePlayerData.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/activity/VXGameCityMasterMgr.h"
#include "logic/activity/VXGameTurnTableMgr.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/blessing/VXGamePlayerBlessMgr.h"
#include "logic/chat/VXGameChatMessagePool.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/loading/LoadingSteps.h"
#include "logic/pets/VXGamePetData.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "logic/query/VXGameQueryInfoMgr.h"
#include "logic/redwar/VXGameRedWarMgr.h"
#include "logic/rewards/VXGameCDKeyMgr.h"
#include "logic/rewards/VXGameFundMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/team/VXGameTeamMgr.h"
#include "logic/trade/VXGameDbdrMgr.h"
#include "proto/obj_scenedata.pb.h"
#include "proto/obj_scenemember.pb.h"
#include "server/Schemas.h"
#include "support/FakeScreens.h"
#include "support/GameTest.h"
#include "support/ProcessorTime.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <variant>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(VX_ADDRESS_SANITIZER)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

using schemas::Field;
using schemas::Kind;
using schemas::Label;

namespace {

constexpr int kLong = 50'000;
constexpr int kShort = kLong / 4;
// Four times the entries take at most four times as long, and a little more where the answer's own work counts.
constexpr double kMostGrowth = 8;
// Below this the times are too short to compare. A sanitizer build takes most answers in a fraction of it.
constexpr double kFloorSeconds = 2;
// Whatever its growth, no list takes longer. One that grows with what the model held before, more than with itself,
// shows here: a list of changes that looks each one up in all that an earlier answer added.
constexpr double kMostSeconds = 30;
constexpr int kShards = 16;
// Lists are looked for in the records of records, no deeper; records are written down to the last required field.
constexpr int kDeepest = 2;
constexpr int kDeepestRecord = 6;
// Whether a form reaches its list is seen with lists this long: the longer one must leave at least a byte on the heap
// for each entry that it adds to the shorter one, or take twice as long and more than a few milliseconds, which a
// handler that drops the list does not. The time shows a list that is written to a file, or into a record of a fixed
// size.
constexpr int kProbeShort = 500;
constexpr int kProbeLong = 2'000;
constexpr double kProbeFloorSeconds = 0.005;
// The forms of one list that are timed, each leaving other bytes than the others, and the forms that are probed
// once one has reached the list.
constexpr int kMostTimedForms = 2;
constexpr int kMostFormsAfterReached = 12;
// The values of a choice that are tried, after its first.
constexpr int kMostChoices = 8;
// The articles and pets of the role that are tried as keys, at most.
constexpr int kMostHeldItems = 2;
// Times are set in the future, so that nothing has run out, and stamps grow with each answer sent.
constexpr std::int64_t kFuture = 2'000'000'000;

// The bytes of the heap in use.
std::int64_t heapBytes()
{
#if defined(VX_ADDRESS_SANITIZER)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<std::int64_t>(mallinfo2().uordblks);
#endif
}

// Answers whose lists, in every form that the walk sends, change nothing that the model holds, with the reason. An
// empty list name stands for every list of the answer.
struct Dropped {
    std::string_view typeName;
    std::string_view list;
    std::string_view reason;
};

const Dropped kDropped[] = {
    // Records of a size that the model fixed before: the entries beyond it are skipped.
    {"gm.rsp_bag", "cells", "each entry fills one of the bag's cells, whose number the first answer fixed"},
    {"vx.rsp_equips", "item", "each entry fills the equipment slot of its type; the slots are fixed"},
    {"vx.rsp_brushzf", "item", "each entry fills one of the formation's fixed slots"},
    {"vx.rsp_changezf", "item", "each entry fills one of the formation's fixed slots"},
    {"vx.rsp_myactivity", "actstatus", "copied into the reward tiers, whose number the first answer fixed"},
    {"vx.rsp_mycheckin", "status", "copied into the days of the calendar, whose number the first answer fixed"},
    {"vx.rsp_pet_fightspan", "increasefactor", "copied into the fixed factors, one for each quality of pet"},
    {"vx.rsp_online", "objs", "there is one award at a time: each entry replaces the one before"},
    {"vx.rsp_query_pet", "pet.passiveskill", "copied into the queried pet's fixed passive skill slots"},
    {"vx.rsp_presence", "players", "the first entry is the role; the others are for the screen that chooses one"},
    // What the model does not read.
    {"gm.rsp_room_presence", "msgs", "not read: a room's history comes in its own answer"},
    {"vx.rsp_myachieve", "finishrecord", "not read"},
    {"vx.rsp_updatemyachieve", "finishrecord", "not read"},
    {"vx.rsp_msg", "msg", "not read: the events are, with their own texts"},
    {"vx.rsp_my_guide", "finishedguide", "with no guide in this version, every group counts as finished"},
    {"vx.rsp_operate_pet", "pets", "changes pets of the role in place, found by their ids; none is added"},
    // Passed on to the screen that shows them, which the walk does not open.
    {"vx.rsp_buff_expired", "expiredid", "passed to the buff bar"},
    {"vx.rsp_fight_realtimehp", "changehp", "passed to the battle"},
    {"vx.rsp_guard_list", "infos", "passed to the farm's guard page"},
    {"vx.rsp_visit_list", "list", "passed to the farm's visit page"},
    {"vx.rsq_redroom_member", "players", "passed to the dice-room lobby"},
    {"vx.rsp_dbdr_over", "award", "given to the hand-in step of the activity, which none of the role's has"},
    // The map's figures, for the map that is shown: the walk builds no map.
    {"vx.rsp_master_npc", "masternpc", "figures on the map"},
    {"vx.rsp_optnpc", "npc", "figures on the map"},
    {"vx.rsp_role_npc", "rolenpc", "figures on the map"},
    {"vx.rsp_playerpos", "pos", "figures on the map"},
    {"vx.rsp_scene_onmove", "point", "a figure's path on the map"},
    {"vx.rsp_teamleader_move", "point", "the captain's path on the map"},
};

// Answers with lists that no part of the model takes, with what takes them instead: a screen, or the scene, which the
// walk of the screens in the long world times (support/LongWalk.h); or nothing at all.
struct TakenElsewhere {
    std::string_view typeName;
    std::string_view takenBy;
};

const TakenElsewhere kTakenElsewhere[] = {
    {"vx.rsp_arena_rank", "the arena's ranking window"},
    {"vx.rsp_arena_record", "the arena's record window"},
    {"vx.rsp_fight_seqfinish", "the battle's playback"},
    {"vx.rsp_gang_list", "the guild window's list of guilds"},
    {"vx.rsp_enemy_gang", "the guild war window"},
    {"vx.rsp_gang_war", "the guild window's war page"},
    {"vx.rsp_firework", "the main scene's fireworks"},
    {"vx.rsp_optact_turntable_tentime_click", "the ten-turn wheel"},
    {"vx.rsp_qhmj_mypost", "the chess garden's overlay on the map"},
    {"vx.rsp_qhmj_opt", "the chess garden's overlay on the map and its post window"},
    {"vx.rsp_getredenvelope", "the red envelope window"},
    {"vx.rsp_dy_mapentry", "the map's exits"},
    {"vx.rsp_mine_spread_info", "the invitation window"},
    {"vx.rsp_queryplayerzf", "the formation query window"},
    {"vx.rsp_nadis_table", "nothing: the meridians' table, which this version never asks for"},
    {"vx.rsp_myoptactbutton", "nothing: the client knows the answer and takes it nowhere"},
    {"vx.rsp_secne_grid", "nothing: the client knows the answer and takes it nowhere"},
    {"vx.rsp_citymaster_conf", "nothing: the client does not know the answer"},
    {"vx.rsp_citymaster_context", "nothing: the client does not know the answer"},
    {"vx.rsp_pet_fei_mem", "nothing: the client does not know the answer"},
};

bool isAnswer(std::string_view typeName)
{
    return typeName.find(".rsp_") != std::string_view::npos || typeName.find(".rsq_") != std::string_view::npos;
}

void putVarint(std::string& out, std::uint64_t value)
{
    for (; value >= 0x80; value >>= 7)
        out += static_cast<char>(value | 0x80);
    out += static_cast<char>(value);
}

void putKey(std::string& out, int number, int wire)
{
    putVarint(out, (static_cast<std::uint64_t>(number) << 3) | static_cast<std::uint64_t>(wire));
}

void putLength(std::string& out, const std::string& bytes)
{
    putVarint(out, bytes.size());
    out += bytes;
}

// A repeated field, by the fields that lead to it from the top of the message.
using ListPath = std::vector<const Field*>;

const schemas::Message& messageOf(const Field& field)
{
    return schemas::messages()[field.type];
}

std::string nameOf(const ListPath& list)
{
    std::vector<std::string_view> names;
    for (const Field* field : list)
        names.emplace_back(field->name);
    return fmt::format("{}", fmt::join(names, "."));
}

void findLists(const schemas::Message& message, ListPath& path, std::vector<ListPath>& found)
{
    for (const Field& field : message.fields) {
        path.push_back(&field);
        if (field.label == Label::Repeated)
            found.push_back(path);
        else if (field.kind == Kind::Message && std::ssize(path) <= kDeepest)
            findLists(messageOf(field), path, found);
        path.pop_back();
    }
}

bool isNumber(Kind kind)
{
    switch (kind) {
    case Kind::Int32:
    case Kind::Int64:
    case Kind::UInt32:
    case Kind::UInt64:
    case Kind::SInt32:
    case Kind::SInt64:
        return true;
    default:
        return false;
    }
}

// A number that picks what an entry is, written as a plain number where an enum would do.
bool isChoice(std::string_view name)
{
    return name.ends_with("type") || name == "opt" || name == "kind" || name == "method" || name == "status";
}

bool isArticle(std::string_view name)
{
    return name == "articlesid" || name == "articleid" || name == "articles_id";
}

// The keys that the model holds, which answers name in fields of these names.
struct HeldKeys {
    std::vector<std::string> rooms;       // "roomid"
    std::vector<std::string> namespaces;  // "namespace"
    std::vector<std::int64_t> maps;       // "mapid", "tomapid" ...
    std::vector<std::int64_t> activities; // "activityid", "actid"
    std::vector<std::int64_t> articles;   // "articlesid", "articleid" ...
    std::vector<std::int64_t> pets;       // "petseqid"

    static HeldKeys ofModel()
    {
        HeldKeys held;
        const auto& rooms = roleData<VXGamePlayerRoomList>();
        for (const char* name :
             {room::kScene, room::kWorld, room::kTianlai, room::kGang, room::kTeam, room::kFriend, room::kEnemy}) {
            if (rooms.findRoom(name))
                held.rooms.emplace_back(name);
        }
        const auto& values = *GameCommMgr::getInstance();
        for (int i = 0; const auto* value = values.getCommNameSpaceByIndex(i); ++i) {
            if (std::ranges::find(held.namespaces, value->getNameSpace()) == held.namespaces.end())
                held.namespaces.emplace_back(value->getNameSpace());
        }
        for (const auto& [seqId, item] : roleData<GamePlayerArticlesList>().getItems()) {
            if (std::ssize(held.articles) < kMostHeldItems &&
                std::ranges::find(held.articles, item.articlesId) == held.articles.end())
                held.articles.push_back(item.articlesId);
        }
        const auto& pets = roleData<VXGamePlayerPet>();
        for (int i = 0; i < std::min(pets.getPetCnt(), kMostHeldItems); ++i)
            held.pets.push_back(pets.getPetData(i)->petseqid);
        const auto& activities = *VXGameActivityMgr::getInstance();
        for (int i = 0; const auto* activity = activities.getInfoByIndex(i); ++i)
            held.activities.push_back(activity->getActivityId());
        // The role's own map, and the place where the walk's model entered the scene.
        held.maps = {ownRole().getAttr(attr::kMapId)};
        if (held.maps.front() != 0)
            held.maps.push_back(0);
        return held;
    }
};

using Value = std::variant<std::int64_t, std::string>;

// One way of writing an answer: as it stands, or with some of its fields set to given values.
struct Form {
    std::string name;
    std::map<const Field*, Value> values;
    // The numbers at the top, but for ids, times and the values above, are 0 in place of 1.
    bool zeros = false;
};

// The forms of an answer for one of its lists. Each names a key that the model holds, or none, in one key field of the
// message, of the records on the way to the list or of the list's entries; and with that, the answer as it stands,
// with its numbers 0, or with one choice there (an enum, or a number named as a type or an operation) set to each of
// its first values. The keys come first, as the answer stands.
std::vector<Form> formsOf(const schemas::Message& message, const ListPath& list, const HeldKeys& held)
{
    std::vector<const schemas::Message*> records{&message};
    for (const Field* field : list) {
        if (field->kind == Kind::Message)
            records.push_back(&messageOf(*field));
    }
    std::vector<Form> keys{{}};
    // The keys that are tried with every choice: none, and the first of each key field.
    std::vector<bool> withChoices{true};
    std::vector<Form> choices{{}, {"numbers 0", {}, true}};
    const auto add = [](std::vector<Form>& forms, const Field& field, Value value) {
        const std::string shown = std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
        forms.push_back({fmt::format("{}={}", field.name, shown), {{&field, std::move(value)}}});
    };
    const auto addKeys = [&](const Field& field, const auto& held) {
        for (const auto& key : held) {
            withChoices.push_back(&key == &held.front());
            add(keys, field, Value(key));
        }
    };
    for (const schemas::Message* record : records) {
        for (const Field& field : record->fields) {
            if (field.label == Label::Repeated)
                continue;
            const std::string_view name = field.name;
            if (field.kind == Kind::Enum) {
                const auto values = schemas::enums()[field.type].values;
                for (int i = 1; i < std::ssize(values) && i <= kMostChoices; ++i)
                    add(choices, field, std::int64_t{values[i]});
            } else if (field.kind == Kind::String && name == "roomid") {
                addKeys(field, held.rooms);
            } else if (field.kind == Kind::String && name == "namespace") {
                addKeys(field, held.namespaces);
            } else if (isNumber(field.kind) && name.ends_with("mapid")) {
                addKeys(field, held.maps);
            } else if (isNumber(field.kind) && name == "petseqid") {
                addKeys(field, held.pets);
            } else if (isNumber(field.kind) && isArticle(name)) {
                addKeys(field, held.articles);
            } else if (isNumber(field.kind) && (name == "activityid" || name == "actid")) {
                addKeys(field, held.activities);
            } else if (isNumber(field.kind) && isChoice(name)) {
                for (int value = 0; value <= kMostChoices; ++value)
                    add(choices, field, std::int64_t{value});
            }
        }
    }
    const auto combined = [](const Form& key, const Form& choice) {
        Form form = key;
        form.values.insert(choice.values.begin(), choice.values.end());
        form.zeros = choice.zeros;
        form.name = key.name.empty()      ? choice.name
                    : choice.name.empty() ? key.name
                                          : fmt::format("{}, {}", key.name, choice.name);
        if (form.name.empty())
            form.name = "as it stands";
        return form;
    };
    // Each key as it stands first, then the choices.
    std::vector<Form> forms;
    for (const Form& key : keys)
        forms.push_back(combined(key, choices.front()));
    for (int k = 0; k < std::ssize(keys); ++k) {
        for (int c = 1; withChoices[k] && c < std::ssize(choices); ++c)
            forms.push_back(combined(keys[k], choices[c]));
    }
    return forms;
}

// Writes a message whose every field is set: the own ids and true at the top, so that the answer is taken, and
// numbers and texts from the entry's number below it, so that the entries of the long list differ in all their keys.
// Times lie in the future; at the top they grow with `serial`, so that a stamp is always newer than the last.
class LongMessage {
public:
    LongMessage(const ListPath& list, int length, const Form& form, int serial)
        : list_(list), length_(length), form_(form), serial_(serial), userId_(ownRole().getUserId()),
          playerId_(ownRole().getPlayerId())
    {
    }

    // The entries are numbered from `firstEntry`.
    std::string write(const schemas::Message& message, int firstEntry)
    {
        firstEntry_ = firstEntry;
        return record(message, 0, 0, true);
    }

private:
    std::string record(const schemas::Message& message, int depth, int entry, bool onPath)
    {
        std::string out;
        for (const Field& field : message.fields) {
            const bool leadsOn = onPath && depth < std::ssize(list_) && list_[depth] == &field;
            const bool isLong = leadsOn && depth + 1 == std::ssize(list_);
            const int count = isLong ? length_ : 1;
            for (int i = 0; i < count; ++i)
                value(out, field, depth, isLong ? firstEntry_ + i : entry, leadsOn && !isLong);
        }
        return out;
    }

    void value(std::string& out, const Field& field, int depth, int entry, bool onPath)
    {
        if (const auto given = form_.values.find(&field); given != form_.values.end()) {
            if (const auto* text = std::get_if<std::string>(&given->second)) {
                putKey(out, field.number, 2);
                putLength(out, *text);
            } else {
                putNumber(out, field, std::get<std::int64_t>(given->second));
            }
            return;
        }
        switch (field.kind) {
        case Kind::Message:
            putKey(out, field.number, 2);
            putLength(out, depth < kDeepestRecord ? record(messageOf(field), depth + 1, entry, onPath) : std::string());
            return;
        case Kind::String:
        case Kind::Bytes:
            putKey(out, field.number, 2);
            putLength(out, field.kind == Kind::String ? fmt::format("t{}", entry) : std::string());
            return;
        case Kind::Enum:
            putNumber(out, field, schemas::enums()[field.type].values.front());
            return;
        case Kind::Bool:
            putKey(out, field.number, 0);
            putVarint(out, 1);
            return;
        case Kind::Fixed64:
        case Kind::SFixed64:
        case Kind::Double:
            putKey(out, field.number, 1);
            out.append(8, '\0');
            return;
        case Kind::Fixed32:
        case Kind::SFixed32:
        case Kind::Float:
            putKey(out, field.number, 5);
            out.append(4, '\0');
            return;
        default:
            break;
        }
        const std::string_view name = field.name;
        std::int64_t number = entry + 1;
        if (depth == 0 && (name.ends_with("userid") || name.ends_with("user_id")))
            number = userId_;
        else if (depth == 0 && (name.ends_with("playerid") || name.ends_with("player_id")))
            number = playerId_;
        else if (name.find("time") != std::string_view::npos)
            number = kFuture + (depth == 0 ? serial_ : entry);
        else if (depth == 0 && form_.zeros)
            number = 0;
        putNumber(out, field, number);
    }

    static void putNumber(std::string& out, const Field& field, std::int64_t number)
    {
        putKey(out, field.number, 0);
        const bool zigzag = field.kind == Kind::SInt32 || field.kind == Kind::SInt64;
        putVarint(out, zigzag ? (static_cast<std::uint64_t>(number) << 1) ^ static_cast<std::uint64_t>(number >> 63)
                              : static_cast<std::uint64_t>(number));
    }

    const ListPath& list_;
    int length_;
    const Form& form_;
    int serial_;
    int firstEntry_ = 0;
    // The role's, as the model has them now: an answer may have given the role other ids.
    int userId_;
    int playerId_;
};

struct WorldWithoutMap : LoadingSteps::World {
    bool isOwnFigureReady() override { return true; }
    void loadMapStage(int) override {}

    void enterSceneRoom() override
    {
        vx::obj_scenedata place;
        place.set_mapid(0);
        place.mutable_point()->set_point_x(0);
        place.mutable_point()->set_point_y(0);
        auto& rooms = roleData<VXGamePlayerRoomList>();
        rooms.initDefaultValue();
        VXGameChatMessagePool::getInstance()->onActive();
        rooms.presence("ROOM_SCENE", VXGamePlayerRoomList::Presence::In, place.SerializeAsString());
    }
};

// Answers that a handler takes once for each request: the request is made again before each of them is sent, or
// what the screen does with the answer is undone.
const std::map<std::string_view, std::function<void()>>& requestsAgain()
{
    static const std::map<std::string_view, std::function<void()>> requests = {
        {"gm.rsp_comm_rank", [] { GameCommMgr::getInstance()->onReqCommRank("t0", "t0"); }},
        {"vx.rsp_citymaster_challenge", [] { VXGameCityMasterMgr::getInstance()->onReqCityMasterChallenge(0, 0, 1); }},
        {"vx.rsp_mywelfare", [] { roleData<VXGamePlayerDailyTask>().onReqMyWelFare(); }},
        // One query is shown at a time; the view that shows it ends it.
        {"vx.rsp_query_player", [] { VXGameQueryInfoMgr::getInstance()->clearPlayerInfo(); }},
        {"vx.rsp_query_pet", [] { VXGameQueryInfoMgr::getInstance()->clearPlayerInfo(); }},
    };
    return requests;
}

// What the main scene makes of the model, and what screens make on first use; the loading steps make the rest.
void makeWhatScenesMake()
{
    GameCommMgr::getInstance();
    roleData<VXGamePlayerBag>().initDefaultValue();
    VXGameFightMgr::getInstance()->regMsgHandler();
    auto& rooms = roleData<VXGamePlayerRoomList>();
    rooms.presence(room::kWorld, GameChatRoomList::Presence::In);
    for (const char* name : {room::kTianlai, room::kGang, room::kTeam, room::kFriend, room::kEnemy})
        rooms.appendRoom(name);

    VXGameCDKeyMgr::getInstance();
    VXGameDbdrMgr::getInstance();
    VXGameFundMgr::getInstance();
    VXGameQueryInfoMgr::getInstance();
    VXGameRedWarMgr::getInstance();
    VXGameTeamMgr::getInstance();
    VXGameTurnTableMgr::getInstance();
    VXGamePlayerBlessMgr::getInstance()->reqMyBless();
    // The modules that no loading step starts.
    GamePlayerDataPool::getInstance()->foreach ([](std::string_view typeName) {
        if (GamePlayerData* module = ownPlayer().getData(typeName); module && !module->isComplete())
            module->initDefaultValue();
        return true;
    });
}

// The whole model, loaded as the loading scene loads it, with what the scenes add, and fakes for the screens.
class LongLists : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        launch();
        shown.emplace();
        shown->running = screens::SceneKind::Loading;
        shown->hasMainScene = shown->hasHud = shown->hasFigure = false;
        engine::director().replaceScene(engine::Scene::create());
        logIn();
        steps.emplace(world);
        LoadingSteps::loadCatalogue();
        for (int frame = 0; frame < 200 && !steps->isFinished(); ++frame) {
            while (steps->advance()) {
            }
            frames();
        }
        ASSERT_TRUE(steps->isFinished()) << "stuck at step " << steps->counter();
        shown->running = screens::SceneKind::Main;
        shown->hasMainScene = shown->hasHud = true;
        makeWhatScenesMake();
        settle();
    }

    void TearDown() override
    {
        steps.reset();
        shown.reset();
        GameTest::TearDown();
    }

    std::optional<FakeScreens> shown;
    WorldWithoutMap world;
    std::optional<LoadingSteps> steps;
};

// What one answer did: its processor time, and the bytes that the model holds more after it.
struct Taken {
    double seconds = 0;
    std::int64_t kept = 0;
};

template <class Entry, std::size_t size>
const Entry* listed(const Entry (&table)[size], std::string_view typeName, std::string_view list)
{
    const auto* found = std::ranges::find_if(table, [&](const Entry& entry) {
        return entry.typeName == typeName && (entry.list.empty() || entry.list == list);
    });
    return found == std::end(table) ? nullptr : found;
}

// Two lengths of a list, the processor time that each took, and whether the longer took too much more.
struct Growth {
    int shorter = 0;
    double shorterSeconds = 0;
    int longer = 0;
    double longerSeconds = 0;
    bool isSlow = false;
};

class EveryLongList : public LongLists, public testing::WithParamInterface<int> {
protected:
    std::optional<Taken> take(const schemas::Message& message, const ListPath& list, int length, const Form& form)
    {
        const std::string typeName = message.typeName;
        if (const auto again = requestsAgain().find(typeName); again != requestsAgain().end())
            again->second();
        const std::string bytes = LongMessage(list, length, form, ++serial_).write(message, nextEntry_);
        nextEntry_ += length;
        const std::int64_t before = heapBytes();
        auto received = GameMessagePool::getInstance()->CreateMessageLite(typeName);
        if (!received->ParseFromString(bytes))
            return std::nullopt;
        const double start = threadSeconds();
        GameManager::getInstance()->dispatch(*received);
        const double took = threadSeconds() - start;
        received.reset();
        const std::int64_t kept = heapBytes() - before;
        shown->tips.clear();
        shown->calls.clear();
        return Taken{took, kept};
    }

    // What the longer list of the probe does, and whether it shows that the list was taken; null when the answer
    // cannot be written.
    std::optional<std::pair<Taken, bool>> probe(const schemas::Message& message, const ListPath& list, const Form& form)
    {
        const auto shorter = take(message, list, kProbeShort, form);
        if (!shorter)
            return std::nullopt;
        const Taken longer = take(message, list, kProbeLong, form).value();
        const bool kept = std::abs(longer.kept) >= kProbeLong - kProbeShort;
        const bool worked = longer.seconds > kProbeFloorSeconds && longer.seconds > 2 * shorter->seconds;
        return std::pair{longer, kept || worked};
    }

    // Times the list at a sixteenth, a quarter and the whole of kLong, and stops at the
    // quarter when that is slow already: a list taken in the square of its length would take minutes at the whole,
    // and one that takes a quarter of kMostSeconds at a quarter of its length takes more than all of it at the whole.
    Growth timeGrowth(const schemas::Message& message, const ListPath& list, const Form& form)
    {
        const auto seconds = [&](int length) { return take(message, list, length, form).value().seconds; };
        const double floor = kFloorSeconds;
        const auto grewTooMuch = [floor](double shorter, double longer) {
            return longer > floor && longer > kMostGrowth * shorter;
        };
        const double sixteenth = seconds(kShort / 4);
        if (sixteenth > kMostSeconds / 4)
            return {0, 0, kShort / 4, sixteenth, true};
        const double quarter = seconds(kShort);
        if (grewTooMuch(sixteenth, quarter) || quarter > kMostSeconds / 4)
            return {kShort / 4, sixteenth, kShort, quarter, true};
        const double whole = seconds(kLong);
        return {kShort, quarter, kLong, whole, grewTooMuch(quarter, whole) || whole > kMostSeconds};
    }

    // Probes each form of the list, and times the forms that reach it, up to kMostTimedForms of them.
    void walk(const schemas::Message& message, const ListPath& list, const HeldKeys& held)
    {
        const std::string_view typeName = message.typeName;
        const std::string listName = nameOf(list);
        const auto* dropped = listed(kDropped, typeName, listName);
        std::vector<std::int64_t> timedKept;
        std::string reachedBy;
        int probedSinceReached = 0;
        for (const Form& form : formsOf(message, list, held)) {
            if (!reachedBy.empty() && ++probedSinceReached > kMostFormsAfterReached)
                break;
            const auto probed = probe(message, list, form);
            if (show_ && probed)
                fmt::print("probe {} {} ({}): {} bytes kept, {:.4f} s\n", typeName, listName, form.name,
                           probed->first.kept, probed->first.seconds);
            if (!probed || !probed->second)
                continue;
            const std::int64_t kept = probed->first.kept;
            if (reachedBy.empty())
                reachedBy = form.name;
            // A form that leaves what another left reaches the same place.
            const auto same = [kept](std::int64_t other) { return std::abs(other - kept) * 10 <= std::abs(other); };
            if (std::ranges::any_of(timedKept, same))
                continue;
            timedKept.push_back(kept);
            ++timed_;
            const Growth growth = timeGrowth(message, list, form);
            const std::string line =
                fmt::format("{} {} ({}) {} entries {:.2f} s, {} entries {:.2f} s", typeName, listName, form.name,
                            growth.shorter, growth.shorterSeconds, growth.longer, growth.longerSeconds);
            if (show_)
                fmt::print("timed {}\n", line);
            if (growth.isSlow)
                slow_.push_back(line);
            // One slow form is enough, and the next ones would be slower still; no more are timed past the last.
            if (growth.isSlow || std::ssize(timedKept) == kMostTimedForms)
                break;
        }
        if (reachedBy.empty() && !dropped)
            unreached_.push_back(fmt::format("{} {}", typeName, listName));
        if (!reachedBy.empty() && dropped)
            notDropped_.push_back(fmt::format("{} {} ({})", typeName, listName, reachedBy));
    }

    bool show_ = false;
    int timed_ = 0;
    std::vector<std::string> slow_;
    std::vector<std::string> unreached_;
    std::vector<std::string> notDropped_;

private:
    int serial_ = 0;
    // Each answer's entries have keys that no answer before had, so that each is added as the first of its kind: an
    // answer that mostly renews what the one before added costs less than its length says.
    int nextEntry_ = 0;
};

TEST_P(EveryLongList, IsTakenInTime)
{
    // LONG_LISTS_ONLY=vx.rsp_buff walks that answer alone, in the first shard; LONG_LISTS_SHOW=1 prints what each form
    // of each list did.
    const char* only = std::getenv("LONG_LISTS_ONLY");
    show_ = std::getenv("LONG_LISTS_SHOW") != nullptr;
    for (const auto& [typeName, request] : requestsAgain())
        request();
    const auto& hub = *GameManager::getInstance();
    const auto* pool = GameMessagePool::getInstance();
    const HeldKeys held = HeldKeys::ofModel();
    int index = 0;
    // The answers with lists that the model does not take and that are not listed as taken elsewhere, and those listed
    // so that the model takes: each is looked at once, in the first shard.
    std::vector<std::string> untaken;
    std::vector<std::string> takenHere;
    for (const schemas::Message& message : schemas::messages()) {
        const std::string typeName = message.typeName;
        std::vector<ListPath> lists;
        ListPath path;
        findLists(message, path, lists);
        const bool taken = hub.findMsgHandler(typeName) && pool->knows(typeName);
        const bool isElsewhere = std::ranges::any_of(
            kTakenElsewhere, [&](const TakenElsewhere& entry) { return entry.typeName == typeName; });
        if (GetParam() == 0 && !lists.empty() && isAnswer(typeName) && taken == isElsewhere)
            (taken ? takenHere : untaken).push_back(typeName);
        if (!taken)
            continue;
        for (const ListPath& list : lists) {
            const int shard = index++ % kShards;
            if (only ? typeName == only && GetParam() == 0 : shard == GetParam())
                walk(message, list, held);
        }
    }
    EXPECT_GE(timed_, only ? 1 : 4);
    EXPECT_THAT(slow_, testing::IsEmpty()) << "take their list in more than its length";
    EXPECT_THAT(unreached_, testing::IsEmpty())
        << "change nothing with their list in any form, and are not listed as dropped";
    EXPECT_THAT(notDropped_, testing::IsEmpty()) << "are listed as dropped, yet take their list";
    EXPECT_THAT(untaken, testing::IsEmpty())
        << "are answers with lists that the model does not take: make what takes them, or list what does";
    EXPECT_THAT(takenHere, testing::IsEmpty()) << "are listed as taken elsewhere, yet the model takes them";
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryLongList, testing::Range(0, kShards));

using SceneMembers = LongLists;

// They come with a member's record in the scene room, not as an answer of their own.
TEST_F(SceneMembers, TaskIdsAreTakenInTimeAndOnce)
{
    vx::obj_scenemember record;
    for (int i = 0; i < kLong; ++i)
        record.mutable_task()->add_taskid(i);
    record.mutable_task()->add_taskid(7);
    VXGameSceneRoomMember member;
    const double start = threadSeconds();
    member.setData(record.SerializeAsString());
    member.setData(record.SerializeAsString());
    EXPECT_LT(threadSeconds() - start, kFloorSeconds);
    EXPECT_TRUE(member.hasTaskId(kLong - 1));
    EXPECT_FALSE(member.hasTaskId(kLong));
}

} // namespace
