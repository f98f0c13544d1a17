// The stand-in servers as a program. Prints the address that it serves, then runs until it is told to end.

#include "device/Settings.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "server/Server.h"
#include "server/Tables.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr char kUsage[] =
    "Usage: vxserver [--world NAME] [--length N] SETTINGS_FILE SAVE_FILE [ADDRESS]\n"
    "Without an address it takes the first free one from 127.0.0.1 on.\n"
    "A world is a folder of sandbox/world, such as empty; without one it serves the full world.\n"
    "In the world long every list that it sends has N entries, 20000 unless --length says otherwise.\n";
constexpr int kLongLength = 20'000;
constexpr int kLastHost = 254;
constexpr int kPollMilliseconds = 50;

// Written by the signal handler and read by the loop in main: this is the type that the language
// lets a handler write.
volatile std::sig_atomic_t stopRequested = 0;

bool loadSettings(const char* path)
{
    const auto text = engine::files::readPath(path);
    // Either way `error` ends up as the reason for a failure, or empty when the whole text was
    // taken.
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

// A whole number from 1 on, as it stands.
std::optional<int> readLength(std::string_view text)
{
    int length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 and only the
    // check of `end` refuses it. Too large a number sets `error`; "0" and "-5" fail the last test.
    if (error != std::errc() || end != text.data() + text.size() || length < 1)
        return std::nullopt;
    return length;
}

} // namespace

int main(int argc, char** argv)
{
    std::string world;
    std::optional<int> length;
    // Each option takes a value, so argv[2] must exist before it is read. Moving on by two leaves
    // argv[1] as the next option or, in the end, the settings file.
    while (argc > 2 && std::string_view(argv[1]).starts_with("--")) {
        const std::string_view option = argv[1];
        if (option == "--world") {
            world = argv[2];
        } else if (option == "--length") {
            length = readLength(argv[2]);
            if (!length) {
                std::fprintf(stderr, "vxserver: --length %s: it must be a whole number from 1 on\n", argv[2]);
                return 2;
            }
        } else {
            break;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc < 3 || argc > 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (length && world != sandbox::kLongWorld) {
        std::fprintf(stderr, "vxserver: --length is for the world %s only\n", sandbox::kLongWorld);
        return 2;
    }
    if (!loadSettings(argv[1]))
        return 1;
    // The handler only sets the flag. The loop below sees it between two polls, and main then
    // returns normally, which destroys the server.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, [](int) { stopRequested = 1; });

    // With no address argc is 3 here, and argv[3] is the null pointer that ends argv. The settings
    // must be loaded by now, because the login key is read from them.
    const auto server =
        sandbox::Server::start({.addresses = candidateAddresses(argv[3]),
                                .loginKey = device::settings::getBytes("login_key"),
                                .saveFile = argv[2],
                                .world = world,
                                .listLength = world == sandbox::kLongWorld ? length.value_or(kLongLength) : 1});
    if (!server)
        return 1;
    std::puts(server->address().c_str());
    // Output to a pipe is buffered, so without the flush a program waiting for the address would
    // not get it while the server runs.
    std::fflush(stdout);

    while (!stopRequested)
        server->poll(kPollMilliseconds);
    return 0;
}
