// The stand-in servers as a program. Prints the address that it serves, then runs until it is told to end.

#include "device/Settings.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "server/Server.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr char kUsage[] =
    "Usage: vxserver [--world NAME] SETTINGS_FILE SAVE_FILE [ADDRESS]\n"
    "Without an address it takes the first free one from 127.0.0.1 on.\n"
    "A world is a folder of sandbox/world, such as empty; without one it serves the full world.\n";
constexpr int kLastHost = 254;
constexpr int kPollMilliseconds = 50;

volatile std::sig_atomic_t stopRequested = 0;

bool loadSettings(const char* path)
{
    const auto text = engine::files::readPath(path);
    const auto error = text ? device::settings::assignAll(*text) : "cannot be read";
    if (error)
        engine::log("stand-in: {}: {}", path, *error);
    return !error;
}

std::vector<std::string> candidateAddresses(const char* given)
{
    if (given)
        return {given};
    std::vector<std::string> addresses;
    for (int host = 1; host <= kLastHost; ++host)
        addresses.push_back(fmt::format("127.0.0.{}", host));
    return addresses;
}

} // namespace

int main(int argc, char** argv)
{
    std::string world;
    if (argc > 2 && std::string_view(argv[1]) == "--world") {
        world = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 3 || argc > 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!loadSettings(argv[1]))
        return 1;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, [](int) { stopRequested = 1; });

    const auto server = sandbox::Server::start({.addresses = candidateAddresses(argv[3]),
                                                .loginKey = device::settings::getBytes("login_key"),
                                                .saveFile = argv[2],
                                                .world = world});
    if (!server)
        return 1;
    std::puts(server->address().c_str());
    std::fflush(stdout);

    while (!stopRequested)
        server->poll(kPollMilliseconds);
    return 0;
}
