/*
 * Runs the equipment window: a figure with its slots on one side, and on the other a content node
 * that is refilled for the open tab. The chosen slot and the open tab are the shared state; tab
 * clicks and slot choices change them and build the content from them. Answers come back through
 * observers, which take away the wait, start effects and rebuild content only if the tab concerned
 * is still open. The red badges on tabs and slots are worked out again after each successful
 * operation.
 */
#include "dialogs/forge/DialogSceneWeapon.h"

#include "ControlExt/CCHelpLayer.h"
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/DialogWait.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/role/CCFigureLayer.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "logic/trade/VXGamePlayerShop.h"
#include "proto/msg_playerequip.pb.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// The rows' order is the order of the tabs from top to bottom. A row whose guideTab is not open
// yet gets no button.
struct TabRow {
    int tag;
    int guideTab;
    TextId caption;
};

constexpr TabRow kTabs[] = {
    {DialogSceneWeapon::kStrengthenTab, 2002, {2}},
    {DialogSceneWeapon::kStarTab, 2003, {55}},
    {DialogSceneWeapon::kInlayTab, 2004, {552}},
    {DialogSceneWeapon::kSmeltTab, 2008, {561}},
};

constexpr Size kSize{890, 615};
constexpr engine::Color kTabColor{57, 34, 14};
constexpr float kTabMenuWidth = 56;
constexpr float kFirstTabBelowTop = 67.5f;
constexpr float kTabStep = 105;
constexpr Vec2 kBadgeOffset{7, 7};
constexpr int kStrengthenBadge = 90027;
constexpr int kStarBadge = 90028;
constexpr int kInlayBadge = 90029;
// Each slot has a badge id of its own, this number plus the slot: slot 3 uses 90033.
constexpr int kFirstSlotBadge = 90030;
constexpr int kGuideStrengthenTab = 2002;
constexpr int kGuideStarTab = 2003;
constexpr int kHelpFirstText = 99986;
constexpr int kOverDialogZ = 10;

constexpr TextId kInlayDone{68};
constexpr TextId kSocketOpened{66};
constexpr TextId kStrengthenFailed{61};
constexpr TextId kInlayFailed{69};
constexpr TextId kSocketFailed{67};
constexpr TextId kStarFailed{63};
constexpr TextId kStarFellBack{52, TextTable::Game};

constexpr int kSoundSocket = 7;
constexpr int kSoundStrengthened = 4;
constexpr int kSoundStarRose = 5;
constexpr int kSoundStarFailed = 6;
constexpr int kSoundSmelted = 5;
constexpr int kSmeltOperation = 20;

using Piece = VXGamePlayerArticlesEquipData;

// Goes from the slot to the id worn there and from the id to the owned piece. The result is null
// for a negative slot, missing role data or a slot without such a piece, so callers must test it.
const Piece* wornPiece(int slot)
{
    const auto* equip = findRoleData<VXGamePlayerEquip>();
    const auto* owned = findRoleData<GamePlayerArticlesList>();
    if (!equip || !owned || slot < 0)
        return nullptr;
    return owned->findData<Piece>(equip->getEquip(slot));
}

bool isGuideTabOpen(int tab)
{
    return VXGameGuideMgr::getInstance()->isOpenTabId(tab);
}

void playEffect(int sound)
{
    VXGameAudioManager::getInstance()->playEffect(sound);
}

} // namespace

DialogSceneWeapon::DialogSceneWeapon(int level) : DialogSceneComm(level) {}

DialogSceneWeapon::~DialogSceneWeapon()
{
    // The effect sheets loaded by this window are not unloaded one by one, so unused frames are
    // dropped here. Frames go first because a frame keeps its texture in use.
    engine::frameCache().removeUnused();
    engine::textureCache().removeUnused();
}

DialogSceneWeapon* DialogSceneWeapon::create(int level, int tabIndex, int slot)
{
    auto* dialog = engine::make<DialogSceneWeapon>(level);
    return dialog->initSelf(tabIndex, slot) ? dialog : nullptr;
}

DialogSceneWeapon* DialogSceneWeapon::open(int level, int tabIndex, int slot)
{
    return ui::openDialog(create(level, tabIndex, slot));
}

DialogSceneWeapon* DialogSceneWeapon::find()
{
    // Null when no layer has this tag or when the layer found is of another type.
    return dynamic_cast<DialogSceneWeapon*>(GameComm::getSceneLayer(kTag));
}

bool DialogSceneWeapon::initSelf(int tabIndex, int slot)
{
    // The base window has to exist before buildFrame can fill its content.
    if (!DialogSceneComm::initSelf("weapon/ttdz.png", true, kSize))
        return false;
    setTag(kTag);
    setBackKeyEnabled(false);
    registerObservers();
    buildFrame();
    buildTabs();
    // The badges are hung on the tab buttons, so this has to come after buildTabs.
    setNoticeRedOnTab();
    ui::sprite(this, "equip/XQZS10.png", {.visible = false, .tag = kDragSpriteTag, .z = kOverDialogZ});

    // The slot is settled before a tab is activated, because the tab's content is built for it.
    // The first worn piece is the default, and the requested slot can then replace it.
    checkWeaponIsOn();
    selectWeapon(slot);

    // The index counts the tabs shown, not the rows of kTabs: if the star tab is closed, index 1
    // is the inlay tab. An index out of range opens the first tab, and with no tab shown none is
    // activated.
    const int index = tabIndex >= 0 && tabIndex < std::ssize(shownTabs_) ? tabIndex : 0;
    if (!shownTabs_.empty())
        ui::activateTab(*tabMenu_, shownTabs_[index]);

    const Size help = ui::pictureSize(ui::kHelpBtn.normal);
    ui::button(&frame(), {.skin = ui::kHelpBtn,
                          .at = {kSize.width - 70 - help.width / 2, kSize.height - 40},
                          .sound = ui::Sound::None,
                          .onTap = [this](MenuItem& button) { onClickHelp(button); }});
    return true;
}

void DialogSceneWeapon::registerObservers()
{
    auto& registered = registrations();
    registered +=
        roleData<VXGamePlayerEquip>().regObserver_Operate(MakeDelegate(this, &DialogSceneWeapon::onEquipOperate));
    registered += roleData<VXGamePlayerShop>().regObserver(MakeDelegate(this, &DialogSceneWeapon::onShopBought),
                                                           GamePlayerShop::kBought);
    registered += roleData<GamePlayerBag>().appendObserver(MakeDelegate(this, &DialogSceneWeapon::onBagChanged));
    registered +=
        VXGameMakeArticlesMgr::getInstance()->rsgObserve(MakeDelegate(this, &DialogSceneWeapon::onCraftingDone));
}

void DialogSceneWeapon::buildFrame()
{
    auto& layer = content();
    ui::panel(layer, "commFrame/main_bg_4.png",
              {.size = {870, 567}, .at = {layer.width() / 2, 5}, .anchor = ui::kBottom, .z = -1});

    const auto& role = ownRole();
    auto* tabs = ui::menu<CCMenuSimple>(layer, {.size = Size{67, 102}, .at = {-70, layer.height() - 102}});
    // This item only carries the portrait: both states use the same picture and a tap does
    // nothing.
    auto* head = engine::MenuItemImage::create("commBtn/Rtab_n.png", "commBtn/Rtab_n.png", [] {});
    ui::add(tabs, head, {.at = {15, tabs->height()}, .anchor = ui::kTopLeft});
    ui::sprite(head,
               fmt::format("role/role_{}/tx.png",
                           GameComm::getHeadBySexAndPhyle(role.getAttr(attr::kSex), role.getAttr(attr::kPhyle))),
               {.at = ui::kCentered});

    // The window can do without the figure: the right panel then takes a fixed size, and later
    // users of figure() test for null.
    auto* figure = CCFigureLayer::create(level(), true, false);
    if (figure)
        ui::add(layer, figure, {.tag = kFigureTag, .at = {8, 7}, .z = 2});
    const Size panelSize = figure ? figure->size() : Size{427.7f, 553.8f};
    auto* right = ui::panel(layer, "commFrame/main_bg_4.png",
                            {.size = panelSize, .at = {layer.width() - 6, 7}, .anchor = ui::kBottomRight, .z = 2});
    // The tabs build inside this separate node, so clearing it leaves the panel and its background
    // in place.
    tabContent_ = ui::node(right, {.size = panelSize});
    ui::cover(*right, "commFrame/main_bg_5.png", {}, -1);
}

void DialogSceneWeapon::buildTabs()
{
    auto& layer = content();
    tabMenu_ = ui::menu<CCMenuSimple>(
        layer, {.size = Size{kTabMenuWidth, layer.height()}, .tag = kTabMenuTag, .at = {layer.width() - 6, 0}, .z = 3});
    // The first tab sits 67.5 below the top and the second 172.5. The height moves on only after a
    // button is added, so a closed tab leaves no gap.
    float y = tabMenu_->height() - kFirstTabBelowTop;
    for (const auto& tab : kTabs) {
        if (!isGuideTabOpen(tab.guideTab))
            continue;
        auto* button = engine::MenuItemImage::create("commBtn/tab_n.png", "commBtn/tab_s.png",
                                                     [this, tag = tab.tag] { onClickTab(tag); });
        ui::add(tabMenu_, button, {.tag = tab.tag, .at = {kTabMenuWidth / 2, y}, .anchor = ui::kMiddle});
        ui::sideCaption(*button, text(tab.caption), {.size = 26, .color = kTabColor, .box = {21, 53}, .z = 5});
        shownTabs_.push_back(tab.tag);
        y -= kTabStep;
    }
}

// Each badge is either added or removed, so this can be called again after any change. A tab
// without a button is passed over.
void DialogSceneWeapon::setNoticeRedOnTab()
{
    const auto mark = [this](int tab, int badge, bool on) {
        auto* button = tabMenu_->childByTag(tab);
        if (!button)
            return;
        if (on)
            GameComm::addEquipNoticeRed(button, badge, 0, kBadgeOffset);
        else
            GameComm::removeNoticeRed(button, badge);
    };
    mark(kStrengthenTab, kStrengthenBadge, GameComm::canStrongEquip() > 0);
    mark(kStarTab, kStarBadge, GameComm::canUpStarEquip() > 0);
    int embeddable = 0;
    for (int slot = 0; slot < VXGamePlayerEquip::kFirstOrnamentSlot; ++slot)
        embeddable += GameComm::canEmbeddedEquip(slot) ? 1 : 0;
    mark(kInlayTab, kInlayBadge, embeddable > 0);
}

CCFigureLayer* DialogSceneWeapon::figure() const
{
    return content().childByTag<CCFigureLayer>(kFigureTag);
}

const Piece* DialogSceneWeapon::chosenPiece() const
{
    return equipSlot_ == kNoSlot ? nullptr : wornPiece(equipSlot_);
}

// Keeps equipSlot_ on a piece that is really worn. The current choice stays while its slot is
// filled; otherwise the lowest filled slot before the ornaments is taken, or kNoSlot if there is
// none. If slot 2 is emptied while 0 and 1 are worn, slot 0 becomes the choice.
void DialogSceneWeapon::checkWeaponIsOn()
{
    if (equipSlot_ >= 0 && wornPiece(equipSlot_))
        return;
    equipSlot_ = kNoSlot;
    for (int slot = 0; slot < VXGamePlayerEquip::kFirstOrnamentSlot; ++slot) {
        if (wornPiece(slot)) {
            equipSlot_ = slot;
            return;
        }
    }
}

void DialogSceneWeapon::onClickTab(int tab)
{
    // While firstTabClick_ is set, one click stays silent and the exchange clears the flag. This
    // lets the activation during opening pass without a sound.
    if (!std::exchange(firstTabClick_, false))
        ui::play(ui::Sound::Tab);
    // Tapping the open tab again must not rebuild it, as that would throw away its present
    // content.
    if (tab == currentTab_)
        return;
    stopSmeltAnimation();
    // The chosen piece may have been taken off since the last tab was built, so the slot is
    // checked before the new content is made for it.
    checkWeaponIsOn();
    currentTab_ = tab;
    ui::selectTab(*tabMenu_, tab);
    buildTab(tab);
    setNoticeRedOnEquip(tab);
    if (auto* panel = figure())
        panel->clearSelectEffect();
}

void DialogSceneWeapon::buildTab(int tab)
{
    switch (tab) {
    case kStrengthenTab:
        initQianghua();
        break;
    case kStarTab:
        initShengxing();
        break;
    case kInlayTab:
        initXiangqian();
        break;
    case kSmeltTab:
        initRonglian();
        break;
    default:
        break;
    }
}

void DialogSceneWeapon::rebuildOpenTab()
{
    // The smelting tab is left out on purpose of this method, so a purchase or the end of an
    // effect does not rebuild it.
    if (currentTab_ == kStrengthenTab || currentTab_ == kStarTab || currentTab_ == kInlayTab)
        buildTab(currentTab_);
}

// Ornaments and other equipment are remembered in separate slots. The smelting tab rebuilds only
// for an ornament, the other tabs only for equipment; the other kind is just stored for when a tab
// that uses it is opened.
void DialogSceneWeapon::selectWeapon(int slot)
{
    if (slot == equipSlot_ || slot == ornamentSlot_)
        return;
    const bool ornament = slot >= VXGamePlayerEquip::kFirstOrnamentSlot;
    if (currentTab_ == kSmeltTab) {
        if (ornament) {
            ornamentSlot_ = slot;
            buildTab(currentTab_);
        } else {
            equipSlot_ = slot;
        }
        return;
    }
    if (ornament) {
        ornamentSlot_ = slot;
        return;
    }
    equipSlot_ = slot;
    // If the slot just chosen is empty, this moves the choice to the first worn piece before the
    // tab is built.
    checkWeaponIsOn();
    buildTab(currentTab_);
}

// What a slot's badge means depends on the tab: enough materials to strengthen, enough to raise
// the star, or a possible inlay. On any other tab the slots carry none.
void DialogSceneWeapon::setNoticeRedOnEquip(int tab)
{
    auto* panel = figure();
    auto* slots = panel ? panel->equipMenu() : nullptr;
    if (!slots)
        return;
    const int level = ownRole().getAttr(attr::kLevel);
    for (int slot = 0; slot < VXGamePlayerEquip::kFirstOrnamentSlot; ++slot) {
        auto* cell = slots->childByTag(slot);
        if (!cell)
            continue;
        // The old badge goes first, because it may belong to another tab or to a piece no longer
        // worn; an empty slot then stays without one.
        GameComm::removeNoticeRed(cell, kFirstSlotBadge + slot);
        const auto* piece = wornPiece(slot);
        if (!piece)
            continue;
        bool badge = false;
        if (tab == kStrengthenTab && isGuideTabOpen(kGuideStrengthenTab)) {
            const auto* record = piece->levelRecord();
            // A piece can be strengthened only while it is below the role's level: for a role at
            // level 30, a piece at 29 may get the badge and one at 30 may not. A missing record
            // also means no badge.
            badge = piece->getReinforceLevel() < level && record && GameComm::JudgeArticlesIsEoungh(record->items);
        } else if (tab == kStarTab && isGuideTabOpen(kGuideStarTab)) {
            const auto* record = piece->starRecord();
            badge = record && GameComm::JudgeArticlesIsEoungh(record->items);
        } else if (tab == kInlayTab) {
            badge = GameComm::canEmbeddedEquip(slot);
        }
        if (badge)
            GameComm::addEquipNoticeRed(cell, kFirstSlotBadge + slot, 3, {15, 15});
    }
}

void DialogSceneWeapon::ReplaceSpriteTexture(Vec2 point, const VXGameArticlesGem* gem)
{
    // A gem is passed on only during a drag, and only if the inlay panel is the content at that
    // moment.
    if (!gemDragging_)
        return;
    if (auto* panel = tabContent_->childByTag<CCWeaponUpInset>(kInlayPanelTag))
        panel->addDiamond(point, gem);
}

void DialogSceneWeapon::initXiangqian()
{
    // The old panel has to go first, or each rebuild would lay another one over it.
    tabContent_->removeAllChildren();
    const Size size = tabContent_->size();
    auto* panel =
        CCWeaponUpInset::create(tabContent_.get(), {size.width / 2, size.height / 2}, level(), size, this, equipSlot_);
    // ReplaceSpriteTexture finds the panel by this tag.
    if (panel)
        panel->setTag(kInlayPanelTag);
}

void DialogSceneWeapon::addWait()
{
    // Removing an earlier wait keeps at most one under this tag, so the single removal in
    // onEquipOperate is enough.
    removeChildByTag(kWaitTag);
    DialogWait::open(this, kOverDialogZ, kWaitTag);
}

// Answers

bool DialogSceneWeapon::onEquipOperate(const vx::rsp_equip_operate& answer)
{
    // The wait ends for failed answers as well, since keyBackClicked refuses to close the window
    // while it is there.
    removeChildByTag(kWaitTag);
    const int operation = answer.optype();
    // A failure shows at most a tip and leaves the content and the badges as they are.
    if (!answer.result()) {
        switch (operation) {
        case VXGamePlayerEquip::kStrengthen:
            ui::tip(kStrengthenFailed);
            break;
        case VXGamePlayerEquip::kOpenHole:
            ui::tip(kInlayFailed);
            break;
        case VXGamePlayerEquip::kInlay:
            ui::tip(kSocketFailed);
            break;
        case VXGamePlayerEquip::kUpStar:
        case VXGamePlayerEquip::kUpStarWithItem:
            ui::tip(kStarFailed);
            break;
        default:
            break;
        }
        return true;
    }
    switch (operation) {
    case VXGamePlayerEquip::kStrengthen:
        // The tab is not rebuilt here: runEffect does that when its animation has ended.
        runEffect(operation);
        break;
    case VXGamePlayerEquip::kOpenHole:
        ui::tip(kInlayDone);
        // The answer may come after the player has moved to another tab, whose content must not be
        // replaced.
        if (currentTab_ == kInlayTab)
            initXiangqian();
        break;
    case VXGamePlayerEquip::kInlay:
        playEffect(kSoundSocket);
        ui::tip(kSocketOpened);
        if (currentTab_ == kInlayTab)
            initXiangqian();
        break;
    case VXGamePlayerEquip::kUpStar:
    case VXGamePlayerEquip::kUpStarWithItem: {
        // Stored before the effect starts, because runSuccWord reads it later to choose the word
        // and the sound.
        starRose_ = answer.upstar();
        runEffect(operation);
        const auto* bag = findRoleData<VXGamePlayerBag>();
        const int owned = bag ? bag->getArticleCountById(kLuckyStoneId) : 0;
        // The stones chosen for the next try cannot exceed those still owned: 5 chosen with 3 left
        // becomes 3, and without a bag 0.
        luckyCount_ = std::max(0, std::min(luckyCount_, owned));
        break;
    }
    case VXGamePlayerEquip::kRemoveGem:
        if (currentTab_ == kInlayTab)
            initXiangqian();
        break;
    default:
        break;
    }
    setNoticeRedOnTab();
    setNoticeRedOnEquip(currentTab_);
    return true;
}

bool DialogSceneWeapon::onShopBought(const GamePlayerShop& /*shop*/)
{
    // The purchase may have supplied materials that the open tab counts.
    rebuildOpenTab();
    return true;
}

bool DialogSceneWeapon::onCraftingDone(const VXGameMakeArticlesMgr& /*manager*/)
{
    if (currentTab_ == kSmeltTab)
        runRongLianSuccessEffect();
    else if (currentTab_ == kInlayTab)
        initXiangqian();
    return true;
}

// Effects

void DialogSceneWeapon::runEffect(int operation)
{
    // An operation whose own tab is still open gets the animation and the word. If the player has
    // moved on, only the word appears, and any other operation shows nothing.
    const bool strengthening = operation == VXGamePlayerEquip::kStrengthen && currentTab_ == kStrengthenTab;
    const bool starring =
        (operation == VXGamePlayerEquip::kUpStar || operation == VXGamePlayerEquip::kUpStarWithItem) &&
        currentTab_ == kStarTab;
    const bool known = operation == VXGamePlayerEquip::kStrengthen || operation == VXGamePlayerEquip::kUpStar ||
                       operation == VXGamePlayerEquip::kUpStarWithItem;
    if (!known)
        return;
    if (!strengthening && !starring) {
        runSuccWord(operation);
        return;
    }
    constexpr char kSheet[] = "weapon/dz_effect.plist";
    auto& cache = engine::frameCache();
    cache.loadSheet(kSheet);
    const auto frames = cache.numbered([](int n) { return fmt::format("dz_effect_{}.png", n); }, 0, 8);
    // A second answer during the animation replaces the sprite instead of stacking another on it.
    tabContent_->removeChildByTag(kEffectTag);
    auto* effect = ui::add(tabContent_, engine::make<engine::Sprite>(),
                           {.tag = kEffectTag, .at = {tabContent_->width() / 2 + 5, 478}, .z = kOverDialogZ});
    // The tab is remembered so that the end of the animation rebuilds it only if it is still the
    // open one.
    const int tab = currentTab_;
    // Both parts start together. The nine frames take 0.9 seconds, after which the sprite is
    // removed and the tab rebuilt; the word already appears at 0.2 seconds, while the frames are
    // running.
    effect->runAction(act::spawn({
        act::sequence({act::animate(frames, 0.1f), act::call([this, tab] {
                           tabContent_->removeChildByTag(kEffectTag);
                           if (tab == currentTab_)
                               rebuildOpenTab();
                       })}),
        act::sequence({act::delay(0.2f), act::call([this, operation] { runSuccWord(operation); })}),
    }));
}

void DialogSceneWeapon::runSuccWord(int operation)
{
    std::string_view word;
    int sound = 0;
    switch (operation) {
    case VXGamePlayerEquip::kStrengthen:
        word = "weapon/tip_qh.png";
        sound = kSoundStrengthened;
        break;
    case VXGamePlayerEquip::kUpStar:
    case VXGamePlayerEquip::kUpStarWithItem:
        // An accepted star operation can still have failed to raise the star, so starRose_ chooses
        // between two words and two sounds. Only the variant with an item adds a tip in that case.
        word = starRose_ ? "weapon/tip_sx.png" : "weapon/tip_sx1.png";
        sound = starRose_ ? kSoundStarRose : kSoundStarFailed;
        if (!starRose_ && operation == VXGamePlayerEquip::kUpStarWithItem)
            ui::tip(kStarFellBack);
        break;
    case kSmeltOperation:
        word = "weapon/tip_rl.png";
        sound = kSoundSmelted;
        break;
    default:
        return;
    }
    // The flag counts for one answer only, so it is cleared as soon as the word and the sound are
    // chosen.
    starRose_ = false;
    playEffect(sound);
    // A word still fading from the last operation is taken away, so two never overlap.
    removeChildByTag(kSuccessWordTag);
    const Size window = engine::director().designSize();
    auto* plate = ui::sprite(this, "commFrame/tipbg.png",
                             {.tag = kSuccessWordTag, .at = {window.width / 2, window.height / 2}, .z = kOverDialogZ});
    auto* picture = ui::sprite(plate, word, {.at = ui::kCentered});
    plate->setOpacity(0);
    picture->setOpacity(0);
    // The plate and its picture run the same fade side by side, 0.5 seconds in and 1 second out.
    // Only the plate removes itself, and the picture goes with it as its child.
    plate->runAction(act::sequence({act::fadeIn(0.5f), act::fadeOut(1), act::removeSelf()}));
    picture->runAction(act::sequence({act::fadeIn(0.5f), act::fadeOut(1)}));
}

// Puts an endless animation of eight frames, 0.8 seconds a round, near the middle of the given
// node. The sprite is the node's child, so it lasts as long as the node keeps it.
void DialogSceneWeapon::runWeaponBgEffect(Node& node)
{
    constexpr char kSheet[] = "weapon/w_bg_effect.plist";
    auto& cache = engine::frameCache();
    cache.loadSheet(kSheet);
    const auto frames = cache.numbered([](int n) { return fmt::format("qheff{}.png", n); }, 0, 7);
    auto* effect = ui::add(&node, engine::make<engine::Sprite>(), {.at = {node.width() / 2 + 10, node.height() / 2}});
    effect->runAction(act::repeatForever(act::animate(frames, 0.1f)));
}

// The help, the guide and the back key

void DialogSceneWeapon::onClickHelp(Node& button)
{
    ui::play(ui::Sound::Click);
    if (currentTab_ < 0)
        return;
    auto* help = CCHelpLayer::create(level() + 1, currentTab_ - kHelpFirstText, static_cast<int>(TextTable::Help));
    if (!help)
        return;
    // The help's upper right corner is laid on the button's. With that corner at 800, 560 and a
    // help of 300 by 400, the help is placed at 500, 160.
    const Vec2 corner = toLocal(button.toWorld({button.width(), button.height()}));
    ui::add(this, help, {.at = {corner.x - help->width(), corner.y - help->height()}, .z = 2});
}

void DialogSceneWeapon::setGuideClickPosition()
{
    auto* guide = GameComm::getGuideLayer();
    const int id = guide ? guide->getCurGuideId() : 0;
    GameComm::toDoNextGuide(true);
    auto* next = GameComm::getGuideLayer();
    if (!next)
        return;
    // A target that does not exist is skipped, so the guide gets no point for it.
    const auto point = [&](Node* target) {
        if (target)
            next->appendClickPoint(target->toWorld({0, 0}), target->size());
    };
    switch (id) {
    case 10:
        // The points are appended in the order of the clicks: four on the strengthen button, then
        // one on the exit.
        for (int times = 0; times < 4; ++times)
            point(strengthenButton_);
        point(getExitButton());
        break;
    case 17:
        // If this tab is not open yet it has no button, and the guide is given no position. The
        // next two steps work the same way.
        if (auto* tab = tabMenu_->childByTag(kStarTab))
            next->onReceiveClickPosition(tab->toWorld({0, 0}), tab->size(), true);
        break;
    case 18:
        if (auto* tab = tabMenu_->childByTag(kSmeltTab))
            next->onReceiveClickPosition(tab->toWorld({0, 0}), tab->size(), true);
        break;
    case 19:
        if (auto* tab = tabMenu_->childByTag(kInlayTab))
            next->onReceiveClickPosition(tab->toWorld({0, 0}), tab->size(), true);
        break;
    default:
        break;
    }
}

// While a wait is up the back key does nothing, so the window is still there to receive the
// answer.
void DialogSceneWeapon::keyBackClicked()
{
    // The wait of an operation hangs on this window, not on the main layer.
    if (GameComm::isExistWaitDialog() || childByTag(kWaitTag))
        return;
    ui::play(ui::Sound::Close);
    close();
}
