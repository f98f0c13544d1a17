#pragma once

// The game's callback object: a target and one of its methods, or a lambda, invoked with the record being reported.
//
//     MakeDelegate(this, &SceneLogin::onConnection)       // void onConnection(const ConnectionEvent&)
//     MakeDelegate([this](const gm::rsp_login& answer) { ... })
//     MakeDelegate(this, [this] { refresh(); })           // a lambda that can be found again by its owner
//
// The callee takes `const X&`, `X&`, `X*` or nothing, where X is exactly the type that the holder reports. It returns
// bool, or void, which counts as true. It may destroy its own delegate while it runs. Main thread only. A holder that
// checks what its callees take (see `TypedDelegate`) refuses any other when it compiles.

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

class GameDelegateBase;
using DelegatePtr = std::unique_ptr<GameDelegateBase>;

class GameDelegateBase {
public:
    virtual ~GameDelegateBase() = default;

    virtual DelegatePtr Copy() const = 0;
    virtual bool Invoke(void* argument) = 0;

    bool operator()(void* argument) { return Invoke(argument); }

    // Invokes with a record, which may be constant or a temporary.
    template <class Record>
    requires(!std::is_pointer_v<Record>) bool report(const Record& record)
    {
        return Invoke(const_cast<Record*>(&record));
    }

    bool Equals(const GameDelegateBase& other) const { return object_ == other.object_ && fn_ == other.fn_; }
    const void* GetObject() const { return object_; }
    const void* GetFn() const { return fn_; }

protected:
    GameDelegateBase(const void* object, const void* fn) : object_(object), fn_(fn) {}
    GameDelegateBase(const GameDelegateBase&) = default;

private:
    const void* object_;
    const void* fn_;
};

namespace delegate_detail {

// Only declared: they name the parameter of a method, void when it has none.
template <class R, class T, class P>
std::type_identity<P> parameterOf(R (T::*)(P));
template <class R, class T, class P>
std::type_identity<P> parameterOf(R (T::*)(P) const);
template <class R, class T>
std::type_identity<void> parameterOf(R (T::*)());
template <class R, class T>
std::type_identity<void> parameterOf(R (T::*)() const);

template <class Method>
using MethodParameter = typename decltype(parameterOf(std::declval<Method>()))::type;
template <class Lambda>
using LambdaParameter = MethodParameter<decltype(&Lambda::operator())>;

template <class Callee, class... Args>
bool resultOf(Callee& callee, Args&&... args)
{
    if constexpr (std::is_void_v<decltype(callee(std::forward<Args>(args)...))>) {
        callee(std::forward<Args>(args)...);
        return true;
    } else {
        return callee(std::forward<Args>(args)...);
    }
}

// The one place where the untyped argument gets its type back. A callee that needs a record is skipped without one.
template <class Parameter, class Callee>
bool call(Callee& callee, [[maybe_unused]] void* argument)
{
    if constexpr (std::is_void_v<Parameter>)
        return resultOf(callee);
    else if constexpr (std::is_pointer_v<Parameter>)
        return resultOf(callee, static_cast<Parameter>(argument));
    else
        return argument && resultOf(callee, *static_cast<std::remove_reference_t<Parameter>*>(argument));
}

template <class Method>
const void* identityOf(Method method)
{
    const void* word;
    std::memcpy(&word, &method, sizeof word);
    return word;
}

} // namespace delegate_detail

template <class T, class Method>
class GameDelegate final : public GameDelegateBase {
public:
    GameDelegate(T* target, Method method)
        : GameDelegateBase(target, delegate_detail::identityOf(method)), target_(target), method_(method)
    {
    }

    DelegatePtr Copy() const override { return std::make_unique<GameDelegate>(*this); }

    bool Invoke(void* argument) override
    {
        auto bound = [target = target_, method = method_](auto&&... args) { return (target->*method)(args...); };
        return delegate_detail::call<delegate_detail::MethodParameter<Method>>(bound, argument);
    }

private:
    T* target_;
    Method method_;
};

// Copies share the lambda and its captures, and so compare equal.
template <class Lambda>
class GameLambdaDelegate final : public GameDelegateBase {
public:
    GameLambdaDelegate(const void* owner, std::shared_ptr<Lambda> lambda)
        : GameDelegateBase(owner, lambda.get()), lambda_(std::move(lambda))
    {
    }

    DelegatePtr Copy() const override { return std::make_unique<GameLambdaDelegate>(*this); }

    bool Invoke(void* argument) override
    {
        const auto running = lambda_; // The captures must outlive a delegate that the call destroys.
        return delegate_detail::call<delegate_detail::LambdaParameter<Lambda>>(*running, argument);
    }

private:
    std::shared_ptr<Lambda> lambda_;
};

// A delegate that still knows what its callee takes, so that a holder can refuse, when it compiles, a callee that
// does not take what it reports. `Parameter` is the callee's parameter, void when it takes nothing. It becomes a plain
// DelegatePtr where a holder takes any.
template <class Parameter>
class [[nodiscard]] TypedDelegate {
public:
    TypedDelegate() = default;
    explicit TypedDelegate(DelegatePtr delegate) : delegate_(std::move(delegate)) {}

    operator DelegatePtr() && { return std::move(delegate_); }
    DelegatePtr release() && { return std::move(delegate_); }
    TypedDelegate copy() const { return TypedDelegate(delegate_ ? delegate_->Copy() : nullptr); }

    GameDelegateBase* get() const { return delegate_.get(); }
    GameDelegateBase* operator->() const { return delegate_.get(); }
    GameDelegateBase& operator*() const { return *delegate_; }
    explicit operator bool() const { return delegate_ != nullptr; }

private:
    DelegatePtr delegate_;
};

namespace delegate_detail {

// What a callee that takes `Parameter` reads its argument as: X for `const X&`, `X&`, `X`, `X*` and `const X*`.
template <class Parameter>
using RecordOf = std::remove_cv_t<
    std::conditional_t<std::is_pointer_v<Parameter>, std::remove_pointer_t<Parameter>, std::remove_cvref_t<Parameter>>>;

} // namespace delegate_detail

// A callee that takes `Parameter` can hear a holder that reports `Record`: it takes nothing, or exactly that type. A
// holder that reports nothing (std::nullptr_t) is heard only by callees that take nothing.
template <class Parameter, class Record>
concept Hears = std::is_void_v<Parameter> ||
    (!std::is_same_v<Record, std::nullptr_t> && std::is_same_v<delegate_detail::RecordOf<Parameter>, Record>);

template <class T, class Method>
requires std::is_member_function_pointer_v<Method>
auto MakeDelegate(T* target, Method method)
{
    return TypedDelegate<delegate_detail::MethodParameter<Method>>(
        std::make_unique<GameDelegate<T, Method>>(target, method));
}

template <class Lambda>
requires std::is_class_v<Lambda>
auto MakeDelegate(const void* owner, Lambda lambda)
{
    return TypedDelegate<delegate_detail::LambdaParameter<Lambda>>(
        std::make_unique<GameLambdaDelegate<Lambda>>(owner, std::make_shared<Lambda>(std::move(lambda))));
}

template <class Lambda>
requires std::is_class_v<Lambda>
auto MakeDelegate(Lambda lambda)
{
    return MakeDelegate(nullptr, std::move(lambda));
}
