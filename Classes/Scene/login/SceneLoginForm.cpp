// The form for the game's own account, in its seven variants.

#include "Scene/SceneLogin.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Input.h"
#include "Scene/AppServices.h"
#include "Scene/Edition.h"
#include "Scene/login/ItemChoseAccount.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGameUser.h"

using engine::EditBox;
using engine::MenuItem;
using engine::Vec2;

namespace {

constexpr int kMaxCharacters = 20;
constexpr int kMenuZ = 1;

} // namespace

// May be called again at any time: the old form and its menu go first. This relies on both
// builders, createEditionForm and createLogin, putting their nodes under these two tags.
void SceneLogin::createForm()
{
    removeChildByTag(kFormTag);
    removeChildByTag(kLoginMenuTag);
    (this->*edition_.login.createForm)();
}

void SceneLogin::createDUVI()
{
    createEditionForm({"login/go.png"}, 0.2f);
}

void SceneLogin::createWOFA()
{
    createEditionForm({"login/go.png"}, 0.19f);
}

void SceneLogin::createNUBE()
{
    createEditionForm({"login/go3.png"}, 0.2f);
}

void SceneLogin::createFIRK()
{
    createEditionForm({"login/go4_n.png", "login/go4_s.png"}, 0.2f, 15);
}

void SceneLogin::createGUPA()
{
    createEditionForm({"login/go5_n.png", "login/go5_s.png"}, 0.2f);
}

void SceneLogin::createJEMB()
{
    createEditionForm({"login/go6_n.png", "login/go6_s.png"}, 0.2f);
}

// Builds from the bottom up: the button comes first, and the rows are measured from its top edge.
// The button's height is a share of the scene's less a fixed drop, so with a height of 640, a
// share of 0.2 and a drop of 15 it sits at 113.
void SceneLogin::createEditionForm(ui::Skin button, float heightShare, float drop)
{
    VXGameAudioManager::getInstance()->preLoadLoginEffect();
    auto* menu = ui::menu(this, {.tag = kLoginMenuTag, .z = kMenuZ});
    const float buttonTop =
        addButton(*menu, {.skin = button, .tag = kLoginTag, .at = {width() / 2, height() * heightShare - drop}})
            ->box()
            .top();

    auto* form = ui::node(this, {.size = size(), .tag = kFormTag});
    // The rise is scaled to the design, while the box keeps its size. With a button top of 150 and
    // a scale of 1, the account row is at 270 and the password row at 205, which leaves 5 between
    // boxes 60 high. The caption ends where the box begins.
    const auto addRow = [&](int tag, std::string_view caption, float rise) {
        const Vec2 at{width() / 2 + 14, buttonTop + AppServices::get()->getDesignScaleY() * rise};
        EditBox* box = addBox(*form, tag, "login/input2.png", {297, 60}, {254, 227, 0}, at);
        ui::sprite(form, caption, {.at = {box->box().x, at.y}, .anchor = ui::kRight});
        return box;
    };
    const EditBox* accountBox = addRow(kAccountBoxTag, "login/zh.png", 120);
    addRow(kPasswordBoxTag, "login/mm.png", 55);
    // Has to wait until both rows exist, because fillBoxes looks the boxes up by their tags.
    showZhAndMM();
    addChooserArrow(*accountBox, {"login/arrow_down_n.png", "login/arrow_down_s.png"}, {-5, 0});
}

void SceneLogin::createLogin()
{
    constexpr engine::Size kBoxSize{366, 60};
    constexpr engine::Color kTextColor{240, 240, 15};
    constexpr ui::Skin kButton{"login/go_n.png", "login/go_s.png"};

    VXGameAudioManager::getInstance()->preLoadLoginEffect();
    // The children are placed relative to this node, hence the negative positions. Here the form
    // comes first and the button is lined up with it, the reverse of createEditionForm.
    auto* form = ui::node(this, {.tag = kFormTag, .at = {width() / 2 - 55, 145}});
    ui::sprite(form, "login/bg2.png", {.at = {-216, 2}, .scale = 1.2f});
    const EditBox* accountBox = addBox(*form, kAccountBoxTag, "login/input.png", kBoxSize, kTextColor, {56.4f, 26.4f});
    addBox(*form, kPasswordBoxTag, "login/input.png", kBoxSize, kTextColor, {accountBox->x(), -30});
    showZhAndMM();

    auto* menu = ui::menu(this, {.tag = kLoginMenuTag, .z = kMenuZ});
    // The box's own coordinates are relative to the form, but the menu hangs on the scene, so the
    // edge is taken from the world box. Half the button's width is added because the button is
    // placed by its middle.
    const float buttonX = accountBox->worldBox().right() + ui::pictureSize(kButton.normal).width / 2 + 7;
    addButton(*menu, {.skin = kButton, .tag = kLoginTag, .at = {buttonX, form->y()}, .scale = 1.2f});
    addChooserArrow(*accountBox, {"login/arrow_down1_n.png", "login/arrow_down1_s.png"}, {-40, 2});
}

EditBox* SceneLogin::addBox(Node& form, int tag, std::string_view picture, engine::Size size, engine::Color color,
                            Vec2 at)
{
    // The tag does three jobs: it makes the password box hide its text, lets fillBoxes find the
    // box and tells editBoxReturn which value was typed. The handler captures nothing, which works
    // only as long as editBoxReturn is static.
    return ui::editBox(form, {.background = picture,
                              .size = size,
                              .fontSize = 26,
                              .color = color,
                              .maxLength = kMaxCharacters,
                              .password = tag == kPasswordBoxTag,
                              .tag = tag,
                              .at = at,
                              .onCommit = [](EditBox& box) { editBoxReturn(box); }});
}

// `shift` leads from the middle of the box's right edge to that of the arrow's.
void SceneLogin::addChooserArrow(const EditBox& accountBox, ui::Skin skin, Vec2 shift)
{
    // With one account or none there is nothing to choose from, so no arrow is made.
    if (ownAccount().getAccountCount() <= 1)
        return;
    // The menu is just as large as the arrow and shares the box's parent, so the box's coordinates
    // can be used as they are. A shift of {-40, 2} puts the arrow's right edge 40 inside the box
    // and 2 above its middle.
    auto* menu = ui::menu(accountBox.parent(), {.size = ui::pictureSize(skin.normal),
                                                .at = Vec2{accountBox.box().right(), accountBox.y()} + shift,
                                                .anchor = ui::kRight});
    ui::button(menu, {.skin = skin, .at = ui::kCentered, .sound = ui::Sound::Click, .onTap = [this](MenuItem& arrow) {
                          ClickChoseAccount(arrow);
                      }});
}

void SceneLogin::showZhAndMM()
{
    if (ownAccount().isValid())
        fillBoxes(ownAccount().getUserName(), ownAccount().getPassword());
}

// The form must already be in the scene with both boxes in it, since the results of the lookups
// are used unchecked.
void SceneLogin::fillBoxes(const std::string& userName, const std::string& password)
{
    const Node& form = *childByTag(kFormTag);
    form.childByTag<EditBox>(kAccountBoxTag)->setText(userName);
    form.childByTag<EditBox>(kPasswordBoxTag)->setText(password);
}

// Any box but the account box counts as the password box, so a third box would need a case of its
// own. The text goes straight into the account object.
void SceneLogin::editBoxReturn(const EditBox& box)
{
    if (box.tag() == kAccountBoxTag)
        ownAccount().setUserName(box.text());
    else
        ownAccount().setPassword(box.text());
}

void SceneLogin::ClickChoseAccount(const MenuItem& sender)
{
    auto* chooser = ItemChoseAccount::create(MakeDelegate(this, &SceneLogin::onChoseAccount));
    // The arrow sits in a menu inside the form and the chooser is added to the scene, so world
    // coordinates are used. For an arrow ending at x = 500 with its bottom at 300, a chooser of
    // 260 x 180 goes to {240, 120} before the shift.
    const engine::Rect arrow = sender.worldBox();
    const Vec2 shift = appId_ == ItemChoseAccount::kWideAppId ? Vec2{-2, -1} : Vec2{2, 10};
    ui::add(this, chooser,
            {.at = Vec2{arrow.right() - chooser->width(), arrow.y - chooser->height()} + shift, .z = kMenuZ});
}

bool SceneLogin::onChoseAccount(const MenuItem& item)
{
    GameUser& user = ownAccount();
    // The item's tag is the index of the account. If there is no account at that index, the boxes
    // and the current user stay as they were.
    const GameAccount* account = user.getAccountByIndex(item.tag());
    if (!account)
        return false;
    // Filling the boxes only changes what is seen. The user object is updated separately below,
    // including the last server, the same field that onClickServerEnter sets.
    fillBoxes(account->getUserName(), account->getPassword());
    user.setUserId(account->getUserId());
    user.setUserName(account->getUserName());
    user.setPassword(account->getPassword());
    user.setLastSerId(account->getLastSerId());
    return true;
}
