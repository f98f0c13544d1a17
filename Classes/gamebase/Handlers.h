#pragma once

// The message handlers of one object. Hold it as a member: its registrations end with it.
//
//     handlers_.on(this, &VXGameBuffMgr::onRspBuff);              // void onRspBuff(const vx::rsp_buff&)
//     handlers_.on([this](const vx::rsp_buff_expired& notice) { ... });
//     handlers_.off<vx::rsp_buff>();
//
// The hub has one handler per message type, so `on` replaces whoever held that type, for good. `off` and the
// destructor leave a type alone that someone else has taken since. Everything here may be called from inside a
// handler, and does nothing without a hub.

#include "gamebase/GameDelegate.h"

#include <string>
#include <vector>

// The name under which a message travels, as in "vx.rsp_buff".
template <class Message>
std::string wireName()
{
    return Message::default_instance().GetTypeName();
}

class Handlers {
public:
    Handlers() = default;
    ~Handlers() { clear(); }
    Handlers(const Handlers&) = delete;
    Handlers& operator=(const Handlers&) = delete;

    template <class T, class Method>
    void on(T* target, Method method)
    {
        using Message = std::remove_cvref_t<delegate_detail::MethodParameter<Method>>;
        on([target, method](const Message& message) { (target->*method)(message); });
    }

    template <class Lambda>
    void on(Lambda lambda)
    {
        using Message = std::remove_cvref_t<delegate_detail::LambdaParameter<Lambda>>;
        add(wireName<Message>(), MakeDelegate(this, std::move(lambda)));
    }

    template <class Message>
    void off()
    {
        remove(wireName<Message>());
    }

    void clear();

private:
    void add(std::string typeName, DelegatePtr delegate);
    void remove(const std::string& typeName);
    void unregister(const std::string& typeName) const;

    std::vector<std::string> typeNames_;
};
