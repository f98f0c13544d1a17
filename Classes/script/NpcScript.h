#pragma once

// How the NPC dialogues run an NPC's script and call its entry points. A script's top level runs again before every
// call, and the entry points of the NPC talked to before are cleared first, so that a script without one of them does
// not run the other NPC's. A script text that came from the server runs in the sandbox.

#include <optional>
#include <string>
#include <string_view>

namespace script {

// The functions that the dialogues call in an NPC script.
inline constexpr const char* kClickButton = "clickBtn";
inline constexpr const char* kEndDialogue = "endDialogue";

struct NpcScript {
    std::string file;                      // "npc/npc_%d/npc_%d.lua" or the monster's
    std::optional<std::string> serverText; // run in place of the file when given
};

// Runs the script's top level. False when the file is missing or the script fails (that is logged).
bool runNpcScript(const NpcScript& script);

// Runs the top level, then the entry point with the command type and text. Its result as an integer (a numeric
// string counts); none when the script or the function is missing or fails.
std::optional<long long> callNpcScript(const NpcScript& script, const char* function, int commandType,
                                       std::string_view commandText);
// The same for the talk dialog, which hands over the button's tag alone.
std::optional<long long> callNpcScript(const NpcScript& script, const char* function, int tag);

} // namespace script
