#pragma once

// How a battle ended, and what was won.

#include "gamebase/gm_articles/GameArticles.h"

#include <optional>
#include <vector>

namespace vx {
class objloots;
class rsp_fight_finish;
enum rsp_fight_finish_RESULT : int;
enum rsp_fight_finish_TYPE : int;
} // namespace vx

class VXGameFightObjLoots {
public:
    // Makes the loot's own copy of the article. False, leaving none, when the catalogue lacks it.
    bool setArticles(int articleId, int articleCount, const std::optional<std::string>& extendData = std::nullopt);
    GameArticles* getArticles() const { return articles_.get(); }

    int count = 0;

private:
    std::unique_ptr<GameArticles> articles_;
};

class VXGameFightFinish {
public:
    static constexpr int kNobody = -1;

    explicit VXGameFightFinish(const vx::rsp_fight_finish& message);

    vx::rsp_fight_finish_RESULT getRet() const { return result_; }
    void setRet(vx::rsp_fight_finish_RESULT result) { result_ = result; }
    vx::rsp_fight_finish_TYPE getType() const { return type_; }
    void setType(vx::rsp_fight_finish_TYPE type) { type_ = type; }
    int getUserId() const { return userId_; }
    int getPlayerId() const { return playerId_; }
    int getBattleId() const { return battleId_; }
    // The position of the fighter that fled, or kNobody.
    int getEscapeIndex() const { return escapeIndex_; }
    void setEscapeIndex(int index) { escapeIndex_ = index; }

    // A loot that the catalogue does not define is left out, so each one held has its article.
    void addObjLoots(const vx::objloots& record);
    int getObjLootsCount() const { return static_cast<int>(loots_.size()); }
    // Null when there is none.
    const VXGameFightObjLoots* getFightObjLoots(int index) const;
    const VXGameFightObjLoots* getFightObjLootsbyArtId(int articleId) const;

    void addTip(std::string tip) { tips_.push_back(std::move(tip)); }
    int getTipCount() const { return static_cast<int>(tips_.size()); }
    // Null past the end.
    const std::string* getTip(int index) const;

private:
    vx::rsp_fight_finish_RESULT result_{};
    vx::rsp_fight_finish_TYPE type_{};
    int userId_;
    int playerId_;
    int battleId_;
    int escapeIndex_ = kNobody;
    std::vector<VXGameFightObjLoots> loots_;
    std::vector<std::string> tips_;
};
