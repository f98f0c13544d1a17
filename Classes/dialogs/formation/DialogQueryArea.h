#pragma once

// Another player's two pet formations, to look at only. Here a slot's pet id is that of the pet's figure.

#include "dialogs/formation/FormationBoard.h"
#include "logic/pets/FormationRecords.h"

namespace vx {
class rsp_queryplayerzf;
}

class DialogQueryArea : public FormationBoard {
public:
    using FormationBoard::FormationBoard;
    static DialogQueryArea* create(int level, int userId, int playerId, int roleFigure, int startTab);
    // On top of the main scene's dialogs.
    static DialogQueryArea* open(int level, int userId, int playerId, int roleFigure, int startTab);
    bool initItem(int userId, int playerId, int roleFigure, int startTab);

private:
    void onReqOtherZfData(int userId, int playerId, int queryType);
    void onRspOtherZfData(const vx::rsp_queryplayerzf& answer);

    const VXGameAreaData* findSlot(int slot) const override { return getOtherZfData(slot); }
    const VXGameAreaData* getOtherZfData(int position) const;
    CCPetSprControl* createFigure(int stage, int petId) override;
    void onClickLeftTab(int tag) override;
    void initBottom();
    void initLeft();

    // By kind.
    std::array<std::vector<VXGameAreaData>, 2> slots_;
    int roleFigure_ = 0;
    int startTab_ = 0;
    int formationLevel_ = 0;
};
