#pragma once

// The base of the data modules, the parts of the model that live and die with a role, and the pool of prototypes from
// which a role makes them. VXGameButtonOperate is the smallest example.

#include "gamebase/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class GamePlayer;

// A prototype is an instance without a role, so a constructor must not register handlers or send anything: that is the
// work of initDefaultValue.
class GamePlayerData {
public:
    explicit GamePlayerData(GamePlayer* player = nullptr) : player_(player) {}
    virtual ~GamePlayerData() = default;
    GamePlayerData(const GamePlayerData&) = delete;
    GamePlayerData& operator=(const GamePlayerData&) = delete;

    virtual std::unique_ptr<GamePlayerData> New() const = 0;
    virtual bool initDefaultValue() { return true; }
    virtual std::string_view getTypeName() const { return ""; }
    virtual bool isComplete() const { return complete_; }

    GamePlayer* getPlayer() const { return player_; }

protected:
    void setComplete(bool complete = true) { complete_ = complete; }

private:
    friend class GamePlayerDataPool;

    GamePlayer* player_;
    bool complete_ = false;
};

// Gives a module its New and getTypeName. The module, or its base, names its key in a constant `kTypeName`.
template <class Module, class Base = GamePlayerData>
class DataModule : public Base {
public:
    using Base::Base;

    std::unique_ptr<GamePlayerData> New() const override { return std::make_unique<Module>(); }
    std::string_view getTypeName() const override { return Module::kTypeName; }
};

class GamePlayerDataPool : public Singleton<GamePlayerDataPool> {
public:
    using Factory = std::unique_ptr<GamePlayerData> (*)();

    // Starts with one prototype of every module that has a RegisterDataModule.
    GamePlayerDataPool();

    static void release() { removeSelf(); }
    static void addFactory(Factory factory);

    void regDataPrototype(std::unique_ptr<GamePlayerData> prototype);
    // Null when no prototype has exactly that name.
    std::unique_ptr<GamePlayerData> createData(GamePlayer* player, std::string_view typeName) const;
    // Visits the names in byte order, until the visitor returns false.
    bool foreach (const std::function<bool(std::string_view typeName)>& visitor) const;

private:
    std::map<std::string, std::unique_ptr<GamePlayerData>, std::less<>> prototypes_;
};

// One constant of this type, in the module's source file, registers its prototype.
template <class Module>
struct RegisterDataModule {
    RegisterDataModule()
    {
        GamePlayerDataPool::addFactory([]() -> std::unique_ptr<GamePlayerData> { return std::make_unique<Module>(); });
    }
};
