/*
 * Requests ten wheel turns, waits for the server and plays the prizes out on a result panel.
 * onReqTemTimeTurn checks the cost, resets the round's state and sends; onRspTenTimeTurn builds
 * the panel on the first answer and fills the grid with one cell per prize. Each cell runs its own
 * timed actions, which draw its prize from unrevealed_, and the last cell clears showing_. While
 * showing_ is set, the buttons and taps outside the grid neither close the dialog nor start
 * another round.
 */
#include "dialogs/welfare/DilaogTenTimeTurn.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/script/DialogByLua.h"
#include "dialogs/welfare/DialogTurnTable.h"
#include "engine/Actions.h"
#include "engine/CharMapLabel.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "proto/obj_optact_turntable.pb.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kUnit{3};
constexpr TextId kOk{109};
constexpr TextId kTurnFailed{113};
constexpr TextId kNotEnough{122};
constexpr TextId kTurn{583};
constexpr TextId kStillShowing{996};
constexpr TextId kTenTurns{1272};

constexpr char kCostArticle[] = "optactTurntableCostArtid";
constexpr char kCostCount[] = "optactTenTimeTurntableCostCount";

constexpr int kPerRow = 5;
constexpr float kRevealStep = 0.2f;
constexpr Size kGridSize{750, 280};
constexpr Size kButtonSize{200, 55};
constexpr float kLabelSize = 22;
constexpr float kCaptionMargin = 16;
// Article ids in this range, both ends included, take their picture from the skill folder, others
// from the equip folder.
constexpr int kSkillLow = 19000000;
constexpr int kSkillHigh = 19999999;
constexpr int kTenThousand = 10000;
constexpr char kDigits[] = "shop/goldn.png";

int parameter(const char* name)
{
    return VXGameConf::getInstance()->getParam(name);
}

// Black labels and pictures in one row centred on the button; a row longer than the button is narrowed to fit.
void captionRow(Node& button, const std::vector<Node*>& parts)
{
    float width = 0;
    float height = 0;
    for (const Node* part : parts) {
        width += part->width();
        height = std::max(height, part->height());
    }
    auto* row = ui::node(button, {.size = Size{width, height},
                                  .at = {button.width() / 2, button.height() / 2},
                                  .anchor = engine::kAnchorCenter});
    ui::lineUp(row, parts, {0, height / 2});
    ui::fitWidth(row, button.width() - kCaptionMargin);
}

} // namespace

DilaogTenTimeTurn::~DilaogTenTimeTurn()
{
    // The wait dialog hangs on the main layer, not on this dialog, so it would stay on the screen
    // if this one were destroyed before an answer.
    if (auto* layer = runningMainLayer(); layer && layer->childByTag(tags::kWaitDialog))
        ui::closeWait();
}

DilaogTenTimeTurn* DilaogTenTimeTurn::create(int level)
{
    auto* dialog = engine::make<DilaogTenTimeTurn>(level);
    return dialog->initItem(level) ? dialog : nullptr;
}

DilaogTenTimeTurn* DilaogTenTimeTurn::open(int level)
{
    return ui::openDialog(create(level));
}

bool DilaogTenTimeTurn::initItem(int /*level*/)
{
    setSize(engine::director().designSize());
    registrations().handlers().on(this, &DilaogTenTimeTurn::onRspTenTimeTurn);
    scheduleUpdate();
    // Without the cost the first request is refused, and the dialog never shows.
    return onReqTemTimeTurn();
}

bool DilaogTenTimeTurn::onReqTemTimeTurn()
{
    const articleItem cost{parameter(kCostArticle), parameter(kCostCount)};
    if (!GameComm::JudgeArticlesIsEoungh({&cost, 1})) {
        const auto* costArticle = findTemplate(cost.id);
        ui::tip((costArticle ? costArticle->getName() : std::string()) + text(kNotEnough));
        close();
        return false;
    }
    // An open wheel dialog is told to rebuild on its next state. The cast gives null when another
    // script dialog or none is open.
    if (auto* wheel = dynamic_cast<DialogTurnTable*>(DialogByLua::shareDialogLua()))
        wheel->setReInitAfterDraw();
    answerArrived_ = false;
    showing_ = false;
    prizeCount_ = 0;
    ui::showWait();
    send(ownRequest<vx::req_optact_turntable_tentime_click>());
    return true;
}

bool DilaogTenTimeTurn::onRspTenTimeTurn(const vx::rsp_optact_turntable_tentime_click& answer)
{
    // Set for a failed answer too: it stops update from taking the closed wait dialog for a lost
    // answer.
    answerArrived_ = true;
    ui::closeWait();
    // Built once, and before the result is looked at, so that a failed first round still leaves a
    // panel with a button to close it.
    if (!panel_)
        buildResultPanel();
    if (!answer.result()) {
        ui::tip(kTurnFailed);
        return true;
    }

    // The cells of the last round go only on success; after a failure the earlier prizes stay in
    // view.
    grid_->removeAllChildren();
    unrevealed_.clear();
    showing_ = true;
    prizeCount_ = answer.itemlist_size();
    const Size cell{grid_->width() / kPerRow, grid_->height() / 2};
    for (int i = 0; i < prizeCount_; ++i)
        addPrizeCell(i, {answer.itemlist(i).articlesid(), answer.itemlist(i).count()}, cell);
    // With nothing to reveal no cell would ever end the showing.
    if (prizeCount_ == 0)
        showing_ = false;
    return true;
}

void DilaogTenTimeTurn::buildResultPanel()
{
    panel_ = ui::colorLayer(this, ui::dim(200), {.size = size(), .at = ui::kCentered});
    const auto [width, height] = panel_->size();

    auto* title = ui::sprite(panel_, "activeNew/turnTable/gxhd.png");
    title->setPosition({width / 2, height - 100 - title->height() / 2});

    auto* menu = ui::menu(panel_, {.size = Size{width, 60}, .at = {0, 140}});
    auto* again = ui::button(
        menu,
        {.skin = ui::kBtn6, .size = kButtonSize, .at = {width / 3, 30}, .sound = ui::Sound::Click, .onTap = [this] {
             onClickTenTime();
         }});
    captionRow(
        *again,
        {ui::label(nullptr, text(kTurn) + text(kTenTurns), {.size = kLabelSize, .color = engine::kBlack}),
         ui::sprite(nullptr, "comm/blue_s.png"),
         ui::label(nullptr, fmt::format("{}", parameter(kCostCount)), {.size = kLabelSize, .color = engine::kBlack})});
    ui::button(menu, {.skin = ui::kBtn6,
                      .size = kButtonSize,
                      .caption = text(kOk),
                      .color = engine::kBlack,
                      .at = {2 * width / 3, 30},
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onClickSure(); }});

    grid_ = ui::node(panel_, {.size = kGridSize, .at = {(width - kGridSize.width) / 2, 250}});
}

void DilaogTenTimeTurn::addPrizeCell(int index, Prize prize, Size cell)
{
    // Rows fill from the left and the first row is the upper one. In cells of 150 by 140, index 7
    // is column 2 of row 1: its centre is at x = 75 + 300 = 375 and y = 210 - 140 = 70.
    auto* node = ui::node(grid_, {.tag = index,
                                  .at = {cell.width / 2 + static_cast<float>(index % kPerRow) * cell.width,
                                         1.5f * cell.height - static_cast<float>(index / kPerRow) * cell.height}});
    unrevealed_[index] = prize;
    // Each cell waits 0.2 s times its index, so cell 0 has no delay and cell 9 waits 1.8 s.
    // onActionBack follows onShowArticle in the sequence, so showing_ falls only after the last
    // prize is drawn.
    node->runAction(act::sequence({act::delay(kRevealStep * static_cast<float>(index)),
                                   act::call([this, node] { onShowArticle(*node); }),
                                   act::call([this, node] { onActionBack(*node); })}));
}

void DilaogTenTimeTurn::onShowArticle(Node& cell)
{
    const auto found = unrevealed_.find(cell.tag());
    // A missing entry means that the cell has been drawn, so a second call adds nothing.
    if (found == unrevealed_.end())
        return;
    const Prize prize = found->second;
    unrevealed_.erase(found);

    auto* frame = ui::sprite(cell, "commFrame/bg_article.png");
    const auto* article = findTemplate(prize.articleId);
    // An article without a template leaves the bare frame; onActionBack still runs, so the showing
    // ends all the same.
    if (!article)
        return;
    const bool skill = prize.articleId >= kSkillLow && prize.articleId <= kSkillHigh;
    ui::sprite(frame, (skill ? "skill/" : "equip/") + article->getImage() + ".png",
               {.at = ui::kCentered, .scale = 1.3f});
    addCount(*frame, prize.count);

    auto* name = ui::label(frame, article->getName(), {.size = kLabelSize, .anchor = ui::kMiddle});
    name->setPosition({frame->width() / 2, -name->height() / 2});
}

void DilaogTenTimeTurn::addCount(Node& frame, int count)
{
    const Size digits = ui::pictureSize(kDigits);
    const Size glyph{digits.width / 10, digits.height};
    // From 10000 on, the count is shown in whole ten-thousands with a unit behind it: 25999
    // becomes 2 and the unit, the rest being cut off.
    const bool large = count >= kTenThousand;
    auto* number =
        engine::CharMapLabel::create(fmt::format("{}", large ? count / kTenThousand : count), kDigits, glyph);
    number->setAnchor({1, 0});
    number->setScale(0.8f);
    frame.addChild(number);
    if (!large) {
        number->setPosition({frame.width() - 8, 8});
        return;
    }
    auto* unit = CCLableWithStroke::create(text(kUnit), number->height(), engine::kWhite);
    // The unit is a child of the number and shares its 0.8 scale; it stands right behind the
    // digits. The number then moves left by the unit's unscaled width to make room inside the
    // frame.
    unit->setPosition({number->width() + unit->width() / 2, number->height() / 2});
    number->addChild(unit);
    number->setPosition({frame.width() - unit->width() - 8, 8});
}

void DilaogTenTimeTurn::onActionBack(Node& cell)
{
    // Tags count from 0, so with ten prizes the cell tagged 9 ends the showing.
    if (cell.tag() + 1 == prizeCount_)
        showing_ = false;
}

void DilaogTenTimeTurn::onClickTenTime()
{
    if (showing_)
        return ui::tip(kStillShowing);
    onReqTemTimeTurn();
}

void DilaogTenTimeTurn::onClickSure()
{
    if (showing_)
        return ui::tip(kStillShowing);
    close();
}

void DilaogTenTimeTurn::ccTouchEnded(const engine::Touch& touch)
{
    // Before the first result there is no grid, and during a request or a showing a tap must not
    // close the dialog.
    if (!grid_ || !answerArrived_ || showing_)
        return;
    const Vec2 origin = grid_->toWorld({0, 0});
    const engine::Rect area{origin.x, origin.y, grid_->width(), grid_->height()};
    if (!area.contains(touch.location))
        close();
}

void DilaogTenTimeTurn::update(float /*seconds*/)
{
    // A wait dialog that goes away without an answer closes this dialog, but only before the first
    // panel exists; in a later round the panel stays and its button closes it.
    if (panel_ || answerArrived_)
        return;
    Node* layer = runningMainLayer();
    if (layer && !layer->childByTag(tags::kWaitDialog))
        close();
}

void DilaogTenTimeTurn::onExit()
{
    unscheduleUpdate();
    Modal::onExit();
}
