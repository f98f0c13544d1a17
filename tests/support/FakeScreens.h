#pragma once

// Stands in for every screen while it lives: records what the model asks of them, and answers from its public fields.

#include "gamebase/Screens.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeScreens {
public:
    FakeScreens();
    ~FakeScreens();

    // Presses OK or Cancel on the youngest open question.
    void answer(bool ok);

    std::vector<std::string> tips;
    std::vector<screens::Host> tipHosts;
    bool waiting = false;
    std::vector<screens::Question> questions; // the open ones
    // Every other call, as its name and arguments: "createTaskEffect 1", "pushMapChange 1002 30,40".
    std::vector<std::string> calls;

    // As they stand, the main scene runs and shows a map with the own figure.
    screens::SceneKind running = screens::SceneKind::Main;
    bool hasMainScene = true;
    bool hasHud = true;
    bool hasDeputy = false;
    bool pendingMapChange = false;
    bool guideShown = false;

    int mapId = 0;
    std::map<int, std::string> memberNames; // by user id

    bool hasFigure = true;
    engine::Vec2 position;
    bool walkingPath = false;
    bool patrolling = false;
    std::optional<int> autoFightMapId;
    int rideFigureId = 0;
    int selectedTask = screens::OwnFigure::kNone;
    int selectedDailyKind = screens::OwnFigure::kNone;

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation_;
};
