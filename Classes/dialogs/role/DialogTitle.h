#pragma once

// What the player shows with the name on the map. The title page wears or hides a title that an achievement granted;
// the relation page wears or takes off one relation title: the guild position, the teacher, or a partner.

#include "ControlExt/ui/Modal.h"
#include "engine/MenuItem.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

#include <string>
#include <vector>

class CCMenuSimple;
class VXGamePlayer;
namespace engine {
class MenuItem;
class ScrollView;
} // namespace engine
namespace vx {
class rsp_set_appellation;
}

class DialogTitle : public ui::Modal {
public:
    static constexpr int kTitlePage = 1;
    static constexpr int kRelationPage = 2;
    enum RelationKind { kNoRelation = 0, kGang = 1, kTeacher = 2, kPartner = 3 };

    struct Relation {
        std::string text;
        int kind = 0;
    };

    explicit DialogTitle(int level);
    ~DialogTitle() override;
    static DialogTitle* create(int level);
    // On top of the main scene's dialogs.
    static DialogTitle* open(int level);
    // What a title adds to one attribute, as mark-up.
    static std::string bonusMarkup(int value, int percentage);

    void onClickSelectBtn(int page);
    void onClickTitleItem(int titleId);
    void onClickRelationItem(int kind);
    void onClickSureButton();
    void onClickHideButton();
    void onClickUseRelation();
    void onClickHideRelation();

    const std::vector<Relation>& relations() const { return relations_; }
    // The title ids of the list's rows, from the top.
    const std::vector<int>& titleRows() const { return titleRows_; }
    // The title whose detail is shown; 0 for none.
    int selectedTitle() const { return selectedTitle_; }
    engine::Node* pageTab(int page) const;
    engine::MenuItem* wearButton() const { return leftButton_; }
    engine::MenuItem* hideButton() const { return rightButton_; }
    CCMenuSimple& list() const { return *list_; }

private:
    bool initSelf();
    void buildFrame();
    void buildTabs(engine::Node& leftPanel);
    void gatherRelations();
    void initTitleList();
    void initRelation();
    void setButtons(std::string_view left, engine::MenuCallback onLeft, std::string_view right,
                    engine::MenuCallback onRight);
    engine::MenuItem* addRow(int tag, int index, int count);
    void finishList(int count);
    void showTitleDetail(int titleId);
    void showTitleProgress(int titleId);
    void showTitleBonus(int titleId);
    std::string relationMarkup(const Relation& relation) const;
    void switchToTitles();
    void onRspCurRelation(const vx::rsp_set_appellation& answer);
    bool onRspChangeRelation();

    CCMenuSimple* list_ = nullptr;
    engine::ScrollView* listView_ = nullptr;
    engine::Node* detail_ = nullptr;
    engine::Node* buttonBar_ = nullptr;
    CCMenuSimple* tabs_ = nullptr;
    engine::MenuItem* leftButton_ = nullptr;
    engine::MenuItem* rightButton_ = nullptr;
    std::vector<Relation> relations_;
    std::vector<int> titleRows_;
    int selectedTitle_ = 0;
    int selectedRelation_ = -1;
    int requestedKind_ = -1;
};
