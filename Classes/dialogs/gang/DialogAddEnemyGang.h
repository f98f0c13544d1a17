#pragma once

// The picker of a gang to mark as an enemy, from a copy of the gang window's list of gangs.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "logic/gang/GangRecords.h"

#include <vector>

class DialogAddEnemyGang : public ui::Modal {
public:
    static constexpr int kCloseTag = 5000;
    static constexpr int kOkTag = 5001;
    static constexpr int kGangTag = 5002;
    static constexpr int kNone = -1;

    explicit DialogAddEnemyGang(int level);
    // Null when building fails.
    static DialogAddEnemyGang* create(int level, std::vector<VXGamePlayerObjGang> gangs);
    // On the enemy-gang dialog.
    static DialogAddEnemyGang* open(ui::Parent host, int level, std::vector<VXGamePlayerObjGang> gangs);

    int selectedGangId() const { return selected_; }
    void ClickCallBack(int tag, int gangId);

private:
    bool initItem();

    std::vector<VXGamePlayerObjGang> gangs_;
    int selected_ = kNone;
};
