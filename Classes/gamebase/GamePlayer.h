#pragma once

// A role as the framework sees it: its ids and name, an array of integer attributes, and the data modules that it owns.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GamePlayerData;

// The key of a data module. It ignores the case of ASCII letters.
std::uint32_t GamePlayerStrHash(std::string_view text, int length = -1);

// The longest start of a text within `most` bytes that splits no UTF-8 character.
std::string_view wholeCharacters(std::string_view text, std::size_t most);

class GamePlayer {
public:
    static constexpr std::size_t kMaxNicknameBytes = 63;

    explicit GamePlayer(int attributeCount);
    virtual ~GamePlayer();
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    int getUserId() const { return userId_; }
    void setUserId(int id) { userId_ = id; }
    int getPlayerId() const { return playerId_; }
    void setPlayerId(int id) { playerId_ = id; }
    const std::string& getNickname() const { return nickname_; }
    void setNickname(std::string_view name) { nickname_ = wholeCharacters(name, kMaxNicknameBytes); }

    // An index outside the array reads as 0 and is not written.
    int getAttr(int index) const;
    void setAttr(int index, int value);

    // Null when the module does not exist and is not to be created, or has no prototype.
    GamePlayerData* getData(std::string_view typeName, bool create = true);
    virtual std::unique_ptr<GamePlayerData> createData(std::string_view typeName);

    template <class Module>
    Module* getData(bool create = true)
    {
        return dynamic_cast<Module*>(getData(Module::kTypeName, create));
    }

private:
    int userId_ = 0;
    int playerId_ = 0;
    std::string nickname_;
    std::vector<int> attributes_;
    std::map<std::uint32_t, std::unique_ptr<GamePlayerData>> modules_;
};

// The role that the hub holds, made on first use. Not for the destructor of a module, whose role is on its way out.
GamePlayer& ownPlayer();

// A module of the own role, made on first use:  roleData<VXGamePlayerBag>().getNullCellCount()
template <class Module>
Module& roleData()
{
    return *ownPlayer().getData<Module>();
}

// The same if it exists already, else null.
template <class Module>
Module* findRoleData()
{
    return ownPlayer().getData<Module>(false);
}
