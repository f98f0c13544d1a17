// What the role layer shows: the stage with the chosen figure, the creation layer and the list layer.

#include "Scene/SceneRoleCreate.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Lists.h"
#include "Scene/Edition.h"
#include "gamebase/CCCommStr.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "proto/msg_presence.pb.h"

#include <fmt/format.h>

using engine::MenuItemSprite;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kNewRole{847};

constexpr engine::Color kNameColor{240, 237, 231};
constexpr int kMaxNameCharacters = 6;
constexpr float kButtonY = 40;

constexpr Size kRowSize{220, 80};
// Serves two purposes: a longer list scrolls, and addListButtons offers the delete button from
// this number of roles on.
constexpr int kVisibleRows = 4;
// The list's buttons have a priority one below that of the scroll view. Keep the two apart when
// changing either.
constexpr int kScrollPriority = -129;
constexpr int kListButtonPriority = -130;

constexpr std::pair<TextTable, const char*> kNameTables[] = {
    {TextTable::FamilyMale, "str/family_male.txt"},
    {TextTable::FamilyFemale, "str/family_female.txt"},
    {TextTable::Male, "str/male.txt"},
    {TextTable::Female, "str/female.txt"},
};

// The handlers play the click themselves.
Node* addButton(Node& layer, ui::ButtonOptions options)
{
    // The options are passed by value, so this changes only the local copy.
    options.sound = ui::Sound::None;
    return ui::button(layer, options);
}

// Answers the height of its bottom edge.
float addTitle(Node& layer, std::string_view title)
{
    auto* plate =
        ui::sprite(layer, "rolecreate/pybg.png", {.at = {15, layer.height() - 120}, .anchor = ui::kBottomLeft});
    ui::sprite(plate, title, {.at = {10, plate->height() / 2 + 5}, .anchor = ui::kLeft});
    return plate->y();
}

Node* choiceFace(int roleId, bool selected)
{
    // The second frame is added after the head so that it lies on top of it.
    auto* frame = ui::sprite(nullptr, selected ? "rolecreate/frame1.png" : "rolecreate/frame0.png");
    ui::sprite(frame, fmt::format("role/role_{}/h.png", roleId), {.at = ui::kCentered});
    if (selected)
        ui::sprite(frame, "rolecreate/frame2.png", {.at = ui::kCentered});
    return frame;
}

Node* restingRow()
{
    // Both faces of a row have the same size, so the row keeps its place when the selection
    // changes. The role's name is on neither of them: addRoleList puts it on the item.
    auto* row = ui::node(nullptr, {.size = kRowSize});
    ui::sprite(row, "rolecreate/bg2.png", {.at = {0, kRowSize.height / 2}, .anchor = ui::kLeft});
    return row;
}

Node* selectedRow(int roleId)
{
    auto* row = ui::node(nullptr, {.size = kRowSize});
    const auto* plate =
        ui::sprite(row, "rolecreate/bg4.png", {.flipX = true, .at = {0, kRowSize.height / 2}, .anchor = ui::kLeft});
    // The plate starts at x = 0, so its width is also the position of its right edge, and the head
    // is centred on that edge. The node takes 0.8 of the picture's size to match the scale of the
    // sprite inside it.
    auto* head = ui::node(row, {.size = ui::pictureSize("set/bg_tx.png") * 0.8f,
                                .at = {plate->width(), kRowSize.height / 2},
                                .anchor = ui::kMiddle});
    ui::sprite(head, "set/bg_tx.png", {.at = ui::kCentered, .scale = 0.8f});
    ui::sprite(head, fmt::format("role/role_{}/head.png", roleId), {.at = ui::kCentered});
    return row;
}

} // namespace

void SceneRoleCreate::addBackground()
{
    const Edition::Roles& looks = Edition::current().roles;
    // A stretched background takes exactly the layer's size, whatever its proportions. The other
    // kind is scaled by a single factor and keeps them.
    if (looks.stretched)
        ui::sprite(this, looks.background, {.stretch = size(), .at = ui::kCentered});
    else
        ui::sprite(this, looks.background, {.at = ui::kCentered, .scale = backgroundScale()});
}

void SceneRoleCreate::addStage()
{
    const Rect bottom =
        ui::sprite(this, "rolecreate/bottom.png", {.at = {width() / 2, 0}, .anchor = ui::kBottom})->box();
    // An empty node that marks where the figure stands, 84.5 below the centre of the bottom
    // picture. It is tagged so that it can be found again.
    ui::node(this, {.tag = kFigureHolderTag, .at = bottom.center() - Vec2{0, 84.5f}, .anchor = ui::kBottom});

    auto* board = ui::sprite(this, "rolecreate/desbg.png", {.at = {width() - 30, height() / 2}, .anchor = ui::kRight});
    const auto* ribbon =
        ui::sprite(board, "rolecreate/pybg1.png", {.at = {board->width() - 7, 330}, .anchor = ui::kRight});
    const Rect area = board->box();
    // The ribbon's box is relative to the board, while the emblem hangs on the layer, so the
    // board's origin is added. With the board at {500, 100} and the ribbon's centre at {200, 330},
    // the emblem goes to {700, 460}.
    ui::sprite(this, "rolecreate/phly0.png",
               {.tag = kEmblemTag, .at = area.origin() + ribbon->box().center() + Vec2{0, 30}});
    // The sprite is placed by its centre, so half the picture is added to reach its left and top
    // margins of 17 and 40. On a board with its left edge at 500 and its top at 500, a picture of
    // 200 x 100 is centred at {617, 410}.
    const Size description = ui::pictureSize("rolecreate/desc0.png");
    ui::sprite(this, "rolecreate/desc0.png",
               {.tag = kDescriptionTag,
                .at = {area.x + 17 + description.width / 2, area.top() - 40 - description.height / 2}});
}

void SceneRoleCreate::createCreateRoleLayer()
{
    auto* layer = ui::layer(this, {.tag = kCreationLayerTag});
    // Built hidden, like the list layer, so creating both does not yet show either of them.
    layer->setVisible(false);
    // addTitle has to run first, because the choices hang 3 below the bottom edge of its plate.
    addChoices(*layer, addTitle(*layer, "rolecreate/ptt1.png") - 3);
    for (const auto& [table, file] : kNameTables)
        CCCommStr::getCommStr()->InitByType(static_cast<int>(table), file);
    addNameRow(*layer);

    addButton(*layer,
              {.skin = ui::kBtn2, .picture = "rolecreate/create.png", .at = {width() - 120, kButtonY}, .onTap = [this] {
                   ClickCreateAndEnter();
               }});
    addButton(*layer, {.skin = ui::kBtn2, .picture = "commBtn/back.png", .at = {85, kButtonY}, .onTap = [this] {
                           ClickBack();
                       }});
}

void SceneRoleCreate::addChoices(Node& layer, float top)
{
    auto* frame = ui::sprite(layer, "rolecreate/bg1.png", {.at = {0, top}, .anchor = ui::kTopLeft});
    // One emblem for each row of two choices. They are 100 apart, at 100 above the frame's middle,
    // at the middle and so on downwards.
    for (int rank = 0; rank < kChoiceCount / 2; ++rank) {
        ui::sprite(frame, fmt::format("rolecreate/phly{}.png", rank),
                   {.at = {3, frame->height() / 2 + 100 - 100 * rank}, .anchor = ui::kLeft});
    }

    const Rect area = frame->box();
    // The menu is centred on the frame's height, with its right edge 5 inside the frame. Its rows
    // are at 250, 150 and 50 of 300, which is 100, 0 and -100 from the middle and so level with
    // the emblems. Change these numbers only together with the loop above.
    auto* menu = ui::menu<CCMenuSimple>(
        layer, {.size = Size{205, 300}, .tag = kChoiceMenuTag, .at = {area.right() - 5 - 205, area.center().y - 150}});
    for (int roleId = 0; roleId < kChoiceCount; ++roleId) {
        auto* item = MenuItemSprite::create(choiceFace(roleId, false), choiceFace(roleId, true),
                                            [this, roleId] { selectRole(roleId); });
        // Columns are at 51.25 and 153.75, a quarter and three quarters of the menu's width. Roles
        // 0 and 1 share the top row, roles 2 and 3 the next.
        ui::add(menu, item, {.tag = roleId, .at = ui::gridPoint(roleId, 2, {51.25f, 250}, {102.5f, -100})});
    }
}

void SceneRoleCreate::addNameRow(Node& layer)
{
    // The box is made first because the label, the caption and the dice button all take their
    // places from it.
    const auto* box = ui::editBox(layer, {.background = "rolecreate/input.png",
                                          .size = {202.8f, 45.5f},
                                          .fontSize = 24,
                                          .color = kNameColor,
                                          .maxLength = kMaxNameCharacters,
                                          .tag = kNameBoxTag,
                                          .at = {width() / 2, kButtonY},
                                          .priority = engine::kMenuPriority,
                                          .onBegin = [this](engine::EditBox& box) { editBoxEditingDidBegin(box); },
                                          .onCommit = [this](engine::EditBox& box) { editBoxReturn(box); }});
    // Has the same font size, colour and position as the box, so the name looks alike in either.
    nameLabel_ = ui::label(layer, "", {.size = 24, .color = kNameColor, .tag = kNameLabelTag, .at = box->position()});
    ui::sprite(layer, "rolecreate/nick.png", {.at = {box->box().x - 5, kButtonY}, .anchor = ui::kRight});
    addButton(layer, {.skin = {"rolecreate/dicen.png", "rolecreate/dice.png"},
                      .at = {box->box().right() + 5, kButtonY},
                      .anchor = ui::kLeft,
                      .onTap = [this] { ClcikRandomName(); }});
}

void SceneRoleCreate::createSelectRoleLayer()
{
    auto* layer = ui::layer(this, {.tag = kListLayerTag});
    layer->setVisible(false);
    addTitle(*layer, "rolecreate/ptt0.png");
    // The buttons start 5 below the list, so they move up when there are fewer roles.
    addListButtons(*layer, addRoleList(*layer) - 5);

    addButton(*layer, {.skin = {"rolecreate/enter_n.png", "rolecreate/enter_s.png"},
                       .at = {width() / 2, kButtonY},
                       .onTap = [this] { ClickEnterGame(); }});
    addButton(*layer, {.skin = ui::kBtn2, .picture = "commBtn/back.png", .at = {85, kButtonY}, .onTap = [this] {
                           ClickBack();
                       }});
}

// Answers the height of the list's bottom edge.
float SceneRoleCreate::addRoleList(Node& layer)
{
    // The rows reflect the roles at the time of the call. A later change of roles_ does not reach
    // them until the layer is built again.
    const int count = static_cast<int>(roles_.size());
    roleList_ = ui::menu<CCMenuSimple>(nullptr, {.size = Size{kRowSize.width, count * kRowSize.height}});
    for (int index = 0; index < count; ++index) {
        const vx::ObjPlayer& role = roles_[index];
        const int roleId = GameComm::getHeadBySexAndPhyle(role.sexy(), role.phyle());
        // The player's id and state are copied into the handler, so a tap does not depend on
        // roles_ staying as it was.
        const ListedRole listed{role.playerid(), role.accountstate()};
        auto* row = MenuItemSprite::create(restingRow(), selectedRow(roleId),
                                           [this, roleId, listed] { selectRole(roleId, listed); });
        ui::label(row, fmt::format("LV{} {}", role.level(), role.nickname()),
                  {.size = 24,
                   .color = kNameColor,
                   .at = {ui::pictureSize("rolecreate/bg2.png").width / 2, kRowSize.height / 2}});
        // The tag is the look and not the row, so two roles with the same look share it; the
        // player's id tells them apart. With four rows the menu is 320 high, and the centres run
        // from 280 down to 40.
        ui::add(roleList_, row,
                {.tag = roleId, .at = {kRowSize.width / 2, roleList_->height() - kRowSize.height * (index + 0.5f)}});
    }

    // Six roles show as four rows, 4 * 80 = 320. On a layer 640 high the lower edge is then at 640
    // - 125 - 320 = 195. With no roles the height is 0 and the edge is at 515.
    const float shownHeight = std::min(count, kVisibleRows) * kRowSize.height;
    const Vec2 corner{0, height() - 125 - shownHeight};
    if (count > kVisibleRows) {
        // The view is 440 wide, twice a row, which leaves room for the head that a selected row
        // has at the right end of its plate.
        roleList_->setClipNode(
            ui::scroll(layer, roleList_, {.size = {440, shownHeight}, .at = corner, .priority = kScrollPriority}));
    } else {
        ui::add(layer, roleList_.get(), {.at = corner});
    }
    return corner.y;
}

void SceneRoleCreate::addListButtons(Node& layer, float top)
{
    const Rect newRole = addButton(layer, {.skin = {"rolecreate/bg2.png", "rolecreate/bg3.png"},
                                           .caption = text(kNewRole),
                                           .fontSize = 24,
                                           .color = {0, 255, 36},
                                           .at = {0, top},
                                           .anchor = ui::kTopLeft,
                                           .priority = kListButtonPriority,
                                           .onTap = [this] { ClickToCreateRoleLayer(); }})
                             ->box();
    // With fewer than four roles only the button for a new role is there. The signed size avoids
    // comparing an unsigned number with an int.
    if (std::ssize(roles_) < kVisibleRows)
        return;
    // Placed by the box of the button above it: centred below it, with a gap of 20.
    addButton(layer, {.skin = ui::kBtn2,
                      .picture = "rolecreate/cancel.png",
                      .at = {newRole.center().x, newRole.y - 20},
                      .anchor = ui::kTop,
                      .priority = kListButtonPriority,
                      .onTap = [this] { ClickDeletePlayer(); }});
}
