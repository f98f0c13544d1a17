#pragma once

// What "version.dat" says about the installed resources. The hot update fills the file; removeSelf does not write it.

#include "gamebase/DictionaryFile.h"
#include "gamebase/GameComm.h"
#include "gamebase/Singleton.h"

class GameVersion : public Singleton<GameVersion> {
public:
    static constexpr char kResVersion[] = "res-version";

    int getValue(const std::string& key) const { return file_[key].asInt(); }
    std::string getStringValue(const std::string& key) const { return file_[key].asText(); }
    void write() const { file_.write(); }
    bool isNeedGuide() const { return file_["need_guide"].asBool(); }

private:
    DictionaryFile file_{GameComm::getDBFilePath("version.dat", GameComm::kDataFolder)};
};
