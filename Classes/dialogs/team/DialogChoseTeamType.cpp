/*
 * Builds a modal box that offers the team purposes from the TeamClass text table in a two-column
 * grid and sends a create-team request for the chosen one. open() makes the dialog through
 * create(), which has already run initItem() when it returns, and then adds it to the main layer.
 * Tapping an entry only replaces purpose_; the request goes out when the button runs onCreate(),
 * which reads that field and the status kept from creation.
 */
#include "dialogs/team/DialogChoseTeamType.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "gamebase/CCCommStr.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "logic/team/VXGameTeamMgr.h"

using engine::Node;
using engine::Size;

namespace {

constexpr TextId kTitle{58, TextTable::Game};
constexpr TextId kFirstPurpose{1, TextTable::TeamClass};

// The box is 350 wide, so a column has 175; a cell takes 165 of that and leaves a gap of 10. The
// two values below are the middles of the columns.
constexpr float kCellWidth = 175 - 10;
constexpr float kLeftColumn = 87.5f;
constexpr float kRightColumn = 262.5f;

Node* purposeFace(std::string_view picture, Size size, const std::string& caption, bool selected)
{
    auto* face = ui::panel(nullptr, picture, {.size = size});
    ui::label(face, caption, {.color = engine::kBlack, .at = ui::kCentered, .anchor = ui::kMiddle});
    if (selected)
        ui::sprite(face, "set/select.png", {.at = {size.width - 5, size.height / 2}, .anchor = ui::kRight});
    return face;
}

} // namespace

DialogChoseTeamType* DialogChoseTeamType::create(int level, int status)
{
    auto* dialog = engine::make<DialogChoseTeamType>(level);
    dialog->initItem(status);
    return dialog;
}

DialogChoseTeamType* DialogChoseTeamType::open(int level, int status)
{
    auto* dialog = create(level, status);
    GameComm::addDialogSceneToMainLayer(dialog);
    return dialog;
}

void DialogChoseTeamType::initItem(int status)
{
    status_ = status;
    // Matches the entry that buildGrid() activates at its end, so onCreate() has a purpose to send
    // without any tap.
    purpose_ = text(kFirstPurpose);
    auto* boxNode =
        ui::panel(this, "commFrame/main_bg_4.png", {.size = kSize, .at = ui::kCentered, .anchor = ui::kMiddle});
    closeOnTouchEndedOutside(*boxNode);
    Node& box = *boxNode;

    // The white title carries a dark shadow over the light panel.
    auto* title = ui::label(
        box, text(kTitle), {.size = 26, .shadow = true, .at = {kSize.width / 2, kSize.height - 5}, .anchor = ui::kTop});
    auto* menu = ui::menu(box, {.size = kSize});
    auto* create = ui::button(menu, {.skin = ui::kBtn2,
                                     .picture = "task/cteam.png",
                                     .at = {kSize.width / 2, 5},
                                     .anchor = ui::kBottom,
                                     .sound = ui::Sound::None,
                                     .onTap = [this] { onCreate(); }});
    buildGrid(box, create->height() + title->height());
}

void DialogChoseTeamType::buildGrid(Node& box, float takenHeight)
{
    const float buttonTop = 5 + ui::pictureSize("commBtn/btn2_n.png").height;
    const Size gridSize{kSize.width, kSize.height - takenHeight - 20};
    auto* grid = ui::menu<CCMenuSimple>(box, {.size = gridSize, .at = {0, buttonTop + 5}});

    const int count = CCCommStr::getInstance()->getStrCount(static_cast<int>(TextTable::TeamClass));
    // Rounds up, so an odd last entry gets its own row: 5 purposes make 3 rows.
    const int rows = count / 2 + count % 2;
    // An empty table leaves the grid empty and keeps the division below from having zero as its
    // divisor.
    if (rows <= 0)
        return;
    const float cellHeight = gridSize.height / rows;
    const Size face{kCellWidth, cellHeight - 5};
    for (int index = 0; index < count; ++index) {
        const std::string caption = text(kFirstPurpose + index);
        auto* entry = engine::MenuItemSprite::create(purposeFace("mail/bg_email.png", face, caption, false),
                                                     purposeFace("mail/bg_email_2.png", face, caption, true),
                                                     [this, caption] { purpose_ = caption; });
        const float x = index % 2 ? kRightColumn : kLeftColumn;
        // Rows fill from the top while y grows upwards. With 5 entries in a grid 240 high, a cell
        // is 80 high and index 4 lands at 240 - 40 - 160 = 40, in the left column.
        const float y = gridSize.height - cellHeight / 2 - static_cast<float>(index / 2) * cellHeight;
        ui::add(grid, entry, {.tag = index + 1, .at = {x, y}, .anchor = ui::kMiddle});
    }
    // Tags start at 1, so this is the entry of index 0.
    ui::activateTab(*grid, 1);
}

void DialogChoseTeamType::onCreate()
{
    VXGameTeamMgr::getInstance()->send_req_createteam(status_, purpose_.c_str());
    close();
}
