#pragma once

// The templates of the item kinds that carry a record of their own, other than equipment and ornaments.
// A record that does not parse leaves the values as they were, but the kinds that keep their record then hold none.

#include "gamebase/Articles.h"
#include "gamebase/gm_articles/GameArticles.h"

namespace vx {
class obj_articles_fixedbox;
class obj_articles_randbox;
class obj_family_buff_item;
class obj_family_seed;
class obj_luck_stone;
} // namespace vx

// A kind that keeps the record it last parsed.
template <class Record, class Base = GameArticles>
class ArticlesWithRecord : public Base {
public:
    const Record* getExtendData() const { return record_.get(); }

protected:
    // Null, and no record is held, when the bytes do not parse.
    const Record* parseRecord(const std::string& bytes)
    {
        auto record = std::make_shared<Record>();
        record_ = record->ParseFromString(bytes) ? std::move(record) : nullptr;
        return record_.get();
    }

private:
    // Shared only so that this header can do without the schemas.
    std::shared_ptr<const Record> record_;
};

class VXGameArticlesLuckyStone : public ArticlesWithRecord<vx::obj_luck_stone> {
public:
    bool setExtendData(const std::string& bytes) override;

    // What one stone adds to the chance of an up-star, in hundredths of a percent.
    int getBl() const;
    using GameArticles::getPrice;
    int getPrice() const;
};

class VXGameArticlesGem : public GameArticles {
public:
    bool setExtendData(const std::string& bytes) override;

    int getNextGemArticlesId() const { return nextGemId_; }
    void setNextGemArticlesId(int articleId) { nextGemId_ = articleId; }
    const VXGameFightAttrSpan* getFightSpan() const { return &span_; }
    void setFightSpan(const vx::obj_fightspan& record) { span_ = record; }
    int getNeedItemsCount() const { return static_cast<int>(materials_.size()); }
    // Zeros outside the list.
    articleItem getArticleItemByIndex(int index) const;

    int count = 0;
    int rate = 0;
    int gemLevel = 0;
    int embedLevel = 0; // the stars that a piece needs to take this gem

private:
    VXGameFightAttrSpan span_;
    int nextGemId_ = 0;
    std::vector<articleItem> materials_;
};

class VXGameArticlesPetExp : public GameArticles {
public:
    bool setExtendData(const std::string& bytes) override;

    int getExp() const { return exp_; }

private:
    int exp_ = 0;
};

class VXGameArticlesPetSkillBook : public GameArticles {
public:
    bool setExtendData(const std::string& bytes) override;

    int skillId = 0;
    int skillLevel = 0;
    int bookExp = 0;
    int detachPrice = 0;
};

class VXGameArticlesPet : public GameArticles {
public:
    bool setExtendData(const std::string& bytes) override;

    int petId = 0; // its monster type
    int petLevel = 0;
    int star = 0;
    int fightValue = 0;
    int dropCount = 0;
};

class VXGameArticlesPetSoul : public GameArticles {
public:
    bool setExtendData(const std::string& bytes) override;

    int count = 0;
    int exp = 0;
};

class VXGameArticlesPetStarStone : public GameArticles {
public:
    bool setExtendData(const std::string& bytes) override;

    int starExp = 0;
};

class VXGameArticlesFarmBuff : public ArticlesWithRecord<vx::obj_family_buff_item> {
public:
    bool setExtendData(const std::string& bytes) override;

    int getbuffid() const { return buffId_; }
    void setbuffid(int buffId) { buffId_ = buffId; }
    // 1 is another player's farm, anything else the own.
    int gettowho() const { return toWho_; }
    void settowho(int toWho) { toWho_ = toWho; }
    int gettime() const { return time_; }
    void settime(int time) { time_ = time; }

private:
    int buffId_ = -1;
    int toWho_ = -1;
    int time_ = -1;
};

class VXGameArticlesFarmSeed : public ArticlesWithRecord<vx::obj_family_seed> {
public:
    bool setExtendData(const std::string& bytes) override;

    // The type of land that it grows on.
    int getseedtype() const { return seedType_; }
    void setseedtype(int seedType) { seedType_ = seedType; }
    int getgainexp() const { return gainExp_; }
    void setgainexp(int exp) { gainExp_ = exp; }
    int getboxid() const { return boxId_; }
    void setboxid(int boxId) { boxId_ = boxId; }
    int getstealcount() const { return stealCount_; }
    void setstealcount(int count) { stealCount_ = count; }
    int getstealpercent() const { return stealPercent_; }
    void setstealpercent(int percent) { stealPercent_ = percent; }

    // Empty, and 0 seconds, for a stage that the seed does not list.
    std::string getImageByStage(int stage) const;
    int getTimeByStage(int stage) const;

private:
    struct Stage {
        int stage = 0;
        std::string image;
        int effect = 0;
        int time = 0;
    };

    int seedType_ = -1;
    int gainExp_ = -1;
    int boxId_ = -1;
    int stealCount_ = -1;
    int stealPercent_ = -1;
    std::vector<Stage> stages_;
};

class VXGameArticlesMakeScroll : public GameArticles {
public:
    bool setExtendData(const std::string& bytes) override;

    int getTargetArticleId() const { return targetId_; }
    void setTargetArticleId(int articleId) { targetId_ = articleId; }
    int getSuccPercent() const { return succPercent_; }
    void setSuccPercent(int percent) { succPercent_ = percent; }
    int getMaterialItemCount() const { return static_cast<int>(materials_.size()); }
    // Zeros outside the list.
    articleItem getMaterialItemByIndex(int index) const;

private:
    int targetId_ = 0;
    int succPercent_ = 0;
    std::vector<articleItem> materials_;
};

// What the two kinds of box share: a list of contents.
class ArticlesBox : public GameArticles {
public:
    const std::vector<articleItem>& items() const { return items_; }
    int getItemCount() const { return static_cast<int>(items_.size()); }
    // Null, and false, outside the list.
    const VXGameArticlesItem* getItemByIndex(int index) const;
    bool getItem(int index, int& articleId, int& count) const;

protected:
    std::vector<articleItem> items_;
};

class VXGameArticlesFixedBox : public ArticlesWithRecord<vx::obj_articles_fixedbox, ArticlesBox> {
public:
    bool setExtendData(const std::string& bytes) override;
};

class VXGameArticlesRandBox : public ArticlesWithRecord<vx::obj_articles_randbox, ArticlesBox> {
public:
    bool setExtendData(const std::string& bytes) override;
};

// The contents of a reward box; none when the id names no fixed box.
std::vector<articleItem> fixedBoxItems(int boxId);
