#pragma once

// Creating a team: the player picks one of the team purposes and creates a team with it. A touch that ends outside
// the dialog closes it.

#include "ControlExt/ui/Modal.h"

#include <string>

class DialogChoseTeamType : public ui::Modal {
public:
    static constexpr engine::Size kSize{350, 350};

    explicit DialogChoseTeamType(int level) : Modal(ui::Level{level}) {}
    static DialogChoseTeamType* create(int level, int status);
    // Centred on the screen, on the main scene.
    static DialogChoseTeamType* open(int level, int status);

    const std::string& purpose() const { return purpose_; }

private:
    void initItem(int status);
    void buildGrid(engine::Node& box, float buttonHeight);
    void onCreate();

    int status_ = 1;
    std::string purpose_;
};
