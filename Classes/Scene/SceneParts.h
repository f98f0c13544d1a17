#pragma once

// What the scenes on the way into the game have in common.

#include "engine/Layer.h"
#include "gamebase/Text.h"

#include <functional>

// A scene whose main layer is `layer`.
engine::Scene* sceneWith(engine::Node* layer, int sceneTag = engine::kNoTag);

// Any entry of the table, each with the same chance; empty for an empty table.
std::string randomText(TextTable table);

// Signs off from the analytics and ends the application.
void quitGame();

inline constexpr int kExitQuestionTag = 1000005;
inline constexpr engine::Size kExitQuestionSize{390, 221};
// Asks on `layer` whether to leave the game. `leaveGame` gets true for OK.
void askToLeave(engine::Node& layer, std::function<void(bool ok)> leaveGame);
