/*
 * Asks for the name of a new gang, shows the price of founding it and sends the request. The name
 * box doubles as the place for a hint, and hint_ records whether its text is that hint or the
 * player's own. onEditingBegan and onReturn keep the flag and the text in step, and clickBtnSure
 * relies on the flag when it reads the name. The price comes from the game configuration, both for
 * display and for the check on OK.
 */
#include "dialogs/gang/DialogCreateGang.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/gm_articles/GameArticles.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/gang/GangRules.h"
#include "logic/gang/VXGamePlayerGang.h"

#include <fmt/format.h>

namespace {

constexpr TextId kName{376};
constexpr TextId kTooShort{769};
constexpr TextId kHint{868};
constexpr TextId kPrice{368};
constexpr TextId kNotEnough{122};
constexpr TextId kOk{109};
constexpr TextId kNameIsFinal{53, TextTable::Game};

constexpr engine::Size kPanel{429, 286};
constexpr engine::Color kInk{56, 18, 0};
constexpr engine::Color kPriceInk{249, 224, 202};

// Read afresh on each call, so the check on OK uses the configuration as it stands at that moment
// and not the price drawn earlier.
articleItem foundingPrice()
{
    const auto& conf = *VXGameConf::getInstance();
    return {conf.getParam("gangCreateArticlesId"), conf.getParam("gangCreateArticlesCount")};
}

// Gives an empty string if the catalogue or the article is not there; the price line then shows
// the count without a name.
std::string articleName(int articleId)
{
    const auto* catalogue = GameArticlesMgr::getInstance();
    const auto* article = catalogue ? catalogue->findArticles(articleId) : nullptr;
    return article ? article->getName() : std::string();
}

} // namespace

DialogCreateGang::DialogCreateGang(int level) : Modal(ui::Level{level}, ui::dim(125)) {}

DialogCreateGang* DialogCreateGang::create(int level)
{
    auto* dialog = engine::make<DialogCreateGang>(level);
    return dialog->initItem() ? dialog : nullptr;
}

DialogCreateGang* DialogCreateGang::open(ui::Parent host, int level)
{
    return ui::add(host, create(level), {.z = 2});
}

bool DialogCreateGang::initItem()
{
    auto& panel = *ui::framedPanel(this, {.size = kPanel, .at = ui::kCentered}).frame;
    const float middle = kPanel.width / 2;
    // The title's height is needed to put its top edge at 273: a picture 25 high is centred at
    // 260.5.
    const float titleHeight = ui::pictureSize("gang/cjbptt.png").height;
    ui::panel(panel, "commFrame/titlebg.png",
              {.size = ui::Size{232.7f, 25},
               .source = {0, 0, 179, 25},
               .insets = {50, 0, 79, 25},
               .at = {middle, 273 - titleHeight / 2}});
    ui::sprite(panel, "gang/cjbptt.png", {.at = {middle, 273 - titleHeight / 2}});
    ui::sprite(panel, "commFrame/line3.png", {.at = {middle, 227.5f}});

    auto* caption =
        ui::label(panel, text(kName), {.size = 22, .color = kInk, .at = {middle, 202.8f}, .anchor = ui::kMiddle});
    constexpr engine::Size kBox{275.6f, 35};
    // The box is centred by its left edge, at 76.7, and its top lies 5 below the caption. With the
    // caption's lower edge at 190, the box is centred at 167.5.
    nameBox_ = ui::editBox(panel, {.size = kBox,
                                   .text = text(kHint),
                                   .fontSize = 18,
                                   .color = kInk,
                                   .maxLength = kNameLength,
                                   .at = {(kPanel.width - kBox.width) / 2, caption->box().y - 5 - kBox.height / 2},
                                   .anchor = ui::kLeft,
                                   .onBegin = [this](engine::EditBox& box) { onEditingBegan(box); },
                                   .onCommit = [this](engine::EditBox& box) { onReturn(box); }});

    auto* price = ui::colorLayer(panel, {163, 133, 95},
                                 {.size = ui::Size{kBox.width, 65}, .at = {middle, 68.9f}, .anchor = ui::kBottom});
    const articleItem cost = foundingPrice();
    const std::string lines[] = {fmt::format("{}{}{}", text(kPrice), cost.count, articleName(cost.id)),
                                 text(kNameIsFinal)};
    for (int i = 0; i < 2; ++i) {
        auto* bullet = ui::sprite(price, "login/normal.png");
        // The two lines stand at three quarters and one quarter of the price panel's 65, at 48.75
        // and 16.25.
        bullet->setPosition({bullet->width() / 2 + 13, price->height() * (i == 0 ? 0.75f : 0.25f)});
        // The light lines carry a dark shadow over the price panel's mid tone.
        ui::label(price, lines[i],
                  {.size = 20,
                   .color = kPriceInk,
                   .shadow = true,
                   .at = {bullet->box().right() + 5, bullet->y()},
                   .anchor = ui::kLeft});
    }

    ui::button(panel,
               {.skin = ui::kCloseBtn, .at = {416, 273}, .sound = ui::Sound::None, .onTap = [this] { TipBtnClose(); }});
    auto* bottom = ui::layer(panel, {.size = ui::Size{kPanel.width, 78}});
    auto* ok = ui::button(bottom, {.skin = ui::kBtn3,
                                   .caption = text(kOk),
                                   .fontSize = 26,
                                   .color = engine::kBlack,
                                   .sound = ui::Sound::None,
                                   .onTap = [this] { clickBtnSure(); }});
    // The button's height is known only once it exists, so it is placed afterwards, with its lower
    // edge 7 above the bottom.
    ok->setPosition({middle, 7 + ok->height() / 2});
    return true;
}

void DialogCreateGang::onEditingBegan(engine::EditBox& box)
{
    // Clears the box just when it holds the hint. Without this test, returning to a name already
    // typed would erase it.
    if (!hint_)
        return;
    hint_ = false;
    box.setText("");
}

void DialogCreateGang::onReturn(engine::EditBox& box)
{
    // A typed name stays as it is, with hint_ already false since editing began. An empty box gets
    // the hint back, and the flag must be set with it, or the hint would be taken for a name.
    if (!box.text().empty())
        return;
    hint_ = true;
    box.setText(text(kHint));
}

void DialogCreateGang::clickBtnSure()
{
    ui::play(ui::Sound::Click);
    const articleItem cost = foundingPrice();
    // The price is checked before the name. Either failure shows a tip and leaves the dialog open,
    // so the typed text is kept for another try.
    if (!GameComm::JudgeArticlesIsEoungh(std::span(&cost, 1)))
        return ui::tip(fmt::format("{}{}", articleName(cost.id), text(kNotEnough)));
    // The hint is not a name, though it is long enough for one.
    const std::string name = hint_ ? std::string() : nameBox_->text();
    if (!gang::isGangNameLongEnough(name))
        return ui::tip(fmt::format("{}{}", text(kName), text(kTooShort)));
    roleData<VXGamePlayerGang>().sendMSgCreateGang(name);
    close();
}

void DialogCreateGang::TipBtnClose()
{
    ui::play(ui::Sound::Click);
    close();
}
