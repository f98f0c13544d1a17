// The popup that shows what an item is, with the buttons that its mode allows. It closes on a tap and after each
// button. It has the size of its panels; the caller places and opens it, mostly with `openCentered`.
#pragma once

#include "ControlExt/ui/Modal.h"
#include "gamebase/Text.h"

#include <vector>

class GameArticles;
class GameBagCell;
class GamePlayerArticlesData;

class CCArticlesInfoLayer : public ui::Modal {
public:
    // The last three have no row of buttons.
    enum Mode { kBag = 0, kWorn = 1, kMarket = 2, kWornViewOnly = 4, kOtherPlayer = 5, kCatalogue = 6 };

    explicit CCArticlesInfoLayer(int level) : Modal(ui::Level{level}) {}
    // For an article of the catalogue; null for an unknown one. `compare` shows the piece worn in its slot beside it.
    static CCArticlesInfoLayer* createArticleInfo(int level, int articleId, int mode, bool compare, bool dim);
    // For one piece of equipment or one ornament; null for null data. The data is not kept.
    static CCArticlesInfoLayer* createNonConstInfo(int level, const GamePlayerArticlesData* data, int mode,
                                                   bool compare, bool dim, int ownSeqId = 0);
    bool initArticleInfo(int articleId, int mode, bool compare, bool dim);
    bool initNonConst(const GamePlayerArticlesData* data, int mode, bool compare, bool dim, int ownSeqId);

    // Opens a popup as a dialog in the middle of the screen, and hands it back. Null is ignored.
    static CCArticlesInfoLayer* openCentered(CCArticlesInfoLayer* popup);

    // The bag cell that the buttons act on.
    void setCellIndex(int index) { cellIndex_ = index; }
    // On at first. Off, a touch outside closes the popup at once and passes on to what lies below.
    void setTapClosesAnywhere(bool anywhere) { tapClosesAnywhere_ = anywhere; }

    void onClickSell();
    void onClickDropPet();
    void onClickPutOn();
    void onClickSynthetic();
    void onClickWearEquip();
    void onClickTakeOff();
    void onClickStrong();
    void onClickUse();

    // True when another screen took the item over, or a tip refused it; false when it is used from the bag.
    bool isUseInOtherScene(int articleId);
    // Shows a tip when the role has no pet.
    static bool isCanUsePetArticles();
    // Whether the role's level is enough to wear that owned item.
    static bool isAchieveLevel(int seqId);

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch&) override { moved_ = false; }

private:
    struct Action {
        TextId caption;
        void (CCArticlesInfoLayer::*handler)();
    };

    static std::vector<Action> actionsFor(const GameArticles& article, int mode);
    static Node* cellFor(const GameArticles& article, int mode, const GamePlayerArticlesData* data, int seqId);
    int controlPriority() const { return menuPriority() - 1; }
    Node* initConstInfoWithId(const GameArticles& article, int mode);
    Node* initNonConstWithId(const GameArticles& article, int mode);
    Node* initNonConstInfoWithData(const GamePlayerArticlesData& data, int mode, bool isCompare);
    Node* initCmpNode(int articleId);
    Node* initBtnMenu(const GameArticles& article, int mode);
    Node* scrolled(Node* area) const;
    bool layOut(Node* main, int articleId, int mode, bool compare, bool dim);

    // Plays the click, and gives the bag cell; null when that holds nothing, as after the server has emptied it.
    const GameBagCell* beginAction();

    int equipSlot_ = -1;
    int cellIndex_ = -1;
    bool tapClosesAnywhere_ = true;
    bool moved_ = false;
    int ownSeqId_ = 0;
    int comparedSeqId_ = 0;
};
