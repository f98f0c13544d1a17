#pragma once

// The server's four rankings on tabs: players by level and by fight value, pets, and the quiz. All four are asked for
// each time the dialog comes on stage; a tapped player or pet is looked at in the query view.

#include "dialogs/DialogSceneComm.h"

namespace engine {
class Label;
class Menu;
class TableView;
} // namespace engine

class DialogRank : public DialogSceneComm {
public:
    enum Type { kNone = -1, kLevel = 1, kFightValue = 2, kPet = 3, kQuiz = 4 };
    static constexpr engine::Size kCellSize{845, 43};

    explicit DialogRank(int level) : DialogSceneComm(level) {}
    static DialogRank* create(int level);
    static DialogRank* open(int level);
    using DialogSceneComm::initSelf;
    bool initSelf();

    void onChangeType(int type);
    void onClickRow(int index);
    int type() const { return type_; }
    int rowCount() const;
    // The own place's line under the table.
    std::string ownPlaceText() const;
    // The colour of row `index` of a ranking of that type.
    static engine::Color rowColor(int type, int index);

    void onEnter() override;

private:
    void buildTitles(int type);
    void fillCell(engine::Node& cell, int index);
    void onRankDataCallBack();
    void showOwnPlace();

    int type_ = kNone;
    int titleGroup_ = kNone;
    engine::Menu* tabs_ = nullptr;
    engine::Node* titles_ = nullptr;
    engine::Label* ownPlace_ = nullptr;
    engine::TableView* table_ = nullptr;
};
