#pragma once

// The formula exchange that an NPC opens: a tab for each level band up to the role's own and one for the running
// event's formulas; each row trades its materials for an award a limited number of times, exchangeable rows first.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSceneComm.h"
#include "gamebase/Observers.h"

#include <string>
#include <vector>

namespace engine {
class Layer;
class TableView;
} // namespace engine
namespace google::protobuf {
class MessageLite;
}
class VXGameExchangeItem;

class DialogDbdr : public DialogSceneComm {
public:
    static constexpr int kActivityTab = 8668;

    explicit DialogDbdr(int level);
    static DialogDbdr* create(int level);
    static DialogDbdr* open(ui::Parent host);
    bool initItem();

    int currentTab() const { return tab_; }
    const std::vector<const VXGameExchangeItem*>& shownEntries() const { return shown_; }
    // The owned counts and the need of each material against which a row is tested.
    static int ownedCount(int articleId);
    // A count as it is printed: in units of ten thousand from 10000 up.
    static std::string judgeTenThousand(int count);

    void onEnter() override;

private:
    bool judgeCanExchange(const VXGameExchangeItem& entry) const;
    void sortExchangeData();
    void doLayout();
    float rowHeight() const;
    void fillCell(engine::Node& cell, int index);
    void onClickTab(int tag);
    void onClickExchange(int index);
    void onClickOptExchange(int index);
    bool hasEnoughMaterials(int index, int activityId);
    void clickArticleInfo(engine::Node& icon, int articleId);
    bool onRspDbdrData(const google::protobuf::MessageLite* answer);
    bool onRspDbdrOptData(const google::protobuf::MessageLite* answer);
    void refresh();
    void setRemainLabel();

    engine::Node* listLayer_ = nullptr;
    engine::Node* tableArea_ = nullptr;
    engine::TableView* table_ = nullptr;
    bool hasActivityTab_ = false;
    int activityId_ = 0;
    std::string activityName_;
    int tab_ = 30;
    std::vector<const VXGameExchangeItem*> shown_;
};
