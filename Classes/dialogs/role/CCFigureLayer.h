#pragma once

// The left-hand panel of the role window and of the forging window: the role's own figure with its fire and flash, the
// fight and PK values, the name with a rename button, the level, the VIP mark, the eleven equipment slots with what is
// worn, and the four role skills. It keeps itself current through the equipment, bag and role.

#include "engine/Layer.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/loading/VXGameDelegateExt.h"

#include <map>
#include <string>

class CCLableWithStroke;
class CCObjectNum;
struct CCImageDecodeData;
namespace engine {
class ControlButton;
class Label;
class Menu;
class MenuItem;
} // namespace engine
namespace vx {
class rsp_player_rename;
}

class CCFigureLayer : public engine::Layer {
public:
    static constexpr int kForgingTag = 100006;
    static constexpr int kFirstSlotTag = 40001;
    static constexpr int kSelectEffectTag = 40060;
    static constexpr int kPopupTag = 40050;
    static constexpr int kFullTag = 42000;
    static constexpr int kFeiTag = 43000;
    enum ImageKind { kFire = 0, kFlash = 1, kRolePicture = 2 };

    CCFigureLayer();
    ~CCFigureLayer() override;
    // `builtBefore` is kept and changes nothing.
    static CCFigureLayer* create(int level, bool forging, bool builtBefore);

    void clearSelectEffect();
    void setSelectEffect(int width, int height);
    void wearEquip();
    bool refreshEqui();
    bool refreshRoleData();
    void updatePotency();
    void setLevel();
    void changeName();

    // Which of the six role pictures the role has, by phyle and sex.
    static int getRaceAndSexId(int sex, int phyle);

    engine::Node& content() const { return *content_; }
    engine::Menu* equipMenu() const { return equipMenu_; }
    engine::Node* figure() const { return figure_; }

    void onEnter() override;

private:
    bool initLayer(int level, bool forging, bool builtBefore);
    void registerObservers();
    void addFightValue();
    void addPkAndName();
    void addVip();
    void addSlotFrames();
    void addRoleSkills();
    void addSkillSlot(int slot, int skillId, bool unlocked);

    void showEquipInfo(engine::MenuItem& item);
    void onClickSkillItem(engine::Node& button, int skillId);
    void onClickChangeName();
    void SureToChangeName(const std::string& name);
    void onChangeNameCallBack(const vx::rsp_player_rename& answer);
    void placeRenameButton();

    void perLoadImage(ImageKind kind);
    void perLoadImageCallback(const CCImageDecodeData& request);
    void initWithPlist(const std::string& file);
    void selectRole(int index);

    int level_ = 0;
    int priority_ = 0;
    bool forging_ = false;
    bool builtBefore_ = false;
    bool firstEntry_ = true;
    int lookedAtSeqId_ = 0;
    int rolePicture_ = 0;
    engine::Ref<engine::Layer> content_;
    engine::Ref<engine::Node> figure_;
    engine::Ref<engine::Menu> equipMenu_;
    engine::WeakRef<engine::MenuItem> selectedItem_;
    CCObjectNum* fightValue_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Label* feilvLabel_ = nullptr;
    engine::Label* pkLabel_ = nullptr;
    CCLableWithStroke* name_ = nullptr;
    engine::ControlButton* renameButton_ = nullptr;
    std::map<ImageKind, std::string> preloads_;
    LoadListener pictures_;
    Subscriptions observers_;
    Handlers handlers_;
};
