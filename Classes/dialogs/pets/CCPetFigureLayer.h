#pragma once

// The left-hand panel of the role window's pet tabs: one pet's moving figure, its stars, fight value, name, level and
// class with a rename button, its innate skill, its five-element and feature buttons, and what can be done to the pet
// here: recycle, release, inherit (which the window takes over), five-element conversion and the formation.

#include "engine/Node.h"
#include "gamebase/Observers.h"

#include <functional>

class CCObjectNum;
class CCStar;
struct VXGamePetData;
struct VXGameMonsterTypeItem;
namespace engine {
class Label;
class MenuItem;
class Sprite;
} // namespace engine
namespace vx {
class rsp_operate_pet;
}

class CCPetFigureLayer : public engine::Node {
public:
    static constexpr int kContentTag = 41000;
    // The operation buttons.
    static constexpr int kRecycleTag = 1;
    static constexpr int kReleaseTag = 2;
    static constexpr int kInheritTag = 3;
    using Delegate = std::function<void()>;

    ~CCPetFigureLayer() override;
    // Null when the role has no pet of that sequence id. The delegate is told when the inherit button is touched.
    static CCPetFigureLayer* create(int level, int petSeqId, Delegate delegate);

    // The question that releasing the pet asks: what the release gives back.
    static std::string releaseQuestion(const VXGamePetData& pet, const VXGameMonsterTypeItem& type);

    bool onPetOperateCallBack(const vx::rsp_operate_pet& answer);
    void onClickRecycle();
    void onClickReleaseAndFight(engine::Node& sender);
    void onClickChangeName();
    void onClickConvertButton();
    void onClickBuZhenButton();
    void onClickPetWuXing(engine::Node& button);
    void onClickPetType(engine::Node& button);

    int petSeqId() const { return petSeqId_; }
    engine::Node& content() const { return *content_; }
    engine::Label* nameLabel() const { return name_; }
    CCStar* stars() const { return stars_; }

private:
    bool initSelf(int level, int petSeqId, Delegate delegate);
    const VXGamePetData* pet() const;
    void addFigure(const VXGamePetData& pet);
    void addFightValue(const VXGamePetData& pet);
    void layOutNameLine();
    void addInnateSkill(const VXGameMonsterTypeItem& type);
    void addOperations();
    void addFeature(const VXGameMonsterTypeItem& type, const VXGamePetData& pet);
    void addWuXing(int wuxing);
    void addCorners();
    void refreshFeilv(const VXGamePetData& pet);
    void sureToRecyclePet();
    void sureToReleasePet();
    void sureToChangeName(const std::string& name);
    void onSureToConvertWuXing();
    void explain(engine::Node& button, const std::string& text);

    int level_ = 0;
    int priority_ = 0;
    int petSeqId_ = 0;
    engine::Node* content_ = nullptr;
    CCStar* stars_ = nullptr;
    CCObjectNum* fightValue_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Label* classLabel_ = nullptr;
    engine::Label* feilv_ = nullptr;
    engine::Node* rename_ = nullptr;
    engine::Node* wuxing_ = nullptr;
    engine::Node* feature_ = nullptr;
    Delegate delegate_;
    Subscription observer_;
};
