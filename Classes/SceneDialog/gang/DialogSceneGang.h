#pragma once

// The gang window: a row of tabs over one content area. A player without a gang sees the list of all gangs, from which
// a gang is founded or joined; a member also sees the gang's information, its members with the officers' actions,
// and the state of the gang war. Everything shown comes from the gang module, but for the window's own copy of the
// list of gangs.

#include "dialogs/DialogSceneComm.h"
#include "logic/gang/GangRecords.h"

#include <optional>

namespace engine {
class EditBox;
class Menu;
class MenuItem;
class TableView;
} // namespace engine
namespace vx {
class rsp_create_gang;
class rsp_edit_gang;
class rsp_gang_list;
class rsp_gang_war;
class rsp_gangwar_enroll;
class rsp_join_gang;
class rsp_my_gang;
class rsp_opt_gang;
} // namespace vx
class CCRichText;
class VXGameObjActivityInfo;

class DialogSceneGang : public DialogSceneComm {
public:
    static constexpr int kWindowTag = 1100009;
    static constexpr int kTabRowTag = 40000;
    static constexpr int kListTab = 40001;
    static constexpr int kInfoTab = 40002;
    static constexpr int kMemberTab = 40003;
    static constexpr int kWarTab = 40004;
    static constexpr int kCreateTag = 40006;
    static constexpr int kApplyTag = 40007;
    static constexpr int kTaskTag = 40008;
    static constexpr int kEnemyTag = 40009;
    static constexpr int kMemberRowTag = 40010;
    static constexpr int kApplicantsTag = 40011;
    static constexpr int kAppointTag = 40012;
    static constexpr int kExpelTag = 40013;
    static constexpr int kLeaveTag = 40014;
    static constexpr int kButtonRowTag = 40015;
    static constexpr int kEnrolTag = 40016;
    static constexpr int kTravelTag = 40017;
    static constexpr int kWarHelpTag = 40018;
    static constexpr int kCallTag = 40019;
    static constexpr int kMemberScrollTag = 40020;
    static constexpr int kHighlightTag = 99999;
    static constexpr int kTaskBadgeTag = 90018;

    enum View { kNoView = -1, kListView, kInfoView, kMemberView, kWarView };

    explicit DialogSceneGang(int level);
    // Closes the dialog, unless a request is awaited; only where back-key input is on again.
    void keyBackClicked() override;
    ~DialogSceneGang() override;
    // Null when building fails.
    static DialogSceneGang* create(int level);
    // What the game opens: over the main scene's dialogs.
    static DialogSceneGang* open(int level);

    void initScene();
    void initList();
    void initInfo();
    void initMember();
    // Without an answer it asks for one.
    void initWar(const vx::rsp_gang_war* answer);
    void onReqGangWar();
    void onReqGangWarEnroll();
    void MenuClickCallBack(engine::Node& sender);
    // The close button: the close sound, and the window goes.
    void BtnExit();
    void onClickExit() override { BtnExit(); }

    int viewIndex() const { return view_; }
    // The window's copy of the last list of gangs.
    const std::vector<VXGamePlayerObjGang>& gangList() const { return gangs_; }
    // The ids of the member last tapped in the member list.
    struct MemberIds {
        int userId = 0;
        int playerId = 0;
    };
    std::optional<MemberIds> chosenMember() const { return chosen_; }

    // The task button's badge: gang tasks not taken or not yet done, and levels of the day's activity reached and
    // not taken.
    static int countTaskBadge();

    // Mark-up that shows what a player wrote exactly as it stands.
    static std::string asWritten(std::string_view text);

private:
    bool initItem();
    void registerObservers();
    void buildTabs();
    engine::MenuItem* makeTab(engine::Menu& row, int tag, int textNumber, float& offset);
    void clearContent();

    // The list view.
    void fillGangRow(engine::Node& row, int index);
    void onGangRowTouched(int index);
    void onClickApply();

    // The information view.
    void buildFigures(engine::Node& panel);
    void buildAnnouncement(engine::Node& panel);
    void buildEventLog(engine::Node& panel, float headerBottom);
    void onAnnouncementReturn(engine::EditBox& box);

    // The member view.
    float buildMemberRows(engine::Node& content, float top);
    void buildMemberButtons(engine::Node& bar);
    void onMemberRowTapped(engine::Node& row, MemberIds ids);
    void onClickAppoint(engine::Node& button);
    void onClickExpel();
    void ClickKickOutBtn(MemberIds target);
    void onClickLeave();
    void ClickExitGangBtn();
    void onClickCall();

    // The war view.
    void buildWarPanel(engine::Node& content, const vx::rsp_gang_war* answer);
    void ClickGaneWarEnrollBtn();
    void onClickEnrol();
    void onClickTravel();
    void onClickWarHelp(engine::Node& button);

    bool onRspGanglist(const vx::rsp_gang_list& answer);
    bool onRspCreateGang(const vx::rsp_create_gang& answer);
    bool onRspJoinGang(const vx::rsp_join_gang& answer);
    bool onRspEditGang(const vx::rsp_edit_gang& answer);
    bool onRspOptGang(const vx::rsp_opt_gang& answer);
    bool onRspMyGang(const vx::rsp_my_gang& answer);
    void onRspGangWar(const vx::rsp_gang_war& answer);
    void onRspGangWarEnroll(const vx::rsp_gangwar_enroll& answer);

    int view_ = kNoView;
    bool hasGang_ = false;
    std::vector<VXGamePlayerObjGang> gangs_;
    engine::Ref<engine::Node> contentNode_;
    engine::Ref<CCRichText> announcement_;
    engine::WeakRef<engine::MenuItem> applyButton_;
    engine::TableView* table_ = nullptr;
    std::optional<int> selectedGangId_;
    std::optional<MemberIds> chosen_;
    int warMapId_ = 0;
    int warNpcId_ = 0;
    int warActivityId_ = 0;
};
