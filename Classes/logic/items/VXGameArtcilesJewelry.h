#pragma once

// Ornaments: the template, the data of one owned ornament, and that of the marriage ring. Their texts, colour and
// prices come from the smelting table's row for their class, where it has one.

#include "gamebase/gm_articles/GameArticles.h"

namespace vx {
class obj_myornament;
}

namespace article {
inline constexpr int kMarriageRing = 51089999;
// Each smelting class of an ornament has the levels 0 to this.
inline constexpr int kTopOrnamentLevel = 9;
} // namespace article

class VXGameArtcilesJewelry : public GameArticles {
public:
    bool setExtendData(const std::string& bytes) override;
    std::unique_ptr<GamePlayerArticlesData> createPlayerData() const override;

    std::string getName() const override;
    std::string getDesc() const override;
    std::string getImage() const override;
    void getPrice(int& gold, int& coin) const override;
    // A code for GameComm::getColor; empty without a smelting row.
    std::string getColor() const;

    int getFightValue() const { return fightValue_; }
    const VXGameFightAttrSpan* getFightSpan() const { return &span_; }
    int getNeedPlayerLv() const { return needPlayerLevel_; }
    int getMaxStrongLv() const { return maxStrongLevel_; }
    // The experience that it gives when it is fed to another.
    int getFixExp() const { return fixExp_; }
    bool getCanSmelt() const { return canSmelt_; }
    int getQuality() const { return quality_; }
    bool isHeighQuality() const { return quality_ >= 0; }
    int getSmelitClass() const { return smelitClass_; }
    int getSmelitLv() const { return smelitLevel_; }

private:
    int fightValue_ = 0;
    int needPlayerLevel_ = 0;
    VXGameFightAttrSpan span_;
    int maxStrongLevel_ = 0;
    int fixExp_ = 0;
    bool canSmelt_ = true;
    int quality_ = 0;
    int smelitClass_ = 0;
    int smelitLevel_ = 0;
};

class VXGamePlayerArticlesJewelryData : public GamePlayerArticlesData {
public:
    bool parseFromString(const std::string& bytes) override;

    std::string getName() const override;
    std::string getDesc() const override;
    std::string getImage() const override;
    // A code for GameComm::getColor; empty without a smelting row.
    std::string getColor() const;

    virtual bool isMarryRing() const { return false; }
    // Brings the description up to date; due before it is shown.
    virtual void spliceDesc() {}

    int getFightValue() const { return fightValue_; }
    // Towards the next level, and all that it has taken in.
    int getExp() const { return exp_; }
    int getAllExp() const { return allExp_; }
    int getLv() const { return level_; }
    int getSmelitClass() const { return smelitClass_; }

    bool isReachMaxLv() const;
    // How many of the attributes that an ornament shows are not 0.
    int getFightSpanValueCount() const;
    // The template's highest level; 0 without a template.
    int getMaxLv() const;

protected:
    // All but the total experience, which the ring does not take.
    void applyBase(const vx::obj_myornament& record);

private:
    int fightValue_ = 0;
    int exp_ = 0;
    int allExp_ = 0;
    int level_ = 0;
    int smelitClass_ = 0;
};

class VXGamePlayerArticlesMarryJewelryData : public VXGamePlayerArticlesJewelryData {
public:
    bool parseFromString(const std::string& bytes) override;

    bool isMarryRing() const override { return true; }
    std::string getDesc() const override { return desc_; }
    void setDesc(std::string_view desc) { desc_ = desc; }
    std::string getImage() const override;
    // Names the wedding day and the couple, once the ring is bound to a marriage.
    void spliceDesc() override;

    // Not 0 once it is bound to a marriage.
    int getState() const { return state_; }
    int getUpLv() const { return upLevel_; }

private:
    int state_ = 0;
    std::string desc_;
    int upLevel_ = 0;
};
