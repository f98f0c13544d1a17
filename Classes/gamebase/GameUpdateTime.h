#pragma once

// The stamps of the cached server tables by the type name of their answer, kept in "updatetime.dat". The file lies in
// the account's data folder, so this is first used after a server was chosen. removeSelf writes it.

#include "gamebase/DictionaryFile.h"
#include "gamebase/GameComm.h"
#include "gamebase/Singleton.h"

class GameUpdateTime : public Singleton<GameUpdateTime> {
public:
    ~GameUpdateTime() { write(); }

    int getUpdateTime(const std::string& typeName) const { return file_[typeName].asInt(); }
    void addUpdateTime(const std::string& typeName, int stamp) { file_.setInt(typeName, stamp); }
    void write() const { file_.write(); }

private:
    DictionaryFile file_{GameComm::getDBFilePath("updatetime.dat")};
};
