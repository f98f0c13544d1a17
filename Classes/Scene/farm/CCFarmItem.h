#pragma once

// What the figures of the three kinds of land share: the floating button that cares, harvests or steals, and the name,
// growth bar and buff effects of the selected one. A figure knows its land by type and index only.

#include "engine/Menu.h"

#include <optional>
#include <string>
#include <string_view>

class CCFarm;
class VXGameArticlesFarmSeed;
struct VXGameFarmItemInfo;

class CCFarmItem : public engine::Node {
public:
    CCFarmItem(int priority, const VXGameFarmItemInfo& land);
    static CCFarmItem* create(int priority, const VXGameFarmItemInfo& land)
    {
        return createAs<CCFarmItem>(priority, land);
    }

    int landType() const { return landType_; }
    int landIndex() const { return landIndex_; }
    // Null when the land is gone.
    const VXGameFarmItemInfo* getItemInfo() const;
    static CCFarm* getFarmLayer();

    // Shows the land as it is now.
    void changeSelf() { init(); }
    void removeSelf();

    // What the selected figure shows.
    void createSelect();
    void changeBuff();
    void hideIconDebuff();

    virtual void clickItem();
    virtual void clickCareAndPick();

protected:
    static constexpr int kBodyTag = 6;

    template <class Figure>
    static Figure* createAs(int priority, const VXGameFarmItemInfo& land)
    {
        auto* figure = engine::make<Figure>(priority, land);
        return static_cast<CCFarmItem*>(figure)->init() ? figure : nullptr;
    }

    // The size that a skeleton's file names; nothing for a side that it does not.
    struct ModelSize {
        std::optional<int> width;
        std::optional<int> height;
    };
    static ModelSize readModelSize(std::string_view jsonName);

    virtual bool init();
    // `init` for a fish or an animal, which is not there without a seed.
    bool initCreature();
    // Makes the body of a fish or an animal tappable.
    engine::MenuItem* addTouchArea(engine::Size size, std::optional<int> tag = {});

    // Null without a seed that the catalogue knows.
    const VXGameArticlesFarmSeed* seed() const;
    Node& icon() const { return *icon_; }
    engine::Menu& menu() const { return *menu_; }
    Node* body() const { return childByTag(kBodyTag); }
    void setItemScale(float xSign = 1);

private:
    void initCareAndPick(const VXGameFarmItemInfo& land);
    void initIcon();
    void addGrowthBar(Node& info, engine::Vec2 at, const VXGameFarmItemInfo& land) const;
    void noArticle();
    void createOnceParticle(const std::string& name);
    void removeOnceParticle();

    int priority_;
    int landType_;
    int landIndex_;
    engine::Ref<Node> icon_;
    engine::Ref<engine::Menu> menu_;
    bool hasButton_ = false;
    bool removeAfterParticle_ = false;
};
