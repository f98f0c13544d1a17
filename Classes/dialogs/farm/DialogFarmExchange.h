#pragma once

// The exchanges that the farm's trader offers for produce and items; those that can be made come first.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSceneComm.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"

namespace engine {
class Menu;
class TableView;
} // namespace engine

class DialogFarmExchange : public DialogSceneComm {
public:
    explicit DialogFarmExchange(int level);
    ~DialogFarmExchange() override;
    static DialogFarmExchange* create(int level);
    // In the NPC dialog slot of `host`, the map's parent.
    static DialogFarmExchange* open(ui::Parent host, int level);
    using DialogSceneComm::initSelf;
    bool initSelf();

    static bool judgeCanExchange(const VXGameOptSynthesisObj& recipe);
    // In the order shown.
    const std::vector<VXGameOptSynthesisObj>& recipes() const { return recipes_; }

private:
    void onRspProtoSynToUI() { sortExchangeData(); }
    void sortExchangeData();
    void initUI();
    void fillRow(Node& cell, const VXGameOptSynthesisObj& recipe);
    Node* addArticle(engine::Menu& menu, articleItem item, float x);
    void onClickArticleInfo(const Node& sender);
    static void onClickExchange(int synthesisId);

    std::vector<VXGameOptSynthesisObj> recipes_;
    engine::Ref<engine::TableView> table_;
};
