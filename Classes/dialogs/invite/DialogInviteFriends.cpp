/*
 * Shows the player's invitation and what it has earned. `initItem` draws only the frame and an
 * empty box, then sends the request. The answer is stored in `invitation_`, from which the left
 * half with the link's QR code and the right half with the figures and buttons are built. The
 * buttons read the same stored answer later, either to share the link or to open the rules. The
 * rules are a second dialog, which lays out its blocks of text first and then decides whether they
 * need a scroll bar.
 */
#include "dialogs/invite/DialogInviteFriends.h"

#include "ControlExt/CCQrenc.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/CCRollerControl.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "app/bridges/JavaBridges.h"
#include "device/Settings.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/ScrollView.h"
#include "engine/TextureCache.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameVersion.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "proto/msg_spread.pb.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr TextId kRulesCaption{1184};
constexpr TextId kShareCaption{1185};
constexpr TextId kHelpHeading{1183};
constexpr TextId kRulesHeading{1191};
constexpr TextId kHelp{37, TextTable::Help};

// Both limits are compared with a plain "greater than", so the key goes along from version 2001
// and the share dialog is used from 2002.
constexpr int kKeyFromVersion = 2000;
constexpr int kShareDialogFromVersion = 2001;
constexpr std::size_t kKeyLength = 128;
constexpr engine::Color kCaption{64, 28, 0};
constexpr engine::Color kHeading{93, 61, 9};
constexpr float kBlockWidth = 390;

} // namespace

// Left-aligned and filled up with spaces to 16 characters: 1234 becomes "12.34" and eleven spaces.
// The conversion to double comes before the division, which would otherwise drop the decimals.
std::string inviteMoneyText(int hundredths)
{
    return formatText("%-16.2f", static_cast<double>(hundredths) / 100);
}

DialogInviteFriends::DialogInviteFriends(int level) : DialogSceneComm(level)
{
    // Set up in the constructor, so the handler is in place before `initItem` sends the request.
    registrations().handlers().on(this, &DialogInviteFriends::onRspSpreadInfo);
}

DialogInviteFriends* DialogInviteFriends::create(int level)
{
    auto* dialog = engine::make<DialogInviteFriends>(level);
    return dialog->initItem() ? dialog : nullptr;
}

DialogInviteFriends* DialogInviteFriends::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogInviteFriends::initItem()
{
    if (!initSelf("invitefriends/title.png", true, {890, 615}))
        return false;
    auto& layer = content();
    // The frame's corner in the content's own coordinates, since the pieces below are children of
    // the content but have to line up with the frame.
    const Vec2 frameOrigin = layer.toLocal(frame().toWorld({}));
    const Size frameSize = frame().size();
    ui::sprite(layer, "invitefriends/banner.png",
               {.at = frameOrigin + Vec2{frameSize.width / 2, frameSize.height - 4}, .anchor = ui::kTop});
    box_ = ui::panel(layer, "commFrame/kuang3.png",
                     {.size = {881, 448}, .at = frameOrigin + Vec2{frameSize.width / 2, -2}, .anchor = ui::kBottom});
    // Comes last, because the answer builds its two halves inside `box_`.
    sendRequest();
    return true;
}

void DialogInviteFriends::sendRequest()
{
    // Stays up until `onRspSpreadInfo` closes it.
    ui::showWait();
    auto request = ownRequest<vx::req_mine_spread_info>();
    request.set_channel(QvNativePhoneUtils::getChannel());
    const int version = QvNativePhoneUtils::getApkVersion();
    request.set_apkversion(version);
    request.set_resversion(GameVersion::getInstance()->getValue(GameVersion::kResVersion));
    request.set_apkname(device::settings::get("package_name"));
    if (version > kKeyFromVersion)
        request.set_apikey(QvNativeWXUtil::getWxinApiKey(kKeyLength));
    send(request);
}

void DialogInviteFriends::onRspSpreadInfo(const vx::rsp_mine_spread_info& answer)
{
    ui::closeWait();
    auto& shown = invitation_;
    shown.link = answer.url();
    // A field that the answer leaves out keeps its earlier value, or its default the first time.
    // The link has no such check and is replaced by each answer.
    if (answer.has_spreadaccount())
        shown.rules = answer.spreadaccount();
    if (answer.has_titledesc())
        shown.shareTitle = answer.titledesc();
    if (answer.has_contentdesc())
        shown.shareText = answer.contentdesc();
    if (answer.has_canspread())
        shown.mayShare = answer.canspread();
    if (answer.has_iconurl())
        shown.iconLink = answer.iconurl();
    // Stops at the shorter of the two: lines beyond those the dialog has room for are dropped, and
    // when fewer arrive the remaining ones stay as they were.
    for (int index = 0; index < std::min<int>(answer.info_size(), shown.lines.size()); ++index) {
        const auto& line = answer.info(index);
        shown.lines[index] = {line.title(), line.money(), line.titleperson(), line.personcnt()};
    }
    // Built only now, since both halves take their contents from `invitation_`.
    buildLeft();
    buildRight();
}

void DialogInviteFriends::buildLeft()
{
    // Takes away the half built for an earlier answer, so that a second answer replaces it and
    // does not draw over it.
    box_->removeChild(left_);
    left_ = ui::node(box_);
    auto* picture = ui::sprite(left_, "invitefriends/left_bg.png", {.at = {14, 9}, .anchor = ui::kBottomLeft});
    left_->setSize(picture->size());

    const std::string path = engine::files::writablePath() + kQrFile;
    // Draws the link as a picture file. If that fails, the half keeps its background and simply
    // shows no code.
    if (!CCQrenc().VXQrencMain(invitation_.link, path))
        return;
    // The file keeps its name from one opening to the next: an earlier link must not come from the cache.
    engine::textureCache().remove(kQrFile);
    auto* code = ui::sprite(picture, kQrFile, {.at = {246, 171}, .anchor = ui::kBottomLeft});
    // Brings the code to a width of 128 whatever size the file has, so a picture 64 wide is
    // doubled. A width of 0 would mean a division by zero.
    if (code->width() > 0)
        code->setScale(128 / code->width());
}

void DialogInviteFriends::buildRight()
{
    box_->removeChild(right_);
    right_ = ui::node(box_, {.at = {634, 0}});
    auto* panel = ui::panel(right_, "commFrame/1.png", {.size = {239, 429}, .at = {0, 8}, .anchor = ui::kBottomLeft});
    ui::cover(*panel, "commFrame/kuang2.png");
    right_->setSize(panel->size());
    const float width = panel->width();

    auto* menu = ui::menu(panel, {.size = panel->size(), .at = {17, 37}});
    // Narrow enough that both fit side by side between the panel's edges.
    const Size button{90, ui::pictureSize("commBtn/btn3_n.png").height};
    ui::button(menu, {.skin = ui::kBtn3,
                      .size = button,
                      .caption = text(kRulesCaption),
                      .color = engine::kBlack,
                      .tag = kRulesTag,
                      .anchor = ui::kBottomLeft,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onRules(); }});
    // Kept in a member because `onShare` switches it off for a while. In the menu its right edge
    // is at 239 - 34 - 17 = 188 and its left edge at 98, which leaves 8 after the rules button,
    // which ends at 90.
    share_ = ui::button(menu, {.skin = ui::kBtn3,
                               .size = button,
                               .caption = text(kShareCaption),
                               .color = engine::kBlack,
                               .tag = kShareTag,
                               .at = {width - 34 - 17, 0},
                               .anchor = ui::kBottomRight,
                               .sound = ui::Sound::Click,
                               .onTap = [this] { onShare(); }});

    const auto& lines = invitation_.lines;
    // Two rows for each of the first two lines, the number of people above the money.
    const std::pair<std::string, std::string> rows[] = {
        {lines[0].titlePerson, fmt::format("{}", lines[0].personCount)},
        {lines[0].title, inviteMoneyText(lines[0].money)},
        {lines[1].titlePerson, fmt::format("{}", lines[1].personCount)},
        {lines[1].title, inviteMoneyText(lines[1].money)},
    };
    for (int row = 0; row < 4; ++row) {
        // The fields stand at 354, 276, 198 and 120, each with its caption 36 higher.
        const float y = 354 - 78.0f * row;
        ui::label(panel, rows[row].first, {.color = kCaption, .at = {width / 2, y + 36}, .anchor = ui::kMiddle});
        auto* value =
            ui::panel(panel, "commFrame/input.png", {.size = {212, 35}, .at = {width / 2, y}, .anchor = ui::kMiddle});
        // The white value reads over a dark shadow on the light field.
        ui::label(value, rows[row].second, {.shadow = true, .at = {11, 17.5f}, .anchor = ui::kLeft});
    }
}

void DialogInviteFriends::onRules()
{
    // One level above this dialog, with the rules as the last answer left them.
    DialogInviteNotice::open(this, level() + 1, invitation_.rules);
}

void DialogInviteFriends::onShare()
{
    const auto& shown = invitation_;
    if (shown.mayShare) {
        if (QvNativePhoneUtils::getApkVersion() > kShareDialogFromVersion)
            QvNativeShareBase::showShareDialog(shown.shareTitle.c_str(), shown.shareText.c_str(), shown.link.c_str(),
                                               shown.iconLink.c_str());
        else
            QvNativeWXUtil::shareUrl(shown.shareTitle.c_str(), shown.shareText.c_str(), shown.link.c_str());
        return;
    }
    // Off while the tip is shown, so that more taps cannot pile up tips. It comes back after 4 +
    // 1.5 = 5.5 seconds.
    share_->setEnabled(false);
    // Relies on `buildRight` adding the panel to `right_` before anything else. Another child put
    // in front of it would receive the tip instead.
    auto* panel = right_->children().front().get();
    auto* tip = ui::sprite(panel, "invitefriends/tip.png", {.at = {panel->width() / 2, 71}, .anchor = ui::kBottom});
    // Refers to the very button that was switched off. A new answer replaces the button and the
    // dialog may close in the meantime, so the callback must not keep a bare pointer.
    engine::WeakRef<engine::MenuItem> button(share_);
    tip->runAction(act::sequence({act::delay(4), act::fadeOut(1.5f), act::call([button] {
                                      if (auto* shareButton = button.get())
                                          shareButton->setEnabled(true);
                                  }),
                                  act::removeSelf()}));
}

// The rules

DialogInviteNotice* DialogInviteNotice::open(ui::Parent host, int level, const std::string& text)
{
    return ui::add(host, create({442, 572}, level, text));
}

DialogInviteNotice* DialogInviteNotice::create(Size size, int level, const std::string& text)
{
    auto* dialog = engine::make<DialogInviteNotice>(level);
    return dialog->initItem(size, text) ? dialog : nullptr;
}

bool DialogInviteNotice::initItem(Size size, const std::string& rulesText)
{
    if (!initSelf(size, true))
        return false;
    auto& shown = frame();
    const auto [width, height] = size;
    auto* bar = ui::panel(shown, "commFrame/bg_bottom.png",
                          {.size = {width, 54},
                           .source = {0, 0, 30, 30},
                           .insets = {10, 10, 10, 10},
                           .at = {width / 2, 29},
                           .anchor = ui::kMiddle});
    ui::sprite(bar, "commFrame/light2.png", {.stretch = {width, 0}, .at = {width / 2, 54}, .anchor = ui::kMiddle});
    auto* title = ui::panel(shown, "commFrame/titlebg.png",
                            {.size = {260, 25}, .at = {width / 2, height - 16}, .anchor = ui::kTop});
    ui::sprite(title, "invitefriends/returnproto.png", {.at = ui::kCentered, .anchor = ui::kMiddle});
    // Placed from the title, so it moves along with it: 50 below the title's own position.
    ui::sprite(shown, "commFrame/line.png",
               {.rotation = 90, .at = {width / 2, title->y() - 25 - 25}, .anchor = ui::kMiddle});

    struct Block {
        std::string heading;
        std::string markup;
    };
    std::vector<Block> blocks;
    // Without rules from the server the block is left out, heading and all. The help block is
    // added in either case, so the list is not empty.
    if (!rulesText.empty())
        blocks.push_back({text(kRulesHeading), "{c #000000}" + rulesText + "{/c}"});
    blocks.push_back({text(kHelpHeading), text(kHelp)});

    std::vector<Node*> nodes;
    for (const auto& block : blocks) {
        // The width is fixed and the height follows from the text, so the words have to be laid
        // out before their holder can be sized.
        auto* rich = ui::richText(nullptr, block.markup, {.box = {364, 0}, .spacing = 8});
        // The extra 52 is room for the heading, which is 40 high and has 6 free above and below.
        // Words 100 high give a holder of 152, with the heading from 106 to 146.
        auto* holder = ui::node(nullptr, {.size = Size{kBlockWidth, rich->height() + 52}});
        ui::add(holder, rich, {.at = {10, 0}});
        auto* heading =
            ui::panel(holder, "set/bg_title.png",
                      {.size = {360, 40}, .at = {kBlockWidth / 2, rich->height() + 26}, .anchor = ui::kMiddle});
        ui::label(heading, block.heading, {.color = kHeading, .at = {39, heading->height() / 2}, .anchor = ui::kLeft});
        nodes.push_back(holder);
    }
    auto* stack = ui::stack(nodes);
    const Size view{kBlockWidth, 422.5f};
    auto* scroll = ui::scroll(
        shown, stack, {.size = view, .at = {width / 2 + 5, 89.7f}, .anchor = ui::kBottom, .priority = touchPriority()});
    // A bar is added only when the blocks are higher than the 422.5 that can be seen. The view is
    // anchored at the middle of its lower edge, so half its width further right is its right edge,
    // where the bar stands.
    if (stack->height() > view.height)
        ui::add(shown, CCRollerControl::create({4, view.height}, scroll),
                {.at = {scroll->x() + view.width / 2, scroll->y()}});

    ui::button(shown, {.skin = ui::kBtn4,
                       .picture = "set/iknow.png",
                       .at = {width / 2, 3},
                       .anchor = ui::kBottom,
                       .sound = ui::Sound::Click,
                       .onTap = [this] { close(); }});
    return true;
}
