/*
 * Keeps one registered callback and hands it the channel's messages through the scheduler; role
 * reports are only logged.
 */
#include "device/ChannelSdk.h"

#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace {

QVCC_CommMessageCallback registeredCallback = nullptr;
void* registeredUser = nullptr;

void* pointerTo(std::optional<std::string>& text)
{
    // Points into the message's own text, so it is valid only while the posted task lives.
    return text ? text->data() : nullptr;
}

} // namespace

void QVCC_Register_CommMessage_Callback(QVCC_CommMessageCallback callback, void* user)
{
    registeredCallback = callback;
    registeredUser = user;
}

int QVCC_AndroidGameSubmitExtendData(const char* className, const char* methodName, void*, const char* roleId,
                                     const char* roleName, const char* roleLevel, int serverId, const char* serverName)
{
    engine::log("Role report for {}.{}: {} \"{}\", level {}, server {} \"{}\"", className, methodName, roleId, roleName,
                roleLevel, serverId, serverName);
    return 0;
}

void device::postChannelMessage(ChannelMessage message)
{
    engine::scheduler().post([message = std::move(message)]() mutable {
        // Checked when the task runs, not when it is posted: a callback registered in between
        // still gets the message; with none, it is dropped.
        if (registeredCallback)
            registeredCallback(message.flag, pointerTo(message.wparam), pointerTo(message.lparam), registeredUser);
    });
}
