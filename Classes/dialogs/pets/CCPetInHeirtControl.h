#pragma once

// One side of pet inheritance: the giving pet's card on the left, or on the right the card of the pet that receives,
// with a button that drops down the list of the other pets. A card shows the pet's head, level, stars, what breeding
// gave it and its skills.

#include "ControlExt/ui/Modal.h"
#include "engine/Node.h"

#include <functional>

struct VXGamePetData;

class CCPetInHeirtControl : public engine::Node {
public:
    // Told of the pet chosen on the chooser.
    using Delegate = std::function<bool(const VXGamePetData&)>;

    // `shownPet` 0 shows an empty card.
    static CCPetInHeirtControl* create(int level, int givingPet, int shownPet, bool chooser);
    void setChooseDelegate(Delegate delegate) { delegate_ = std::move(delegate); }

    void refresh();
    void onClickChangePet(engine::Node& button);
    void onChoosePetCallBack(const VXGamePetData& pet);

    int shownPet() const { return shownPet_; }

private:
    void initSelf(int level, int givingPet, int shownPet, bool chooser);
    engine::Node* addHead(const VXGamePetData* pet, float top);
    void addLevelAndStars(const VXGamePetData* pet, engine::Node& headBox);
    void addBreeding(const VXGamePetData* pet, float top);
    void addSkills(const VXGamePetData* pet);

    bool chooser_ = false;
    int level_ = 0;
    int priority_ = 0;
    int givingPet_ = 0;
    int shownPet_ = 0;
    Delegate delegate_;
};

// The drop-down list of the role's pets but one, hanging from the button that opened it. A touch outside closes it.
class PlayerPetList : public ui::Modal {
public:
    using Delegate = std::function<void(const VXGamePetData&)>;

    explicit PlayerPetList(int level) : Modal(ui::Level{level}) {}
    static PlayerPetList* create(int level, int excludedPet, Delegate delegate, const engine::Node& droppedFrom);
    // On top of the main scene's dialogs.
    static PlayerPetList* open(int level, int excludedPet, Delegate delegate, const engine::Node& droppedFrom);

    void onClickPetItem(int petSeqId);
    // The sequence ids of the rows, from the top.
    const std::vector<int>& rows() const { return rows_; }

private:
    void initSelf(int excludedPet, Delegate delegate, const engine::Node& droppedFrom);

    Delegate delegate_;
    std::vector<int> rows_;
};
