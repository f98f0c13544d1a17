/*
 * Holds the settings as texts in one map behind a mutex and checks them against a fixed table of
 * known keys. Text given by the host passes from `assignAll` through `assign` to `set`, which
 * refuses unknown keys and malformed values before anything is stored. Reading goes through `get`,
 * which falls back on the table's default. The typed getters convert on each call and keep
 * nothing.
 */
#include "device/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>

namespace device::settings {
namespace {

// What `set` accepts for a key. The value is stored as text whatever its form.
enum class Form { Text, Number, Hex };

struct Key {
    std::string_view name; // A name ending in "." stands for every key that starts with it.
    Form form = Form::Text;
    std::string_view fallback = "";
    std::size_t digits = 0;
};

// The first match wins, so a name ending in "." must stand after any longer key that it would also
// cover.
constexpr Key kKeys[] = {
    {"register_server"},
    {"update_server"},
    {.name = "login_key", .form = Form::Hex, .digits = 16},
    {.name = "update_key", .form = Form::Hex, .digits = 64},
    {.name = "analytics_key", .form = Form::Hex, .digits = 24},
    {"channel", Form::Text, "desktop"},
    {"other_channel"},
    {"apk_version", Form::Number, "1"},
    {"app_id"},
    {"service_qq", Form::Text, "10000"},
    {"imsi"},
    {"imei"},
    {"iccid"},
    {"mac_address"},
    {"apk_key"},
    {"share_key"},
    {"package_name", Form::Text, "com.vxtb.desktop"},
    {"channel_account"},
    {"single_server_channel"},
    {"resource."},
};

// Guards `values` alone. The table of keys is constant and is read without it.
std::mutex mutex;
// The transparent comparison lets `get` search with a string_view without building a string.
std::map<std::string, std::string, std::less<>> values;

const Key* findKey(std::string_view name)
{
    const auto found = std::ranges::find_if(kKeys, [name](const Key& key) {
        // "resource.a" matches the entry "resource.", but plain "resource" does not.
        return key.name.ends_with('.') ? name.starts_with(key.name) : name == key.name;
    });
    return found == std::end(kKeys) ? nullptr : found;
}

std::optional<int> toInt(std::string_view text, int base = 10)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // The whole text must be used up: "12" gives 12, while "12a", "+5", the empty text and a
    // number too large for an int give nothing.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

bool isHex(std::string_view text, std::size_t digits)
{
    // The character is taken as unsigned because isxdigit is undefined for negative values.
    return text.size() == digits && std::ranges::all_of(text, [](unsigned char c) { return std::isxdigit(c); });
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r";
    // In a text of blanks alone nothing is found, and the minimum turns npos into the full length.
    // Below, npos + 1 wraps to 0, which gives an empty result.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

} // namespace

std::string get(std::string_view key)
{
    const std::lock_guard lock(mutex);
    // Returned as a copy, so the caller holds nothing that a later `set` could change.
    if (const auto found = values.find(key); found != values.end())
        return found->second;
    const Key* known = findKey(key);
    return std::string(known ? known->fallback : "");
}

int getInt(std::string_view key)
{
    return toInt(get(key)).value_or(0);
}

std::string getBytes(std::string_view key)
{
    const std::string digits = get(key);
    std::string bytes;
    // Two digits make one byte: "0aff" gives 0x0a and 0xff. An empty setting gives no bytes.
    for (std::size_t at = 0; at + 1 < digits.size(); at += 2)
        bytes += static_cast<char>(toInt(digits.substr(at, 2), 16).value_or(0));
    return bytes;
}

std::optional<std::string> set(std::string_view key, std::string_view value)
{
    const Key* known = findKey(key);
    if (!known)
        return fmt::format("unknown setting \"{}\"", key);
    if (known->form == Form::Number && !toInt(value))
        return fmt::format("setting \"{}\" must be a whole number", key);
    // An empty value passes, so a hexadecimal key can be blanked. A number cannot, since `toInt`
    // refuses the empty text.
    if (known->form == Form::Hex && !value.empty() && !isHex(value, known->digits))
        return fmt::format("setting \"{}\" must be {} hexadecimal digits", key, known->digits);

    const std::lock_guard lock(mutex);
    values.insert_or_assign(std::string(key), value);
    return std::nullopt;
}

std::optional<std::string> assign(std::string_view assignment)
{
    // Only the first "=" divides, so a value may contain more of them: "a=b=c" sets "a" to "b=c".
    const auto equals = assignment.find('=');
    if (equals == assignment.npos)
        return "a setting is written KEY=VALUE";
    return set(trimmed(assignment.substr(0, equals)), trimmed(assignment.substr(equals + 1)));
}

std::optional<std::string> assignAll(std::string_view text)
{
    // Skipped lines are counted too, so that the number in a message matches the text.
    for (int number = 1; !text.empty(); ++number) {
        const auto length = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, length));
        // The line break goes with its line. The last line may lack one, hence the cap.
        text.remove_prefix(std::min(length + 1, text.size()));
        if (line.empty() || line.starts_with('#'))
            continue;
        // Stops at the first problem. The assignments of earlier lines stay in force.
        if (const auto problem = assign(line))
            return fmt::format("line {}: {}", number, *problem);
    }
    return std::nullopt;
}

void reset()
{
    const std::lock_guard lock(mutex);
    values.clear();
}

} // namespace device::settings
