#pragma once

// The choice of a first pet: two pets side by side, one of them chosen with a touch, and the button that hands in the
// task that gives it.

#include "dialogs/DialogSetComm.h"

class CCPetChoseLayer : public DialogSetComm {
public:
    static constexpr int kPetTask = 4;
    static constexpr int kOffered[] = {9003, 9002};

    using DialogSetComm::DialogSetComm;
    static CCPetChoseLayer* create(int level);
    // On top of the main scene's dialogs.
    static CCPetChoseLayer* open(int level);

    void onClickPet(engine::MenuItem& item);
    void onClickSureBtn();

    int chosenPet() const { return chosen_; }
    engine::Node* selectionFrame() const { return frame_; }

private:
    using DialogSetComm::initSelf;
    bool initSelf();

    int chosen_ = 0;
    engine::Node* frame_ = nullptr;
};
