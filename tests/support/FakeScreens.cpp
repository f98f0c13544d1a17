/*
 * Implements the screen interfaces that the model talks to, with one small fake for each, all
 * sharing the fields of a single FakeScreens. Questions, tips and the wait dialog change those
 * fields, most other commands are written to calls as text, and queries read the fields at the
 * moment they are asked. A recorded command seldom changes what a query answers, so a test sets
 * the fields itself. Questions stay open until the model closes them or the test calls answer.
 */
#include "support/FakeScreens.h"

#include "gamebase/Rows.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using engine::Vec2;
using namespace screens;

namespace {

// No space between the coordinates, so a point stays one word in a recorded call: "30,40".
std::string str(Vec2 point)
{
    return fmt::format("{},{}", point.x, point.y);
}

// The interfaces, each providing itself.
template <class Interface>
class Provided : public Interface {
    // As a member it lives exactly as long as the interface object that it is given.
    Provide<Interface> provide_{*this};
};

// The base that gives each fake its way to the shared state. It stands first among their bases, so
// the reference is bound before Provided is constructed.
class Recorder {
public:
    explicit Recorder(FakeScreens& state) : fake(state) {}

    // Appends each argument after a space, in order: record("pushMapChange", 1002, "30,40") gives
    // "pushMapChange 1002 30,40". A bool is written as true or false, and a call without arguments
    // is its bare name.
    template <class... Args>
    void record(std::string call, const Args&... args)
    {
        ((call += fmt::format(" {}", args)), ...);
        fake.calls.push_back(std::move(call));
    }

    FakeScreens& fake;
};

// The two lists grow together, so tipHosts[i] is the host of tips[i].
struct FakeTips : Recorder, Provided<Tips> {
    using Recorder::Recorder;
    void addTip(std::string_view text, Host host) override
    {
        fake.tips.emplace_back(text);
        fake.tipHosts.push_back(host);
    }
};

// A flag and not a count: after two shows, one close is enough to hide it.
struct FakeWaitDialog : Recorder, Provided<WaitDialog> {
    using Recorder::Recorder;
    void show() override { fake.waiting = true; }
    void close() override { fake.waiting = false; }
    bool isShown() const override { return fake.waiting; }
};

struct FakeQuestions : Recorder, Provided<Questions> {
    using Recorder::Recorder;
    void ask(Question question) override { fake.questions.push_back(std::move(question)); }
    // Leaves two traces: the call with its arguments, and an open question that carries only the
    // tag. That makes isOpen, close and answer work for it as for any other.
    void askTeamEntry(int tag, int enterType, int userId, int playerId, int teamId) override
    {
        record("askTeamEntry", tag, enterType, userId, playerId, teamId);
        ask({.tag = tag});
    }
    bool isOpen(Host, int tag) const override { return findRow(fake.questions, &Question::tag, tag); }
    // Removes every question with the tag, whatever its host, and does not run onAnswer.
    void close(Host, int tag) override
    {
        std::erase_if(fake.questions, [&](const Question& question) { return question.tag == tag; });
    }
};

struct FakeScenes : Recorder, Provided<Scenes> {
    using Recorder::Recorder;
    SceneKind running() const override { return fake.running; }
    // Follows running and not hasMainScene, so a test that takes the main scene away sets both
    // fields.
    bool hasMainLayer() const override { return fake.running != SceneKind::None; }
    void popToMainScene() override { record("popToMainScene"); }
    void pushMapChange(int mapId, Vec2 point) override { record("pushMapChange", mapId, str(point)); }
    void showChannelLogin(bool logIn) override { record("showChannelLogin", logIn); }
};

struct FakeMainScene : Recorder, Provided<MainScene> {
    using Recorder::Recorder;
    bool exists() const override { return fake.hasMainScene; }
    bool hasPendingMapChange() const override { return fake.pendingMapChange; }
    // The flag stays set until the test clears it, and hasPendingMapChange answers true meanwhile.
    void setPendingMapChange(int mapId, Vec2 point) override
    {
        fake.pendingMapChange = true;
        record("setPendingMapChange", mapId, str(point));
    }
    bool hasHud() const override { return fake.hasMainScene && fake.hasHud; }
    // Without a deputy the event is refused and leaves no record; the result tells the caller
    // which it was.
    bool onDeputyEvent(const std::string& data) override
    {
        if (fake.hasDeputy)
            record("onDeputyEvent", data);
        return fake.hasDeputy;
    }
    void setCancelAutoFight() override { record("setCancelAutoFight"); }
    void playerContinueMoveWhenRiding() override { record("playerContinueMoveWhenRiding"); }
    void createTaskEffect(int banner) override { record("createTaskEffect", banner); }
    void showActivityTip(int activityId, bool remove) override { record("showActivityTip", activityId, remove); }
    void flyArticle(int articleId) override { record("flyArticle", articleId); }
    void showFightValueChange(int from, int to) override { record("showFightValueChange", from, to); }
};

struct FakeMap : Recorder, Provided<Map> {
    using Recorder::Recorder;
    int currentMapId() const override { return fake.mapId; }
    // The change takes effect at once: currentMapId answers the new map as soon as this returns.
    // pushMapChange, in contrast, is only recorded and leaves mapId alone.
    void ChangeMapById(int mapId, Vec2 point) override
    {
        fake.mapId = mapId;
        record("ChangeMapById", mapId, str(point));
    }
    void presenceRoomScene(int mapId, Vec2 point, int fromMapId, int userId, int playerId) override
    {
        record("presenceRoomScene", mapId, str(point), fromMapId, userId, playerId);
    }
    // Only the fact of the call is kept, not the member.
    void apppendChangeMember(const gm::obj_room_member&) override { record("apppendChangeMember"); }
    void memberFlashMoveCallBack(int userId, int playerId, Vec2 point) override
    {
        record("memberFlashMoveCallBack", userId, playerId, str(point));
    }
    // Looks up by user id alone; the player id plays no part. A user not listed in memberNames has
    // no name.
    std::optional<std::string> findMemberName(int userId, int) const override
    {
        return fake.memberNames.contains(userId) ? std::optional(fake.memberNames.at(userId)) : std::nullopt;
    }
    void onMapAddTempNpc(const std::string& npc) override { record("onMapAddTempNpc", npc); }
    void onMapAddCityNpc(const std::string& npc) override { record("onMapAddCityNpc", npc); }
};

struct FakeOwnFigure : Recorder, Provided<OwnFigure> {
    using Recorder::Recorder;
    bool exists() const override { return fake.hasFigure; }
    Vec2 position() const override { return fake.position; }
    bool isWalkingPath() const override { return fake.walkingPath; }
    bool isPatrolling() const override { return fake.patrolling; }
    std::optional<int> autoFightMapId() const override { return fake.autoFightMapId; }
    void setMoveSpeed(int speed) override { record("setMoveSpeed", speed); }
    void playerStopMove() override { record("playerStopMove"); }
    int rideFigureId() const override { return fake.rideFigureId; }
    void RideExpire() override { record("RideExpire"); }
    // The unary plus promotes a channel of a type narrower than int, so that it is recorded as a
    // plain number.
    void onChangeNameColor(engine::Color color) override { record("onChangeNameColor", +color.r, +color.g, +color.b); }
    void onUpdateRelation() override { record("onUpdateRelation"); }
    void onUpdateTitleSprite() override { record("onUpdateTitleSprite"); }
    void onUpdateTeam() override { record("onUpdateTeam"); }
    int selectedTask() const override { return fake.selectedTask; }
    int selectedDailyKind() const override { return fake.selectedDailyKind; }
    // Recorded only: selectedTask goes on answering the field that the test set.
    void setSelectTask(int taskId) override { record("setSelectTask", taskId); }
    void gotoDoTask(int taskId) override { record("gotoDoTask", taskId); }
};

struct FakeGuide : Recorder, Provided<Guide> {
    using Recorder::Recorder;
    bool isShown() const override { return fake.guideShown; }
    // Recorded as "showGuide", which tells it from the other screens' show. It does not set
    // guideShown, so isShown stays as the test left it.
    void show(int guideId) override { record("showGuide", guideId); }
    void createPetBuZhenGuide() override { record("createPetBuZhenGuide"); }
};

struct FakeDialogs : Recorder, Provided<Dialogs> {
    using Recorder::Recorder;
    void openUnlockPassword(int level, engine::Size size, std::string_view prompt, int zOrder) override
    {
        record("openUnlockPassword", level, size.width, size.height, prompt, zOrder);
    }
    // The view is written as the number of its enumerator.
    void openQueryInfo(int level, QueryView view) override { record("openQueryInfo", level, static_cast<int>(view)); }
    void openLinkedArticle(int level, int articleId) override { record("openLinkedArticle", level, articleId); }
    void openLinkedEquip(int level, GamePlayerArticlesData&) override { record("openLinkedEquip", level); }
    void onEnterTeamSuccess(int refreshKind) override { record("onEnterTeamSuccess", refreshKind); }
    void playerLeaveGang() override { record("playerLeaveGang"); }
};

} // namespace

// The reference comes first because members are initialised in order of declaration and each fake
// below is built from it.
struct FakeScreens::Implementation {
    FakeScreens& fake;
    FakeTips tips{fake};
    FakeWaitDialog waitDialog{fake};
    FakeQuestions questions{fake};
    FakeScenes scenes{fake};
    FakeMainScene mainScene{fake};
    FakeMap map{fake};
    FakeOwnFigure ownFigure{fake};
    FakeGuide guide{fake};
    FakeDialogs dialogs{fake};
};

// implementation_ is the last member of FakeScreens, so the public fields exist before the fakes
// that refer to them and are destroyed after them.
FakeScreens::FakeScreens() : implementation_(std::make_unique<Implementation>(*this)) {}

// Defined here, where Implementation is complete, as the unique_ptr needs it to be for deletion.
FakeScreens::~FakeScreens() = default;

void FakeScreens::answer(bool ok)
{
    ASSERT_FALSE(questions.empty());
    // Moved out and removed before the handler runs, because the handler may ask or close
    // questions and so change the vector. If it asks a second one, that is then the youngest, and
    // the next answer goes to it.
    const auto question = std::move(questions.back());
    questions.pop_back();
    if (question.onAnswer)
        question.onAnswer(ok);
}
