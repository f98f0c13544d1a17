#pragma once

// The popup list of the pet skill books in the bag, from which the player teaches a skill to an empty skill cell of a
// pet. A touch outside its frame closes it.

#include "ControlExt/ui/Modal.h"

class CCMenuSimple;

class DialogSkillList : public ui::Modal {
public:
    explicit DialogSkillList(int level) : Modal(ui::Level{level}) {}
    // `skillId` and `skillLevel` are what the cell holds: a book that teaches exactly that is left out.
    static DialogSkillList* create(int level, int petSeqId, int cellIndex, int skillId, int skillLevel);
    // On top of the main scene's dialogs.
    static DialogSkillList* open(int level, int petSeqId, int cellIndex, int skillId, int skillLevel);

    // The bag cells of the rows, from the top.
    const std::vector<int>& rows() const { return rows_; }
    void onClickLearn(int bagCell);

    void onEnter() override;

private:
    bool initSelf(int petSeqId, int cellIndex, int skillId, int skillLevel);
    void addRow(int bagCell, int count, const std::string& name, const std::string& picture, float top);

    int petSeqId_ = 0;
    int cellIndex_ = 0;
    engine::Node* frame_ = nullptr;
    CCMenuSimple* menu_ = nullptr;
    std::vector<int> rows_;
};
