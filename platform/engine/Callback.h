#pragma once

// What a widget calls when it is used: any function that takes the widget, or nothing.
//     [this] { onClose(); }        [this](engine::MenuItem& item) { onTab(item.tag()); }

#include <concepts>
#include <functional>

namespace engine {

template <class Sender>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <std::invocable<Sender&> Function>
    requires(!std::same_as<Function, Callback>) Callback(Function function) : function_(std::move(function)) {}

    template <std::invocable<> Function>
    Callback(Function function)
    {
        if (const std::function<void()> plain = std::move(function))
            function_ = [plain](Sender&) { plain(); };
    }

    explicit operator bool() const { return function_ != nullptr; }

    // Does nothing when empty. Runs a copy, so the function may replace itself.
    void operator()(Sender& sender) const
    {
        if (const auto function = function_)
            function(sender);
    }

private:
    std::function<void(Sender&)> function_;
};

} // namespace engine
