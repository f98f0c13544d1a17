#pragma once

// Named messages that features read and change: the world's tables, or one role's copies of them.
// Each is read from its origin on first use; those that have come to differ from it are saved.

#include "server/Envelope.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace sandbox {

class Tables {
public:
    // Gives the first content of the table with this name and message type.
    using Origin = std::function<std::string(const std::string& name, const std::string& type)>;
    using Changes = std::map<std::string, Envelope>;

    explicit Tables(Origin origin) : origin_(std::move(origin)) {}

    // The reference stays good as long as this object.
    template <class T>
    T& get(std::string_view name)
    {
        return static_cast<T&>(find(std::string(name), T::default_instance()));
    }

    Changes changes() const;
    void restore(Changes changes) { restored_ = std::move(changes); }

private:
    struct Table {
        std::unique_ptr<Message> message;
        std::string original;
    };

    Message& find(const std::string& name, const Message& prototype);

    Origin origin_;
    Changes restored_;
    std::map<std::pair<std::string, std::string>, Table> open_; // by name and type
};

// The world whose tables are the full world's, with every list that the stand-in sends made long (LongLists.h).
inline constexpr char kLongWorld[] = "long";

// The table that the build made of sandbox/world/NAME.txtpb.
std::optional<Envelope> readWorldTable(const std::string& name);
// Whether the build made a world of its own of sandbox/world/NAME/: one that has a record for its new roles.
bool isWorld(const std::string& name);

} // namespace sandbox
