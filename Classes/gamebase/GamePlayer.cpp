/*
 * Holds a role's attributes and creates its data modules on demand. A module is found by the hash
 * of its type name; if absent, createData asks the shared pool for one, and the role keeps it
 * until its own destruction.
 */
#include "gamebase/GamePlayer.h"

#include "gamebase/GamePlayerData.h"

std::string_view wholeCharacters(std::string_view text, std::size_t most)
{
    if (text.size() <= most)
        return text;
    // The byte after the cut continues the character that the cut would split.
    std::size_t end = most;
    // With "aé" and a limit of 2, the byte at index 2 continues the é, so the end moves back to 1
    // and only "a" remains.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::uint32_t GamePlayerStrHash(std::string_view text, int length)
{
    constexpr std::uint32_t kSeed = 131;
    constexpr std::uint32_t kFactor = 241;

    std::uint32_t hash = kSeed;
    // Upper case is folded first, so "A" and "a" both give 131 * 241 + 97 = 31668. Longer texts
    // wrap around at 32 bits.
    for (const unsigned char byte : length < 0 ? text : text.substr(0, length))
        hash = hash * kFactor + (byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    return hash;
}

GamePlayer::GamePlayer(int attributeCount) : attributes_(attributeCount) {}

GamePlayer::~GamePlayer()
{
    // Each leaves the map before it is destroyed, so that a destructor may still look for its siblings.
    while (!modules_.empty())
        modules_.extract(modules_.begin());
}

int GamePlayer::getAttr(int index) const
{
    return index >= 0 && index < std::ssize(attributes_) ? attributes_[index] : 0;
}

void GamePlayer::setAttr(int index, int value)
{
    if (index >= 0 && index < std::ssize(attributes_))
        attributes_[index] = value;
}

GamePlayerData* GamePlayer::getData(std::string_view typeName, bool create)
{
    const auto key = GamePlayerStrHash(typeName);
    if (const auto found = modules_.find(key); found != modules_.end())
        return found->second.get();

    auto module = create ? createData(typeName) : nullptr;
    // Only a module that was really made is stored, so a failed creation leaves no empty entry and
    // is tried again next time.
    return module ? (modules_[key] = std::move(module)).get() : nullptr;
}

std::unique_ptr<GamePlayerData> GamePlayer::createData(std::string_view typeName)
{
    return GamePlayerDataPool::getInstance()->createData(this, typeName);
}
