#pragma once

// The bonus that the role's acupoints give. The server has no messages for them, so the role has none.

#include "gamebase/GamePlayerData.h"
#include "logic/meridians/VXGameAcupoint.h"

// An acupoint of the table, and how far the role has climbed its ladders.
class VXGamePlayerAcupoint : public VXGameAcupoint {
public:
    explicit VXGamePlayerAcupoint(VXGameAcupoint ladders) : VXGameAcupoint(std::move(ladders)) {}

    int getCurAcupointLevel() const { return level_; }
    void setCurAcupointLevel(int level) { level_ = level; }
    int getCurGenGuLevel() const { return genGuLevel_; }
    void setCurGenGuLevel(int level) { genGuLevel_ = level; }

    // The bonus of its level, raised by the percentages of its root bone.
    VXGameFightAttrSpan getFightSpan() const;

private:
    int level_ = 0;
    int genGuLevel_ = 0;
};

class VXGamePlayerNadis : public DataModule<VXGamePlayerNadis> {
public:
    static constexpr std::string_view kTypeName = "DATA_NADIS";

    VXGameFightAttrSpan getFightSpan() const;
    // Null past the end.
    VXGamePlayerAcupoint* getAcupoint(int index);

    bool upgradeAcupoint(eAcupointType) { return false; }
    bool upgradeGenGu(eAcupointType) { return false; }

private:
    std::vector<VXGamePlayerAcupoint> acupoints_;
};
