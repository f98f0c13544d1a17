/*
 * Requests one ranking table when the popup is built and fills the popup when the answer arrives.
 * The requested kind is kept so that the answer can be matched to it, and the size set at the
 * start decides the whole layout.
 */
#include "dialogs/daily/CheckRankLayer.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/ScrollView.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/msg_comm.pb.h"

using engine::Size;

CheckRankLayer::CheckRankLayer(int level) : Modal(ui::Level{level}, ui::dim(200))
{
    closeOnTouchOutside(*this);
}

CheckRankLayer::~CheckRankLayer() = default;

CheckRankLayer* CheckRankLayer::create(int level, Size size, int rankKind)
{
    auto* popup = engine::make<CheckRankLayer>(level);
    return popup->initItem(size, rankKind) ? popup : nullptr;
}

CheckRankLayer* CheckRankLayer::open(engine::Node& host, const engine::Node& button, int level, Size size, int rankKind)
{
    auto* popup = create(level, size, rankKind);
    // Takes the middle of the button's left edge in host coordinates. With that at (300, 200) and
    // a size of 200 by 100, the popup is placed at (100, 150).
    const engine::Vec2 left = host.toLocal(button.toWorld({0, button.height() / 2}));
    return ui::add(host, popup, {.at = {left.x - size.width, left.y - size.height / 2}});
}

// Serves both the request and the match of its answer, so the two cannot drift apart. Kinds
// outside 2 to 7 share the default table.
std::string CheckRankLayer::rankName(int rankKind)
{
    switch (rankKind) {
    case 2:
        return "gljt";
    case 3:
        return "klw";
    case 4:
        return "nwcf";
    case 5:
        return "citymaster";
    case 6:
        return "gangwar";
    case 7:
        return "bysl";
    default:
        return "sjdt";
    }
}

bool CheckRankLayer::initItem(Size size, int rankKind)
{
    setSize(size);
    rankKind_ = rankKind;
    // Observing starts before the request goes out, so its answer finds a listener.
    registrations() += GameCommMgr::getInstance()->appendObserver(MakeDelegate(this, &CheckRankLayer::onRspRank));
    ui::showWait();
    GameCommMgr::getInstance()->onReqCommRank(kNameSpace, rankName(rankKind));
    return true;
}

bool CheckRankLayer::onRspRank(const gm::rsp_comm_rank& answer)
{
    ui::closeWait();
    waiting_ = false;
    if (answer.namespace_() != kNameSpace || answer.name() != rankName(rankKind_))
        return true;

    // A repeated answer replaces the old table instead of piling up on it.
    removeAllChildren();
    const auto [width, height] = size();
    // One row for the titles and ten for the visible part of the table.
    const float rowHeight = height / 11;
    const int columns = answer.title_size();
    for (int i = 0; i < columns; ++i) {
        const float columnWidth = width / static_cast<float>(columns);
        ui::label(this, answer.title(i),
                  {.size = 22, .at = {i * columnWidth + columnWidth / 2, height - rowHeight / 2}});
    }

    const int rows = answer.rows_size();
    auto* table = ui::layer(nullptr, {.size = Size{width, rowHeight * static_cast<float>(rows)}});
    const float tableHeight = table->height();
    for (int i = 0; i < rows; ++i) {
        const auto& row = answer.rows(i).colvalue();
        // Centre of row i, counted from the top: three rows of height 40 give 100, 60 and 20.
        const float y = tableHeight - rowHeight * static_cast<float>(2 * i + 1) / 2;
        if (i % 2 == 1)
            ui::sprite(table, "roleinfo/banmianbg.png", {.stretch = {width, rowHeight}, .at = {width / 2, y}});
        // Columns follow the row's own cell count, and an empty row avoids a division by zero.
        const float columnWidth = row.empty() ? width : width / static_cast<float>(row.size());
        for (int j = 0; j < row.size(); ++j)
            ui::label(table, row.Get(j), {.size = 22, .at = {j * columnWidth + columnWidth / 2, y}});
    }
    ui::scroll(this, table, {.size = {width, height - rowHeight}, .priority = touchPriority() - 2000});
    return true;
}
