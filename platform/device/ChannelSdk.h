#pragma once

// The native half of the distribution channel's SDK: it carries the channel's login and logout answers to the game
// and takes the game's role reports.

#include <optional>
#include <string>

// `wparam` and `lparam` are texts or null.
using QVCC_CommMessageCallback = void (*)(int flag, void* wparam, void* lparam, void* user);

// Replaces the callback registered before.
void QVCC_Register_CommMessage_Callback(QVCC_CommMessageCallback callback, void* user);

// Takes the data of the role for the feature that the class and method name. With no channel behind it, it only logs
// the report, and answers 0.
int QVCC_AndroidGameSubmitExtendData(const char* className, const char* methodName, void* environment,
                                     const char* roleId, const char* roleName, const char* roleLevel, int serverId,
                                     const char* serverName);

namespace device {

struct ChannelMessage {
    int flag = 0;
    std::optional<std::string> wparam;
    std::optional<std::string> lparam;
};

// The channel's side, from any thread: the registered callback gets the message on the main thread, next frame.
void postChannelMessage(ChannelMessage message);

} // namespace device
