#pragma once

// The template of an item, which the catalogue holds once per article id, and the data of one owned instance of it.
// The kinds that have more to them derive from these two (logic/items/).

#include "gamebase/VXGameFightAttrSpan.h"

#include <memory>
#include <string>
#include <string_view>

class GamePlayerArticlesData {
public:
    virtual ~GamePlayerArticlesData() = default;

    // The template's; empty when the catalogue has none.
    virtual std::string getName() const;
    virtual std::string getDesc() const;
    virtual std::string getImage() const;

    // False, with nothing changed, when the bytes do not parse.
    virtual bool parseFromString(const std::string& /*bytes*/) { return true; }
    virtual const VXGameFightAttrSpan* getFightSpan() const { return &span_; }

    int articlesId = 0;

protected:
    VXGameFightAttrSpan span_;
};

class GameArticles {
public:
    GameArticles() = default;
    virtual ~GameArticles() = default;
    GameArticles(const GameArticles&) = delete;
    GameArticles& operator=(const GameArticles&) = delete;

    int getArticlesID() const { return id_; }
    void setArticlesID(int id) { id_ = id; }

    virtual std::string getName() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    virtual std::string getDesc() const { return desc_; }
    void setDesc(std::string_view desc) { desc_ = desc; }
    virtual std::string getImage() const { return image_; }
    void setImage(std::string_view image) { image_ = image; }
    // Empty for an item whose type label follows from its id (GameComm::selectArticleType).
    const std::string& getTypeName() const { return typeName_; }
    void setTypeName(std::string_view typeName) { typeName_ = typeName; }

    // A value of 0 or below leaves that price as it is.
    void setPrice(int gold, int coin);
    virtual void getPrice(int& gold, int& coin) const;

    bool isConst() const { return const_; }
    void setConst(bool flag) { const_ = flag; }
    bool canUse() const { return usable_; }
    void setCanUse(bool flag) { usable_ = flag; }
    bool canSell() const { return sellable_; }
    void setCanSell(bool flag) { sellable_ = flag; }
    bool canWear() const { return wearable_; }
    void setCanWear(bool flag) { wearable_ = flag; }
    bool canTrade() const { return tradable_; }
    void setCanTrade(bool flag) { tradable_ = flag; }

    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }

    // Reads the record of the item's kind; false when the bytes do not parse.
    virtual bool setExtendData(const std::string& /*bytes*/) { return true; }
    // Blank data for one owned instance. The caller sets its article id.
    virtual std::unique_ptr<GamePlayerArticlesData> createPlayerData() const;

private:
    int id_ = 0;
    std::string name_;
    std::string desc_;
    std::string image_;
    std::string typeName_;
    int coinPrice_ = 0;
    int goldPrice_ = 0;
    int level_ = 0;
    bool const_ = false;
    bool usable_ = false;
    bool sellable_ = false;
    bool wearable_ = false;
    bool tradable_ = false;
};

// Blank instance data of the article's kind, with its id set; null when the catalogue lacks the article.
std::unique_ptr<GamePlayerArticlesData> createArticlesData(int articleId);
