/*
 * Shows the VIP levels as a column of buttons and, for the chosen one, its goods, its privileges
 * and a button to take the award. selected_ is the shared state: onClickVipItem() sets it and then
 * refills the level panel and the take button from it. init() builds the header before the
 * content, whose height depends on it. When the VIP manager reports a change, onUpdateMyVip()
 * rebuilds the header's info, the button state and the level column, keeping the chosen level.
 */
#include "dialogs/vip/DialogVip.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCVipInfoNode.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrame.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"

#include <fmt/format.h>

using engine::Color;
using engine::Size;
using engine::Vec2;

namespace {

constexpr Size kSize{890, 615};
constexpr float kLightPause = 2;
constexpr Color kPrivilegeColor{213, 213, 0};
constexpr Size kNamePlate{118, 29};
constexpr float kPrivilegeHeight = 240;
constexpr int kGoodsPerRow = 3;
constexpr float kSecondRowY = 29;

} // namespace

DialogVip::~DialogVip() = default;

DialogVip* DialogVip::create(int level)
{
    auto* dialog = engine::make<DialogVip>(level);
    return dialog->init() ? dialog : nullptr;
}

DialogVip* DialogVip::open(int level)
{
    return ui::openDialog(create(level));
}

engine::Sprite* DialogVip::createLightEffect(float pause)
{
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i) {
        // A picture that cannot be loaded is skipped, so the animation runs with the frames that
        // are left.
        if (auto* frame =
                engine::SpriteFrame::create(fmt::format("vip/vip_guang_{}.png", i), engine::Rect{0, 0, 200, 100}))
            frames.push_back(frame);
    }
    auto* light = ui::sprite(nullptr, "vip/vip_guang_0.png", {.rect = engine::Rect{0, 0, 200, 100}});
    // Without any frame there is nothing to animate; the plain sprite is returned, so callers can
    // add the result either way.
    if (frames.empty())
        return light;
    // One round plays the frames, fades out, stays dark for the pause and returns at once through
    // a fade of zero length. Without that last step the second round would play invisibly.
    light->runAction(engine::act::repeatForever(
        engine::act::sequence({engine::act::animate(frames, 0.2f), engine::act::fadeOut(0.1f),
                               engine::act::delay(pause), engine::act::fadeIn(0)})));
    return light;
}

bool DialogVip::init()
{
    if (!DialogSceneComm::initSelf("vip/VipTitle.png", true, kSize))
        return false;
    manager_ = VXGamePlayerVipMgr::getInstance();
    registrations() += manager_->regObserver(MakeDelegate(this, [this] { return onUpdateMyVip(); }));
    // A server may name a level beyond the buttons; its nearest button is chosen.
    selected_ = std::clamp(currentLevel(), 1, kLevels);

    const Size header = ui::pictureSize("vip/VipBg.png");
    panel_ =
        ui::panel(frame(), "commFrame/main_bg_2.png",
                  {.size = {header.width + 8, kSize.height - 10}, .insets = {20, 20, 20, 20}, .at = ui::kCentered});
    buildHeader();
    buildContent();
    return true;
}

int DialogVip::currentLevel() const
{
    // Zero without a manager, which init() then clamps to level 1.
    return manager_ ? manager_->getCurVipLv() : 0;
}

bool DialogVip::canTake(int vipLevel) const
{
    // An award can be taken when the player's data is there, the level is reached and the award
    // was not taken before. At VIP 3, level 2 is takeable until it is taken, and level 4 is not.
    // The take button, its handler and the red dots all ask here, so they agree.
    const auto* mine = manager_ ? manager_->getMyVip() : nullptr;
    return mine && mine->getCurVipLv() >= vipLevel && !mine->isHadTakeAward(vipLevel);
}

void DialogVip::buildHeader()
{
    header_ = ui::sprite(panel_, "vip/VipBg.png",
                         {.tag = kHeaderTag, .at = {panel_->width() / 2, panel_->height() - 2}, .anchor = ui::kTop});
    const Size mark = ui::pictureSize("vip/VIP.png");
    auto* vip =
        ui::sprite(header_, "vip/VIP.png", {.at = {mark.width / 2, header_->height() / 2}, .anchor = ui::kMiddle});
    ui::add(vip, createLightEffect(kLightPause),
            {.at = {mark.width / 2 - 15, mark.height * 0.75f}, .anchor = ui::kMiddle});
    ui::sprite(vip, "vip/guang.png", {.at = {10, mark.height}, .anchor = ui::kMiddle});
    setExpValue();
}

void DialogVip::setExpValue()
{
    // The info node is replaced as a whole; its tag finds the previous one, and on the first call
    // there is none.
    if (auto* old = header_->childByTag(kInfoTag))
        old->removeFromParent();
    ui::add(header_, CCVipInfoNode::create(), {.tag = kInfoTag, .at = ui::kCentered, .anchor = ui::kMiddle});
}

void DialogVip::buildContent()
{
    // The content takes the height the header leaves, so header_ must already exist.
    const Size size{panel_->width() - 4, panel_->height() - 4 - header_->height()};
    content_ = ui::panel(panel_, "commFrame/main_bg_3.png",
                         {.size = size,
                          .insets = {29, 130, 29, 130},
                          .tag = kContentTag,
                          .at = {panel_->width() / 2, header_->y() - header_->height()},
                          .anchor = ui::kTop});
    ui::cornerFlowers(*content_);

    const Size column{size.width * 0.143f, size.height};
    column_ = ui::panel(content_, "commFrame/bg_act.png",
                        {.size = column, .insets = {10, 10, 10, 10}, .tag = kColumnTag, .anchor = ui::kBottomLeft});
    // Height of the line that parts the level panel above from the take button below; the button
    // is centred in the strip under it.
    firstLineY_ = column.height * 0.1746f;
    auto* first = ui::sprite(
        content_, "roleinfo/tuline.png",
        {.stretch = {size.width - column.width - 2, 0}, .at = {column.width, firstLineY_}, .anchor = ui::kLeft});
    ui::sprite(content_, "roleinfo/tuline.png",
               {.stretch = {size.width - 4, 0}, .at = {2, column.height - 1}, .anchor = ui::kLeft});
    // A horizontal line turned upright: it is stretched to the column's height first and then
    // rotated by 90 degrees about its middle.
    ui::sprite(content_, "roleinfo/tuline.png",
               {.stretch = {column.height, 0},
                .rotation = 90,
                .at = {column.width, column.height / 2},
                .anchor = ui::kMiddle});
    // The first line is anchored at its left end, so its x plus half its length is the middle,
    // where the light stands.
    ui::sprite(content_, "commFrame/light1.png",
               {.at = {first->x() + (size.width - column.width - 2) / 2, firstLineY_}, .anchor = ui::kBottom});

    // Comes before takeButton_ is made, which is why setTakeStatus() checks that pointer.
    setVipMenuBtns();

    auto* menu = ui::menu(content_, {.size = size});
    takeButton_ = ui::button(menu, {.skin = ui::kBtn2.withDisabled("commBtn/btn2_u.png"),
                                    .picture = "vip/take.png",
                                    .enabled = canTake(selected_),
                                    .at = {size.width / 2, firstLineY_ / 2},
                                    .anchor = ui::kMiddle,
                                    .sound = ui::Sound::Click,
                                    .onTap = [this] { onTakeWeal(); }});
}

engine::Menu* DialogVip::levelMenu() const
{
    // Null before the column is built, or when the tagged child is not a menu.
    return column_ ? dynamic_cast<engine::Menu*>(column_->childByTag(kLevelMenuTag)) : nullptr;
}

void DialogVip::setVipMenuBtns()
{
    // The column is rebuilt from scratch so that the red dots match the awards still open.
    if (auto* old = column_->childByTag(kLevelMenuTag))
        old->removeFromParent();
    const float contentHeight = content_->height();
    auto* menu = ui::menu<CCMenuSimple>(
        column_, {.size = Size{column_->width(), contentHeight}, .tag = kLevelMenuTag, .priority = touchPriority()});
    // Four units stay free on either side, matching the x of 4 below.
    const float buttonWidth = column_->width() - 8;
    for (int vipLevel = 1; vipLevel <= kLevels; ++vipLevel) {
        auto* normal = ui::sprite(nullptr, "commBtn/btn3_u.png", {.stretch = {buttonWidth, 0}});
        auto* selected = ui::sprite(nullptr, "commBtn/btn3_s.png", {.stretch = {buttonWidth, 0}});
        auto* item = engine::MenuItemSprite::create(normal, selected, [this, vipLevel] { onClickVipItem(vipLevel); });
        // The tag is the level itself, which lets the menu find the button of selected_. Each
        // button stands at the bottom of an equal share of the height: level 1 is one share below
        // the top, and the last level ends at 0.
        ui::add(menu, item,
                {.tag = vipLevel,
                 .at = {4, menu->height() - vipLevel * contentHeight / kLevels},
                 .anchor = ui::kBottomLeft});
        ui::sprite(item, fmt::format("vip/VIP{:02d}.png", vipLevel), {.at = ui::kCentered, .anchor = ui::kMiddle});
        if (canTake(vipLevel)) {
            const Size dot = ui::pictureSize("comm/notice_red1.png");
            // Set in by half its size, so the dot lies within the button's upper right corner.
            ui::sprite(item, "comm/notice_red1.png",
                       {.at = {item->width() - dot.width / 2, item->height() - dot.height / 2}, .anchor = ui::kMiddle});
        }
    }
    // Restores the choice after a rebuild, since the new buttons know nothing of the old
    // selection.
    ui::activateTab(*menu, selected_);
}

void DialogVip::onClickVipItem(int vipLevel)
{
    ui::play(ui::Sound::Tab);
    // Set before the three calls at the end, as each of them reads selected_ instead of taking a
    // level.
    selected_ = vipLevel;
    const Size content = content_->size();
    if (!levelPanel_) {
        // The panel is made on the first choice and centred in the space right of the column. For
        // content 800 wide the column takes 114.4 and the panel 672.8, so x is 400 + 57.2 - 336.4
        // = 120.8, with 6.4 free on both sides. Its bottom lies at about 20% of the height, above
        // the first line at 17.46%.
        const Size size{content.width * 0.841f, content.height * 0.777f};
        levelPanel_ = ui::node(content_, {.size = size,
                                          .at = {content.width / 2 + column_->width() / 2 - size.width / 2,
                                                 content.height * 0.9777f - size.height}});
    } else {
        // Later choices keep the panel and only empty it; the calls below add both boxes again.
        levelPanel_->removeAllChildren();
    }
    setWealItems();
    setVipPrivilege();
    setTakeStatus();
}

namespace {

// A box of the level panel with its title plate and the line beneath.
engine::Node* titledBox(engine::Node& parent, float width, std::string_view title, float lineWidth, bool right)
{
    const float height = parent.height();
    auto* box = ui::panel(parent, "commFrame/bg_black_s.png",
                          {.size = {width, height},
                           .insets = {25, 25, 10, 10},
                           .at = {right ? parent.width() : 0, 0},
                           .anchor = right ? ui::kBottomRight : ui::kBottomLeft});
    const Size plate = ui::pictureSize("commFrame/titlebg.png");
    // Centre of the title plate, leaving one plate height plus 5 above it. In a box 400 high with
    // a plate of 30 it is 400 - 50 = 350, and the line beneath lands at 350 - 15 - 5 = 330.
    const float plateY = height - (1.5f * plate.height + 5);
    auto* plateSprite = ui::sprite(box, "commFrame/titlebg.png", {.at = {width / 2, plateY}, .anchor = ui::kMiddle});
    ui::sprite(plateSprite, title, {.at = ui::kCentered, .anchor = ui::kMiddle});
    ui::sprite(box, "roleinfo/line2.png",
               {.stretch = {lineWidth, 0}, .at = {width / 2, plateY - plate.height / 2 - 5}, .anchor = ui::kMiddle});
    return box;
}

} // namespace

void DialogVip::setWealItems()
{
    // This box takes 53.6% of the panel from the left and the privileges take 45.8% from the
    // right, so a narrow gap remains between them.
    const float width = levelPanel_->width() * 0.536f;
    auto* box = titledBox(*levelPanel_, width, "vip/VIPflnew.png", width * 2 / 3, false);
    const Size menuSize{width, box->height() * 0.7f};
    auto* menu = ui::menu(box, {.size = menuSize, .at = {0, box->height() * 0.07f}, .priority = touchPriority()});

    const auto* row = manager_->getVipItem(selected_);
    // A level without a row in the table gives an empty list, and the box shows just its title.
    const auto goods = row ? fixedBoxItems(row->getBoxId()) : std::vector<articleItem>{};
    const float cell = ui::pictureSize("roleinfo/equipcell.png").width;
    // The width left by three cells is split into six, one part on each side of a cell. With a
    // width of 360 and cells of 100 the gap is 10, and the columns start at 10, 130 and 250.
    const float gap = (menuSize.width - kGoodsPerRow * cell) / 6;
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const int articleId = goods[i].id;
        // The article picture is made twice because the normal and the selected state each need a
        // node of their own. The handler copies the id, as the goods list ends with this method.
        auto* item = engine::MenuItemSprite::create(
            CCArticleWithCount::create(articleId, goods[i].count, kArticleCell, kCountDigits),
            CCArticleWithCount::create(articleId, goods[i].count, kArticleCell, kCountDigits),
            [this, articleId] { onShowInfo(articleId); });
        // Goods 0 to 2 form the top row and later ones the lower row, where counting starts again:
        // index 4 stands in column 1.
        const bool firstRow = i < kGoodsPerRow;
        const auto column = static_cast<float>(firstRow ? i : i - kGoodsPerRow);
        const float x = gap + column * (2 * gap + cell);
        if (firstRow)
            ui::add(menu, item, {.tag = articleId, .at = {x, menuSize.height}, .anchor = ui::kTopLeft});
        else
            ui::add(menu, item, {.tag = articleId, .at = {x, kSecondRowY}, .anchor = ui::kBottomLeft});
        // Lower edge of the item, from which the name plate hangs. Top-row items are anchored by
        // their top, so their height is taken off; the others stand on their bottom edge already.
        const float bottom = firstRow ? menuSize.height - item->height() : kSecondRowY;
        auto* plate = ui::panel(
            menu, "commFrame/name_bg.png",
            {.size = kNamePlate, .insets = {25, 0, 10, 27}, .at = {x + item->width() / 2, bottom}, .anchor = ui::kTop});
        const auto* article = findTemplate(articleId);
        // An id without a template gets an empty name plate.
        ui::label(plate, article ? article->getName() : std::string{},
                  {.size = 18, .at = ui::kCentered, .anchor = ui::kMiddle});
    }
}

void DialogVip::setVipPrivilege()
{
    const float width = levelPanel_->width() * 0.458f;
    auto* box = titledBox(*levelPanel_, width, "vip/Viptqnew.png", 200, true);
    const auto* row = manager_->getVipItem(selected_);
    const float textWidth = std::floor(width - 40);
    auto* description = ui::richText(nullptr, row ? row->getDesc() : std::string{},
                                     {.size = 20, .color = kPrivilegeColor, .box = {textWidth, 0}, .spacing = 20});
    const float textHeight = description->height();
    // The holder is never lower than the visible window, so that a short text starts at the top
    // instead of the bottom. A text 100 high gets a holder of 240 and stands at 240 - 100 - 8 =
    // 132.
    auto* holder = ui::node(nullptr, {.size = Size{textWidth, std::max(textHeight, kPrivilegeHeight)}});
    ui::add(holder, description, {.at = {15, holder->height() - textHeight - 8}});
    ui::scroll(box, holder, {.size = {textWidth, kPrivilegeHeight}, .at = {20, 20}, .priority = touchPriority()});
}

void DialogVip::setTakeStatus()
{
    if (takeButton_)
        takeButton_->setEnabled(canTake(selected_));
}

void DialogVip::onTakeWeal()
{
    // Asked again at the tap, because the button shows the state of its last refresh and the
    // manager's data may have changed since.
    if (!canTake(selected_))
        return;
    // Nothing is marked as taken here; the display follows when the manager notifies
    // onUpdateMyVip().
    manager_->takeWeals(selected_);
}

void DialogVip::onShowInfo(int articleId)
{
    ui::play(ui::Sound::Click);
    CCArticlesInfoLayer::openCentered(
        CCArticlesInfoLayer::createArticleInfo(level() + 1, articleId, CCArticlesInfoLayer::kCatalogue, true, true));
}

bool DialogVip::onUpdateMyVip()
{
    // selected_ is left alone, so a player who rises a level stays on the page being read.
    // Rebuilding the column comes last and chooses that same level again.
    setExpValue();
    setTakeStatus();
    setVipMenuBtns();
    return true;
}
