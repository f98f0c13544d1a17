/*
 * Shows what one red envelope gave. Creation puts up an empty envelope with a close button, starts
 * the wait display and sends the request; the rest waits for the answer. The answer is copied into
 * data_, and the heading, sender, share and grab list are then drawn from that copy into details_,
 * a layer of its own that is emptied first. A first opening that won something also gets a sound,
 * a particle burst and a short animation, which sit on the envelope itself and so outlive a redraw
 * of the details.
 */
#include "dialogs/redenvelope/DialogBonus.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Files.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameAudioManager.h"
#include "particles/ParticleEmitter.h"
#include "proto/msg_redenvelope.pb.h"

#include <fmt/format.h>

namespace act = engine::act;

namespace {

constexpr TextId kGrabbed{1123};
constexpr TextId kTooLate{1124};
constexpr TextId kNoShare{1125};
constexpr TextId kSenders{1117};
constexpr TextId kSharesOf{1127};
constexpr TextId kRubies{307};
constexpr TextId kOpenedBefore{1179};

constexpr int kDialogZ = 100;
constexpr int kCelebrationSound = 99;
// Frames 0 to 39 make 40 pictures, which at 0.05 seconds each play for 2 seconds.
constexpr int kLastFrame = 39;
constexpr float kFrameSeconds = 0.05f;
constexpr float kListWidth = 340;
constexpr float kRowGap = 2;
constexpr float kShareMargin = 30;
constexpr engine::Color kBrown{84, 52, 0};
constexpr engine::Color kCream{255, 254, 229};
constexpr engine::Color kPaleYellow{255, 254, 197};
constexpr char kSheet[] = "task/jsrw.plist";

std::string headOf(int sex, int phyle)
{
    return fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(sex, phyle));
}

// A head in the round frame.
void head(engine::Node& parent, engine::Vec2 at, float frameScale, float headScale, int sex, int phyle)
{
    auto* frame = ui::sprite(parent, "set/bg_tx.png", {.at = at, .scale = frameScale});
    const auto [width, height] = frame->size();
    ui::sprite(frame, headOf(sex, phyle), {.at = {width / 2, height / 2}, .scale = headScale});
}

} // namespace

// The handler is registered here, before create sends the request, so the answer finds it in
// place.
DialogBonus::DialogBonus(int level, int envelopeId) : Modal(ui::Level{level}, ui::dim(150)), envelopeId_(envelopeId)
{
    registrations().handlers().on(this, &DialogBonus::onRspOpen);
}

// The envelope is built before the request goes out, because onRspOpen draws into details_ and
// gives up when that node is missing. The wait display started here is ended by onRspOpen.
DialogBonus* DialogBonus::create(int level, int envelopeId)
{
    auto* dialog = engine::make<DialogBonus>(level, envelopeId);
    dialog->buildEnvelope();
    ui::showWait();
    auto request = ownRequest<vx::req_getredenvelope>();
    request.set_reid(static_cast<unsigned>(envelopeId));
    send(request);
    return dialog;
}

DialogBonus* DialogBonus::open(ui::Parent host, int level, int envelopeId)
{
    return ui::add(host, create(level, envelopeId), {.z = kDialogZ});
}

DialogBonus::ST_BonusData DialogBonus::dataOf(const vx::rsp_getredenvelope& answer)
{
    // The values are matched to the fields of ST_BonusData by position, so a field added or moved
    // there must be added or moved here too. The last two are best, still unknown, and the empty
    // player list.
    ST_BonusData data{answer.userid(),
                      answer.playerid(),
                      static_cast<int>(answer.reid()),
                      answer.name(),
                      answer.fromname(),
                      answer.fromphyle(),
                      answer.sex(),
                      answer.first(),
                      answer.gold(),
                      answer.count(),
                      answer.money(),
                      answer.tip(),
                      -1,
                      {}};
    for (const auto& grab : answer.rob())
        data.players.push_back({grab.phyle(), grab.name(), grab.money(), grab.robtime(), grab.sex()});
    // The best grab is known once there are as many grabs as shares. With 3 shares and grabs of 5,
    // 9 and 9 it is index 1, as a later equal share does not replace an earlier one; with 2 of 3
    // grabbed it stays -1.
    if (!data.players.empty() && std::ssize(data.players) == data.count) {
        // The first of the highest shares; the first grab when no share is above 0.
        data.best = 0;
        for (int i = 1; i < std::ssize(data.players); ++i) {
            if (data.players[i].money > data.players[data.best].money)
                data.best = i;
        }
        // Without a share above 0 the search may still have moved on: shares of -2 and 0 lead to
        // index 1, and this puts it back to 0.
        if (data.players[data.best].money <= 0)
            data.best = 0;
    }
    return data;
}

void DialogBonus::buildEnvelope()
{
    auto* envelope = ui::sprite(this, "bonus/bonusInfo_bg.png", {.at = ui::kCentered});
    envelope_ = envelope;
    const auto [width, height] = envelope->size();
    ui::button(envelope, {.skin = {"bonus/close_n.png", "bonus/close_s.png"},
                          .at = {width - 10, height - 10},
                          .sound = ui::Sound::Close,
                          .onTap = [this] { close(); }});
    // The answer's content gets its own node, as large as the envelope, so that clearing it leaves
    // the close button alone.
    details_ = ui::node(envelope, {.size = envelope->size()});
}

void DialogBonus::onRspOpen(const vx::rsp_getredenvelope& answer)
{
    // Ended before the answer is looked at, so that an answer without the ids does not leave the
    // wait display standing.
    ui::closeWait();
    if (!answer.has_userid() || !answer.has_playerid())
        return;
    data_ = dataOf(answer);
    if (!details_)
        return;
    // A further answer replaces what is shown instead of being drawn over it.
    details_->removeAllChildren(true);
    showHeading();
    showSender();
    showShare();
    showGrabs();
    if (!data_.tip.empty())
        ui::tip(data_.tip);
    if (data_.first && data_.money > 0)
        celebrate();
}

void DialogBonus::showHeading()
{
    const auto [width, height] = details_->size();
    // Whether this is the first opening is asked before the amount: a repeated opening gets its
    // own heading whatever the share was. On a first opening, 1 or more means grabbed and 0 means
    // too late.
    const TextId heading = !data_.first ? kOpenedBefore : data_.money >= 1 ? kGrabbed : kTooLate;
    ui::label(details_, text(heading), {.color = kBrown, .at = {width / 2, height - 40}, .anchor = ui::kMiddle});
}

void DialogBonus::showSender()
{
    const auto [width, height] = details_->size();
    head(*details_, {70, height - 105}, 0.8f, 1.3f, data_.sex, data_.fromPhyle);
    ui::label(details_, fmt::format("{}{}", data_.fromName, text(kSenders)),
              {.color = kCream, .at = {125, height - 105}, .anchor = ui::kLeft});
}

void DialogBonus::showShare()
{
    const auto [width, height] = details_->size();
    const engine::Vec2 at{width / 2, height - 200};
    if (data_.money <= 0) {
        auto* none =
            ui::label(details_, text(kNoShare), {.size = 72, .color = kPaleYellow, .at = at, .anchor = ui::kMiddle});
        // A long text is drawn smaller rather than past the envelope's edges.
        const float room = width - 2 * kShareMargin;
        // The text is shrunk but never enlarged. On an envelope 400 wide the room is 340, so a
        // text 425 wide is drawn at 0.8.
        if (none->size().width > room)
            none->setScale(room / none->size().width);
        return;
    }
    auto* share = ui::label(details_, fmt::format("{}", data_.money),
                            {.size = 100, .color = kPaleYellow, .at = at, .anchor = ui::kMiddle});
    // Placed from the number's right edge, so that the picture follows it however many digits the
    // share has.
    ui::sprite(details_, "comm/blue.png", {.at = {share->box().right() + 5, at.y}, .anchor = ui::kLeft});
}

void DialogBonus::showGrabs()
{
    const float width = details_->size().width;
    auto* background = ui::sprite(details_, "bonus/rank_bg.png", {.at = {width / 2, 20}, .anchor = ui::kBottom});
    const auto [bgWidth, bgHeight] = background->size();
    ui::label(background, fmt::format("{}{}{}{}", data_.count, text(kSharesOf), data_.gold, text(kRubies)),
              {.color = kCream, .at = {bgWidth / 2, bgHeight - 16}, .anchor = ui::kMiddle});

    const engine::Size rowSize = ui::pictureSize("bonus/info_bg_1.png");
    const int rows = static_cast<int>(data_.players.size());
    const float listHeight = bgHeight - 33;
    // At least as high as the visible list, so that a few rows start at its top and not at its
    // bottom. With rows 50 high, ten of them need 10 * 52 = 520.
    const float contentHeight = std::max(listHeight, rows * (rowSize.height + kRowGap));
    auto* content = ui::node(nullptr, {.size = engine::Size{kListWidth, contentHeight}});
    for (int i = 0; i < rows; ++i) {
        const auto& grab = data_.players[i];
        // Heights count from the bottom, so the first grab hangs from the content's top and the
        // following ones step down: with rows 50 high, the third starts 104 lower.
        const float top = contentHeight - i * (rowSize.height + kRowGap);
        auto* row = ui::sprite(content, i % 2 == 0 ? "bonus/info_bg_1.png" : "bonus/info_bg_2.png",
                               {.at = {kListWidth / 2, top}, .anchor = ui::kTop});
        const float middle = row->size().height / 2;
        head(*row, {35, middle}, 0.5f, 1.3f, grab.sex, grab.phyle);
        // A best of -1 matches no row, so nothing is marked while shares are left.
        if (i == data_.best)
            ui::sprite(row, "bonus/best.png", {.at = {90, middle}});
        ui::label(row, grab.name, {.color = kCream, .at = {170, middle}, .anchor = ui::kMiddle});
        ui::label(row, fmt::format("{}", grab.money), {.color = kCream, .at = {270, middle}, .anchor = ui::kMiddle});
        ui::sprite(row, "comm/blue_s.png", {.at = {row->size().width - 20, middle}});
    }
    ui::scroll(
        background, content,
        {.size = {kListWidth, listHeight}, .at = {(bgWidth - kListWidth) / 2, 0}, .priority = touchPriority() - 3});
}

// The sound, the burst and the stars do not depend on each other: a missing particle file or
// picture sheet just leaves its part out.
void DialogBonus::celebrate()
{
    VXGameAudioManager::getInstance()->playEffect(kCelebrationSound);
    const auto [width, height] = envelope_->size();
    if (auto* blast = engine::ParticleEmitter::create("bonus/blastBlue.plist")) {
        blast->setRemovesWhenFinished(true);
        ui::add(envelope_, blast, {.at = {width / 2, height / 2}, .z = 9, .scale = 1.2f});
    }
    std::vector<engine::SpriteFrame*> frames;
    if (engine::files::exists(kSheet) && engine::frameCache().loadSheet(kSheet)) {
        for (int i = 0; i <= kLastFrame; ++i) {
            auto* frame = engine::frameCache().frame(fmt::format("jsrw{}.png", i));
            // The animation ends at the first missing picture, so a sheet that holds jsrw0 to
            // jsrw11 plays 12 frames.
            if (!frame)
                break;
            frames.push_back(frame);
        }
    }
    if (frames.empty())
        return;
    auto* stars = engine::Sprite::create();
    stars->setFrame(frames.front());
    ui::add(envelope_, stars, {.tag = kCelebrationTag, .at = {width / 2, height / 2}, .z = 10});
    // The sprite takes itself away after the last frame, so nobody has to keep track of it.
    stars->runAction(act::sequence({act::animate(frames, kFrameSeconds), act::removeSelf()}));
}
