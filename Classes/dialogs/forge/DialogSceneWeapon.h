#pragma once

// The forging window: the role's figure with its worn pieces on the left, and on the right the tabs that work on the
// chosen piece: strengthening, stars and gems. The tabs share the material cells, the check of what is missing with
// its quick buy, the answer to an operation and the effects of success.

#include "ControlExt/gems/CCWeaponUpInset.h"
#include "dialogs/DialogSceneComm.h"
#include "gamebase/Articles.h"

#include <span>
#include <vector>

class CCFigureLayer;
class CCMenuSimple;
class CCPetBagMenuItem;
struct ConsumeArticle;
class GamePlayerShop;
class VXGameMakeArticlesMgr;
class VXGamePlayerArticlesEquipData;
class VXGamePlayerArticlesJewelryData;
namespace engine {
class ScrollView;
}
namespace gm {
class rsp_bag;
}
namespace vx {
class rsp_equip_operate;
}

class DialogSceneWeapon : public DialogSceneComm, public GemInlayDialog {
public:
    static constexpr int kTag = 1100004;
    // The tabs, by tag.
    static constexpr int kStrengthenTab = 100002;
    static constexpr int kStarTab = 100003;
    static constexpr int kInlayTab = 100004;
    static constexpr int kSmeltTab = 100005;
    // Buttons that share `sendMsg`; the strengthen and star-up buttons carry their tab's tag.
    static constexpr int kStrengthenButton = kStrengthenTab;
    static constexpr int kStarButton = kStarTab;
    static constexpr int kPaidStarButton = 100028;
    // Tags of the parts of the window.
    static constexpr int kFigureTag = 100006;
    static constexpr int kLuckyRowTag = 100007;
    static constexpr int kInlayPanelTag = 100008;
    static constexpr int kStarBackgroundTag = 100009;
    static constexpr int kRateNumberTag = 100010;
    static constexpr int kRatePercentTag = 100031;
    static constexpr int kEffectTag = 100011;
    static constexpr int kSuccessWordTag = 100012;
    static constexpr int kTabMenuTag = 100013;
    static constexpr int kWaitTag = 100014;
    static constexpr int kQuickBuyTag = 100015;
    // Of the smelting tab.
    static constexpr int kPreviewBoxTag = 100016;
    static constexpr int kPreviewTag = 100017;
    static constexpr int kPriceBoxTag = 100018;
    static constexpr int kCoinFrameTag = 100019;
    static constexpr int kExpFrameTag = 100020;
    static constexpr int kCoinLabelTag = 100021;
    static constexpr int kExpLabelTag = 100022;
    static constexpr int kLowerPanelTag = 100023;
    static constexpr int kGridTag = 100026;
    static constexpr int kSmeltEffectTag = 100027;
    static constexpr int kMaterialPopupTag = 100029;
    static constexpr int kSmeltButtonTag = 100030;
    static constexpr int kAttrBoxTag = 250000;
    static constexpr int kMaterialBoxTag = 250001;
    static constexpr int kNoSlot = -1;
    static constexpr int kLuckyStoneId = 11000001;

    explicit DialogSceneWeapon(int level);
    ~DialogSceneWeapon() override;
    // The tab index counts the tabs that are shown; one past them opens the first.
    static DialogSceneWeapon* create(int level, int tabIndex, int slot);
    static DialogSceneWeapon* open(int level, int tabIndex, int slot);
    // The open window, if there is one.
    static DialogSceneWeapon* find();

    // The figure panel's slot was tapped.
    void selectWeapon(int slot);
    void setNoticeRedOnEquip(int tab);
    void setNoticeRedOnTab();

    engine::Node& dialogNode() override { return *this; }
    void setGemDragging(bool dragging) override { gemDragging_ = dragging; }
    void ReplaceSpriteTexture(engine::Vec2 point, const VXGameArticlesGem* gem) override;

    // Opens the count chooser to buy what is missing from that shop tab; false when it is not sold there or the role
    // cannot pay for that many.
    bool judgeNeedQuickBuy(int articleId, int count, int shopType);
    // Checks the first `count` materials in order and stops at the first that is short, with a tip or the quick buy.
    bool JudgeArticlesIsEoungh(std::span<const articleItem> materials, int count);
    void initMaterial(engine::Node& cell, const articleItem& material);
    void runEffect(int operation);
    void sendMsg(int button);
    // Shows the star-up rate with the chosen lucky stones; only on the star-up tab.
    void updataLuckyPercent();

    // The smelting tab.
    void onClickSpMaterial(CCPetBagMenuItem& cell);
    void onClickSelectAll();
    void onClickSwallow();
    const std::vector<ConsumeArticle>& chosenMaterials() const { return chosen_; }
    int chosenExp() const { return chosenExp_; }

    void onClickTab(int tab);
    void onClickHelp(engine::Node& button);
    void setGuideClickPosition() override;
    void keyBackClicked() override;

    int currentTab() const { return currentTab_; }
    int equipSlot() const { return equipSlot_; }
    int ornamentSlot() const { return ornamentSlot_; }
    int luckyCount() const { return luckyCount_; }
    engine::Node& tabContent() const { return *tabContent_; }
    CCMenuSimple& tabMenu() const { return *tabMenu_; }
    CCFigureLayer* figure() const;

private:
    using DialogSceneComm::initSelf;
    bool initSelf(int tabIndex, int slot);
    void registerObservers();
    void buildFrame();
    void buildTabs();
    void checkWeaponIsOn();
    void buildTab(int tab);
    const VXGamePlayerArticlesEquipData* chosenPiece() const;

    // The strengthening tab; see DialogSceneWeaponStrengthen.cpp.
    void initQianghua();
    engine::Node* addPieceHeader(std::string_view titlePicture, const VXGamePlayerArticlesEquipData* piece,
                                 std::string_view levelImage, int tag = -1);
    float headingWidth() const;
    engine::Node* addHeading(std::string_view picture, float top);
    engine::Node* addMaterialBox(const std::vector<articleItem>& materials, float top);
    engine::Node* addButtonBand(float top);
    void initXiangqian();

    // The star-up tab; see DialogSceneWeaponStar.cpp.
    void initShengxing();
    void addStarRow(engine::Node& parent, engine::Vec2 centre, int starLevel);
    void addStarButtons(engine::Node& band, bool withPaid, int starLevel);
    void sendStarUp(int operation);
    void sendPaidStarUp();
    bool onBagChanged(const gm::rsp_bag& answer);

    // The smelting tab; see DialogSceneWeaponSmelt.cpp.
    static bool isOrnamentSlot(int slot);
    static int marriageLevelOf(const VXGamePlayerArticlesJewelryData& ornament);
    int cellExp(int cellIndex) const;
    void initRonglian();
    void initRonglianBag();
    void initRonglian_sx();
    void setExpProgress(int change);
    void setConsumeCoinAndExp();
    std::vector<CCPetBagMenuItem*> gridCells() const;
    void runRongLianSuccessEffect();
    void scrollGridTo(engine::ScrollView& view, int index);
    void playSmeltEnd();
    void stopSmeltAnimation();

    bool onEquipOperate(const vx::rsp_equip_operate& answer);
    bool onShopBought(const GamePlayerShop& shop);
    bool onCraftingDone(const VXGameMakeArticlesMgr& manager);
    void runSuccWord(int operation);
    void runWeaponBgEffect(engine::Node& node);
    void rebuildOpenTab();
    void addWait();

    int currentTab_ = -1;
    int equipSlot_ = kNoSlot;
    int ornamentSlot_ = kNoSlot;
    int luckyCount_ = 0;
    bool starRose_ = false;
    bool firstTabClick_ = true;
    bool gemDragging_ = false;
    engine::Ref<engine::Node> tabContent_;
    engine::Ref<CCMenuSimple> tabMenu_;
    engine::MenuItem* strengthenButton_ = nullptr;
    std::vector<int> shownTabs_;
    std::vector<ConsumeArticle> chosen_;
    int chosenExp_ = 0;
    long long barExp_ = 0; // the server's experience plus what is chosen, which may not fit an int
    bool selectAllToggle_ = true;
    engine::WeakRef<engine::Node> ornamentIconRef_;
};
