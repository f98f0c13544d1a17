/*
 * Builds both sides of a wedding proposal from one class, with create() storing the ids and the
 * grade before it picks the branch for the form. In the proposing branch a tap on a grade card
 * stores that grade's level, and launching looks the row up again, weighs its price against what
 * the player owns and sends the request. The answering branch needs a known grade and a proposer
 * found on the map, then sends accept or refuse for the ids and grade it holds. Both branches read
 * their grades from VXGamePlayerMarriage and send through its reqMarry.
 */
#include "dialogs/marriage/DialogProposal.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/marriage/VXGamePlayerMarriage.h"
#include "proto/msg_marry.pb.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int kProposingZ = 10;
constexpr int kAnsweringZ = 900;
constexpr TextId kHeading{25, TextTable::Game};
constexpr TextId kFooter{26, TextTable::Game};
constexpr TextId kNotEnoughOf{122};
constexpr TextId kUnknownPrice{227};
constexpr TextId kRing{633};
constexpr TextId kRingLevel{634};
constexpr TextId kPerks{635};
constexpr TextId kLikes{636};
constexpr TextId kNoticeTime{637};
constexpr TextId kHours{638};
constexpr TextId kBoxes{639};
constexpr TextId kBoxUnit{346};
constexpr TextId kPrice{640};
constexpr TextId kProposes{641};
constexpr TextId kWith{642};
constexpr TextId kAsks{643};
// The base of a run of ids: the answering form adds its grade, so grades 0, 1 and 2 read texts
// 630, 631 and 632. The next id, 633, is already kRing.
constexpr TextId kGradeNames{630};

constexpr int kCoin = 10010001;
constexpr int kFirstRing = 51089000;
constexpr int kPictureTag = 4000;
constexpr engine::Color kPale{240, 237, 215};
constexpr engine::Color kBar{180, 149, 103, 255};

// An unknown article gives an empty string, so a caption built from it still appears, just without
// the name.
std::string articleName(int articleId)
{
    const auto* article = GameArticlesMgr::getInstance()->findArticles(articleId);
    return article ? article->getName() : std::string{};
}

std::string articlePicture(int articleId)
{
    const auto* article = GameArticlesMgr::getInstance()->findArticles(articleId);
    return fmt::format("equip/{}.png", article ? article->getImage() : std::string{});
}

// Green for grade 0, yellow for grade 1 and red for any other value. The argument is the grade's
// number, not an article id.
engine::Color ringColor(int grade)
{
    if (grade == 0)
        return {0, 255, 0};
    return grade == 1 ? engine::Color{255, 255, 0} : engine::Color{255, 0, 0};
}

} // namespace

// Ring articles are numbered consecutively from kFirstRing, so grade 2 gives 51089002. The grade
// is not range-checked here.
int proposalRingArticle(int grade)
{
    return kFirstRing + grade;
}

// The halving is an integer division that rounds down: on the festival day a count of 99 becomes
// 49, while a coin price of 99 stays 99. The card's price line and the check at launch both call
// this, so they follow the same rule.
int weddingPriceCount(const WeddingGrade& grade)
{
    // The festival halves every price but one in coins.
    if (grade.articleId != kCoin && GameComm::isValentinesDay(false))
        return grade.count / 2;
    return grade.count;
}

// Returns null only when create() does. If the host yields no node, the dialog is still returned
// but has been attached to nothing.
DialogProposal* DialogProposal::open(ui::Parent host, int level, int form, int userId, int playerId, int grade)
{
    auto* dialog = create(level, form, userId, playerId, grade);
    if (engine::Node* parent = host.get(); dialog && parent)
        parent->addChild(dialog, form == kProposing ? kProposingZ : kAnsweringZ);
    return dialog;
}

// The fields must be set before the branch is built, because the answering form reads the ids and
// the grade while it is being laid out. The proposing form does not use the grade passed in; its
// choice is kept in chosenLv_.
DialogProposal* DialogProposal::create(int level, int form, int userId, int playerId, int grade)
{
    auto* dialog = engine::make<DialogProposal>(level);
    dialog->userId_ = userId;
    dialog->playerId_ = playerId;
    dialog->grade_ = grade;
    const Size visible = engine::winSize();
    dialog->setSize({visible.width, visible.height - 100});
    dialog->setPosition({0, 50});
    const bool built = form == kProposing ? dialog->initInitiative() : dialog->initPassivity();
    return built ? dialog : nullptr;
}

// The ids are read when a request is sent, so a change made while the form is open applies to the
// next launch and needs no redraw.
void DialogProposal::setPartner(int userId, int playerId)
{
    userId_ = userId;
    playerId_ = playerId;
}

// Lays out from the back to the front: the frame, the picture over it, then the bar, texts and
// cards as children of the picture. It always succeeds, so a proposing form is created even when
// no grades have arrived; it then has no cards and launching does nothing.
bool DialogProposal::initInitiative()
{
    const auto [width, height] = size();
    const int priority = touchPriority() - 1;
    auto* title = CCWinTitleNode::create(
        "comm/qh.png", [this] { close(); }, priority);
    const float barHeight = title->height();
    auto* frame =
        ui::panel(this, "commFrame/main_bg.png",
                  {.size = {title->width(), height - barHeight}, .at = {width / 2, 0}, .anchor = ui::kBottom});
    // Over the picture, which covers the frame.
    ui::add(this, title, {.at = {width / 2 - title->width() / 2, frame->height() - title->height() / 2}, .z = 1});
    auto* outer = ui::panel(frame, "commFrame/main_bg_5.png",
                            {.size = {frame->width() - 15, 570}, .at = {frame->width() / 2, 8}, .anchor = ui::kBottom});
    auto* middle = ui::panel(outer, "commFrame/main_bg_7.png",
                             {.size = outer->size() - Size{10, 8}, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::panel(middle, "commFrame/main_bg_3.png",
              {.size = {middle->width() - 5, 392}, .at = {middle->width() / 2, 5}, .anchor = ui::kBottom});

    auto* picture =
        ui::sprite(this, "comm/qbg.jpg", {.tag = kPictureTag, .at = {width / 2, 16}, .anchor = ui::kBottom});
    const float pictureWidth = picture->width();
    auto* bar = ui::colorLayer(picture, kBar, {.size = Size{pictureWidth, 70}});
    ui::sprite(bar, "commFrame/light2.png",
               {.stretch = {pictureWidth, 0}, .at = {pictureWidth / 2, 70}, .anchor = ui::kMiddle});
    ui::cornerFlowers(*bar);
    auto* launchMenu = ui::menu(picture, {.size = picture->size()});
    const float buttonHalf = ui::pictureSize("commBtn/btn2_n.png").height / 2;
    ui::button(launchMenu, {.skin = ui::kBtn2,
                            .picture = "comm/sqh.png",
                            .at = {pictureWidth / 2, buttonHalf + 8},
                            .anchor = ui::kMiddle,
                            .sound = ui::Sound::None,
                            .onTap = [this] { onLaunch(); }});
    ui::richText(picture, text(kHeading),
                 {.size = 20,
                  .color = kPale,
                  .box = {pictureWidth, 65},
                  .at = {pictureWidth / 2, picture->height() - 16},
                  .anchor = ui::kTop});
    ui::richText(picture, text(kFooter),
                 {.color = kPale, .box = {pictureWidth, 0}, .at = {pictureWidth / 2, 72}, .anchor = ui::kBottom});

    auto& marriage = roleData<VXGamePlayerMarriage>();
    // The count serves both as the loop bound and as the divisor for the card width, so it is read
    // once and handed to every card.
    const int count = marriage.getObjReadyCount();
    auto* grades = ui::menu<CCMenuSimple>(picture, {.size = Size{pictureWidth, 315}, .at = {0, 135}});
    for (int grade = 0; grade < count; ++grade)
        buildGrade(*grades, *picture, grade, count);
    // With a single grade no tab is activated here, so chosenLv_ stays empty until the player taps
    // the card.
    if (count > 1)
        ui::activateTab(*grades, 1);
    return true;
}

// The loop number is used as the level to look up, so levels are expected to run from 0 to count -
// 1. A missing row leaves its cell of the picture blank and does not shift the other cards.
void DialogProposal::buildGrade(Node& menu, Node& picture, int grade, int count)
{
    // Each card is the grade of its number, whatever order the grades came in.
    const auto* row = roleData<VXGamePlayerMarriage>().getObjReadyByLv(grade);
    if (!row || count <= 0)
        return;
    // The picture is split into equal cells with a card centred in each, then the outer cards are
    // moved 10 inwards. With three grades on a picture 600 wide the cells are 200, and the centres
    // 100, 300 and 500 become 110, 300 and 490.
    const float cell = picture.width() / count;
    float x = cell / 2 + grade * cell;
    if (grade == 0)
        x += 10;
    else if (grade >= 2)
        x -= 10;

    const std::string normal = fmt::format("comm/qh{}.png", grade);
    auto* selected = ui::sprite(nullptr, normal);
    ui::sprite(selected, "comm/qh3.png", {.at = ui::kCentered, .anchor = ui::kMiddle});
    // The selected look is the same card with comm/qh3.png laid over it. The handler captures the
    // level by value, not the row pointer, since the rows can be replaced while the card is on
    // screen.
    auto* button = engine::MenuItemSprite::create(ui::sprite(nullptr, normal), selected, [this, lv = row->lv] {
        ui::play(ui::Sound::Click);
        chosenLv_ = lv;
    });
    ui::add(&menu, button, {.tag = grade, .at = {x, 157.5f}, .anchor = ui::kMiddle});

    const int ring = proposalRingArticle(row->lv);
    const Vec2 iconAt{136, 273};
    auto* ringMenu = ui::menu(button, {.size = button->size(), .priority = touchPriority() - 2});
    // The popup is built one level above this dialog. It is placed in world coordinates: the
    // dialog's centre less half the popup's size puts the two centres together.
    auto* icon = ui::button(
        ringMenu, {.skin = {}, .at = iconAt, .anchor = ui::kMiddle, .sound = ui::Sound::Click, .onTap = [this, ring] {
                       engine::log("tag = {}", ring);
                       auto* popup = CCArticlesInfoLayer::createArticleInfo(
                           level() + 1, ring, CCArticlesInfoLayer::kCatalogue, true, true);
                       if (popup)
                           ui::open(ui::add(nullptr, popup, {.at = toWorld(size().center()) - popup->size().center()}));
                   }});
    auto* ringPicture = ui::sprite(icon, articlePicture(ring), {.scale = 1.3f});
    // The button starts without a skin, so it takes its size from the picture scaled by 1.3. This
    // has to come before the picture is centred and before iconBottom is computed, as both depend
    // on the button's final size.
    icon->setSize(ringPicture->size() * 1.3f);
    ringPicture->setPosition(icon->size().center());
    ringPicture->setAnchor(ui::kMiddle);

    const float iconBottom = iconAt.y - icon->height() / 2;
    const std::string ringName = articleName(ring);
    auto* name = ui::label(button, ringName, {.size = 18, .color = ringColor(grade)});
    auto* caption = ui::label(button, text(kRing), {.size = 18, .color = kPale});
    caption->setAnchor(ui::kMiddle);
    // Moving the caption left by half the name's width centres the pair as a whole on the icon.
    // With a caption 40 wide and a name 100 wide, the caption runs from 66 to 106 and the name
    // from 106 to 206, whose middle is 136.
    caption->setPosition({iconAt.x - name->width() / 2, iconBottom - 30});
    name->setAnchor(ui::kLeft);
    name->setPosition({caption->x() + caption->width() / 2, iconBottom - 30});

    ui::label(button, text(kPerks), {.size = 18, .at = {85, 177}, .anchor = ui::kMiddle});
    auto* perks = ui::colorLayer(button, {0, 0, 0, 125}, {.size = Size{215, 85}, .at = {iconAt.x - 102.5f, 80}});
    const std::string lines[] = {
        fmt::format("{}+{}", text(kLikes), row->likeNum),
        fmt::format("{}{}{}", text(kNoticeTime), row->adTime, text(kHours)),
        fmt::format("{}{}{}", text(kBoxes), row->boxNum, text(kBoxUnit)),
    };
    // The 85-high box is divided into three equal rows and each label sits at the middle of its
    // row, at heights of about 70.8, 42.5 and 14.2 from the top row down.
    for (int line = 0; line < 3; ++line)
        ui::label(perks, lines[line],
                  {.size = 18, .color = kPale, .at = {8, 85 - 85.0f / 3 * (line + 0.5f)}, .anchor = ui::kLeft});
    ui::label(button, fmt::format("{}{}{}", text(kPrice), articleName(row->articleId), weddingPriceCount(*row)),
              {.size = 18, .at = {iconAt.x, 49}, .anchor = ui::kMiddle});
}

// Looks the row up afresh on each call, so the result reflects the current grades. It is null
// before a choice, and also when the chosen level is no longer among them.
const WeddingGrade* DialogProposal::chosenGrade() const
{
    return chosenLv_ ? roleData<VXGamePlayerMarriage>().getObjReadyByLv(*chosenLv_) : nullptr;
}

// The price is worked out again at the tap, so it follows the festival state of that moment and
// not the text drawn on the card. The form closes only after a request has been sent; when the
// price can't be met it stays open for another choice.
void DialogProposal::onLaunch()
{
    ui::play(ui::Sound::Click);
    const auto* chosen = chosenGrade();
    if (!chosen)
        return;
    // The check takes a span of articles, so the single price is passed as a span of length one.
    const articleItem price{chosen->articleId, weddingPriceCount(*chosen)};
    if (GameComm::JudgeArticlesIsEoungh(std::span(&price, 1))) {
        roleData<VXGamePlayerMarriage>().reqMarry(userId_, playerId_, vx::MARRY_STATUS_PROPOSE, chosen->lv);
        return close();
    }
    // The shortage tip names the article, which needs its catalogue entry; without one a general
    // text is shown instead.
    if (GameArticlesMgr::getInstance()->findArticles(price.id))
        ui::tip(fmt::format("{}{}", articleName(price.id), text(kNotEnoughOf)));
    else
        ui::tip(kUnknownPrice);
}

// All lookups come before any drawing, so a false result leaves no half-built picture behind.
bool DialogProposal::initPassivity()
{
    const auto* row = roleData<VXGamePlayerMarriage>().getObjReadyByLv(grade_);
    const auto* map = CCMyMap::shareMyMap(false);
    const auto* proposer = map ? map->findMember(userId_, playerId_) : nullptr;
    // Without the grade or the proposer's figure there is nothing to show.
    if (!row || !proposer)
        return false;
    // Only grades 1 and 2 move on from the first ring article; any other grade shows the ring of
    // grade 0.
    const int ring = grade_ == 1 || grade_ == 2 ? kFirstRing + grade_ : kFirstRing;

    auto* picture = ui::sprite(
        this, "comm/mbg.png", {.tag = kPictureTag, .at = ui::centered({20, 25}), .anchor = ui::kMiddle, .scale = 1.3f});
    const Size local = picture->size();
    const std::string ringName = articleName(ring);
    // The sentence is rich text with its own colour markup, so the nickname goes through
    // CCRichText::literal to be shown as typed and not read as markup. The grade's name stands
    // between the colour tags and appears in green.
    const std::string sentence = fmt::format("{}[{}]{}\"{}{}{}\"{}{{c #00ff00}}{}{{/c}}.", text(kProposes),
                                             CCRichText::literal(proposer->getNickName()), text(kWith), row->ringLv,
                                             text(kRingLevel), ringName, text(kAsks), text(kGradeNames + grade_));
    ui::richText(picture, sentence,
                 {.color = kPale, .box = {250, 0}, .at = {local.width / 2, local.height - 130}, .anchor = ui::kTop});
    auto* ringSprite = ui::sprite(picture, articlePicture(ring),
                                  {.at = {local.width / 2 - 1, local.height / 2 - 28}, .anchor = ui::kMiddle});
    ui::label(picture, fmt::format("{}{}{}", row->ringLv, text(kRingLevel), ringName),
              {.size = 20,
               .color = {255, 255, 0},
               .at = {local.width / 2 - 1, ringSprite->y() - ringSprite->height() / 2 - 5},
               .anchor = ui::kTop});

    auto* menu = ui::menu(picture, {.size = local});
    const float buttonHalf = ui::pictureSize("comm/rbtnn.png").height / 2;
    ui::button(menu, {.skin = {"comm/rbtnn.png", "comm/rbtns.png"},
                      .picture = "comm/ref.png",
                      .at = {local.width / 4 + 10, buttonHalf + 65},
                      .anchor = ui::kMiddle,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { answer(false); }});
    ui::button(menu, {.skin = {"comm/rbtnn.png", "comm/rbtns.png"},
                      .picture = "comm/agg.png",
                      .at = {local.width * 3 / 4 - 10, buttonHalf + 65},
                      .anchor = ui::kMiddle,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { answer(true); }});
    return true;
}

// Either answer sends a request and closes the form, so it can be given only once. The grade goes
// back with the ids to say which proposal is being answered.
void DialogProposal::answer(bool agree)
{
    roleData<VXGamePlayerMarriage>().reqMarry(userId_, playerId_,
                                              agree ? vx::MARRY_STATUS_ACCEPT : vx::MARRY_STATUS_REFUSE, grade_);
    close();
}
