#pragma once

// The small dialog in which the player chooses how many units of an item an action takes: using, buying, selling,
// listing on the market, releasing pets, or a plain confirmation. For buying and selling it shows the total price and
// what the player has of that currency. Confirming sends what the kind says and closes it.
//
//     auto* dialog = DialogChoseCount::create(level() + 1, articleId, count, DialogChoseCount::kSell);
//     dialog->setUnitPriceAndType(price, article::kCoin);
//     dialog->setUseData(cellIndex, 0);
//     dialog->changeCount(count);
//     ui::open(dialog);

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSetComm.h"
#include "engine/EditBox.h"
#include "gamebase/GameDelegate.h"

namespace engine {
class Label;
}

class DialogChoseCount : public DialogSetComm, public engine::EditBoxDelegate {
public:
    // DIALOG_TYPE
    enum DIALOG_TYPE { kUse = 0, kBuy = 1, kSell = 2, kConfirm = 3, kPutOnMarket = 4, kDropPet = 5 };
    static constexpr int kControlTag = 300;
    static constexpr int kCountTag = 500;
    static constexpr int kEditTag = 600;
    static constexpr int kAmountTag = 700;
    static constexpr int kTradeDialogTag = 1110006;

    // What a plain confirmation hands its delegate.
    struct Chosen {
        int count = 0;
        int useData1 = 0;
        int useData2 = 0;
    };

    explicit DialogChoseCount(int level) : DialogSetComm(level) {}
    ~DialogChoseCount() override;
    // Null when the dialog cannot be made.
    static DialogChoseCount* create(int level, int articleId, int maxCount, DIALOG_TYPE kind);
    // On the host, or without one on top of the main scene's dialogs. The caller sets it up next.
    static DialogChoseCount* open(ui::Parent host, int level, int articleId, int maxCount, DIALOG_TYPE kind,
                                  const ui::Placement& placement = {});

    void setUseData(int useData1, int useData2);
    void setUnitPriceAndType(int unitPrice, int currencyId);
    // Not bounded by the maximum.
    void changeCount(int count);
    void setDelegate(DelegatePtr delegate);

    int count() const { return count_; }
    int maxCount() const { return maxCount_; }
    DIALOG_TYPE kind() const { return kind_; }

    void onClickMinus();
    void onClickPlus();
    void onHoldMinus();
    void onHoldPlus();
    void onClickMax();
    void onClickSure();

    void editBoxTextChanged(engine::EditBox& box, const std::string& text) override;

private:
    bool initDialog(int articleId, int maxCount, DIALOG_TYPE kind);
    void addBottomBand();
    void addItemRow(int articleId);
    void addDescription(int articleId);
    void addCountRow();
    engine::Node* addAmountRow(float y, int labelText, int currencyId, long long amount);
    void setMineMoney(int currencyId);
    void showCount();
    void use();
    void buy();

    int count_ = 1;
    int maxCount_ = 0;
    int useData1_ = 0;
    int useData2_ = 0;
    bool priceShown_ = false;
    int unitPrice_ = 0;
    DelegatePtr delegate_;
    DIALOG_TYPE kind_ = kUse;
    int confirmText_ = 0;
    float countRowY_ = 0;
    engine::Label* total_ = nullptr;
};
