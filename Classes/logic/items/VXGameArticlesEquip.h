#pragma once

// Equipment: the template, with its steps of strengthening and stars and its sockets, and the data of one owned piece.

#include "gamebase/gm_articles/GameArticles.h"
#include "logic/items/VXGameArticlesEquipLevel.h"

#include <optional>

namespace vx {
class obj_articles_equip;
}

class VXGameArticlesEquip : public GameArticles {
public:
    VXGameArticlesEquip();
    ~VXGameArticlesEquip() override;

    bool setExtendData(const std::string& bytes) override;
    std::unique_ptr<GamePlayerArticlesData> createPlayerData() const override;

    // Null when there is none. Valid until the catalogue's next answer.
    const vx::obj_articles_equip* getExtendData() const { return record_.get(); }
    const VXGameArticlesEquipLevel* GetEquipLevel(int level) const;
    const VXGameArticlesEquipUpstar* GetEquipUpStar(int level) const;
    const VXGameArticlesEquipHole* GetEquipHole(int holeId) const;

    int getPhyle() const;
    int getMaxLv() const;
    int getMaxStarLv() const;

private:
    std::unique_ptr<vx::obj_articles_equip> record_;
    std::vector<VXGameArticlesEquipLevel> levels_;
    std::vector<VXGameArticlesEquipUpstar> stars_;
    std::vector<VXGameArticlesEquipHole> holes_;
};

class VXGamePlayerArticlesEquipData : public GamePlayerArticlesData {
public:
    static constexpr int kHoleCount = 5;
    enum HoleStatus { kClosed = 0, kEmpty = 1, kFilled = 2 };

    struct Hole {
        int holeId = 0;
        int status = kClosed;
        int gemId = 0;
    };

    bool parseFromString(const std::string& bytes) override;

    // Those of the template's step for the piece's strengthening level, where it has one.
    std::string getName() const override;
    std::string getDesc() const override;
    std::string getImage() const override;
    const VXGameFightAttrSpan* getFightSpan() const override;

    // The template's steps for the present level and stars; null when it has none.
    const VXGameArticlesEquipLevel* levelRecord() const;
    const VXGameArticlesEquipUpstar* starRecord() const;

    int getReinforceLevel() const { return level_; }
    int getUpgradeStarLevel() const { return stars_; }
    int getFightValue() const { return fightValue_; }

    // By position; null, or 0, for a socket that the piece does not have.
    const Hole* getHoleItem(int index) const;
    int getInlayStone(int index) const;
    int getInlayStatus(int index) const;
    int getInlayHoleOpenCount() const;
    // Whether a gem is set.
    bool hashole() const;

    // The bonus of the set that the gems form, and its title; null without one.
    const VXGameFightAttrSpan* getExtentFightSpan() const { return suitSpan_ ? &*suitSpan_ : nullptr; }
    const std::string* getGemSuitDesc() const { return suitDesc_ ? &*suitDesc_ : nullptr; }

private:
    int level_ = 0;
    int stars_ = 0;
    int fightValue_ = 0;
    std::vector<Hole> holes_;
    std::optional<VXGameFightAttrSpan> suitSpan_;
    std::optional<std::string> suitDesc_;
};
