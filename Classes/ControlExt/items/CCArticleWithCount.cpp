/*
 * Draws an article as a cell with its picture, an optional highlight and a count, and supplies the
 * glow of strengthened equipment. The picture comes from the template, from an instance that the
 * role owns or from data handed in, depending on the create function. layOut() then fixes the
 * cell's size, from which initNum() places the count, so it has to run first. It also sets
 * picture_, which setNum() and setGray() test before they draw a count or change the opacity.
 */
#include "ControlExt/items/CCArticleWithCount.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/CharMapLabel.h"
#include "gamebase/Articles.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameArticlesEquip.h"

#include <fmt/format.h>

using engine::Color;
using engine::Size;
using engine::Sprite;
namespace act = engine::act;

namespace {

constexpr TextId kTenThousands{3};
constexpr int kTenThousand = 10'000;
constexpr float kCountMargin = 8;
// The side at which the highlight is drawn unscaled: a cell 108 wide stretches it by 1.5.
constexpr float kHighlightSide = 72;

constexpr int kLevelsPerBand = 10;
// One colour for each ten levels, beginning at 10: the first is for 10 to 19, the last for 50 to
// 59.
constexpr Color kBandColors[] = {{40, 161, 228}, {214, 93, 228}, {241, 241, 67}, {214, 80, 0}, {228, 26, 26}};
// For the glow from level 60 on, where strengtheningColor() gives nothing.
constexpr Color kBeyondBands{120, 214, 67};

// Loops the numbered frames of a sheet, which is loaded only for the look-up. Null without frames.
engine::Action* loopOf(std::string_view sheet, const std::function<std::string(int)>& nameOf, int last, float seconds)
{
    auto& cache = engine::frameCache();
    // The order matters: frames are looked up while the sheet is loaded, and the animation is
    // built from them before it is unloaded.
    cache.loadSheet(sheet);
    const auto frames = cache.numbered(nameOf, 1, last);
    auto* loop = frames.empty() ? nullptr : act::repeatForever(act::animate(frames, seconds));
    cache.unloadSheet(sheet);
    return loop;
}

void addGlow(engine::Node& parent, int level)
{
    // Levels 0 to 9 have no glow.
    if (level / kLevelsPerBand == 0)
        return;
    // Starts without a picture; the loop below supplies the frames, which the colour tints.
    auto* glow = ui::add(parent, Sprite::create(), {.at = ui::kCentered});
    glow->setColor(strengtheningColor(level).value_or(kBeyondBands));
    if (auto* loop = loopOf(
            "comm/ZBtx.plist", [](int n) { return fmt::format("ZBtx{}.png", n); }, 39, 0.1f))
        glow->runAction(loop);
}

Sprite* ornamentPicture(const VXGamePlayerArticlesJewelryData& ornament)
{
    auto* picture = ui::sprite(nullptr, articlePicture(ornament.getImage()));
    // Three or four attributes get one badge, five or more the other, and fewer get none.
    if (const int attributes = ornament.getFightSpanValueCount(); attributes >= 3) {
        ui::sprite(picture, attributes >= 5 ? "roleinfo/j.png" : "roleinfo/y.png",
                   {.at = {picture->width() - 2, 2}, .anchor = ui::kBottomRight, .z = 5, .scale = 0.8f});
    }
    return picture;
}

// Equipment looks like the first piece of it that the role owns.
Sprite* cataloguePicture(const GameArticles& article)
{
    // The class is tested first, so the role's articles are searched only for equipment. For the
    // rest, and for equipment not owned, the template's picture is used.
    const auto* owned = article::classOf(article.getArticlesID()) == article::kEquipClass
                            ? roleData<GamePlayerArticlesList>().findMyArticlesById(article.getArticlesID())
                            : nullptr;
    const auto* piece = owned ? owned->dataAs<VXGamePlayerArticlesEquipData>() : nullptr;
    if (!piece)
        return ui::sprite(nullptr, articlePicture(article));

    auto* picture = ui::sprite(nullptr, articlePicture(piece->getImage()));
    if (piece->getReinforceLevel() >= kLevelsPerBand)
        addGlow(*picture, piece->getReinforceLevel());
    return picture;
}

} // namespace

std::string articlePicture(std::string_view image)
{
    return fmt::format("equip/{}.png", image);
}

// Pet skill books have their pictures in another folder, so they are picked out before the general
// rule applies.
std::string articlePicture(const GameArticles& article)
{
    if (dynamic_cast<const VXGameArticlesPetSkillBook*>(&article))
        return fmt::format("skill/{}.png", article.getImage());
    return articlePicture(article.getImage());
}

std::optional<Color> strengtheningColor(int level)
{
    // Integer division makes 10 to 19 band 0 and 50 to 59 band 4. Level 9 gives -1 and level 60
    // gives 5, both outside the table, so there is no colour and the caller picks its own.
    const int band = level / kLevelsPerBand - 1;
    return band >= 0 && band < std::ssize(kBandColors) ? std::optional(kBandColors[band]) : std::nullopt;
}

CCArticleWithCount* CCArticleWithCount::create(int articleId, int count, std::string_view background,
                                               std::string_view /*unusedDigits*/, bool showOne, bool highlight,
                                               int seqId)
{
    auto* cell = engine::make<CCArticleWithCount>();
    cell->articleId_ = articleId;
    cell->showOne_ = showOne;
    // A sequence id counts only for ornaments; with other classes it is ignored and the cell is
    // built from the template.
    const bool owned = seqId >= 1 && article::classOf(articleId) == article::kOrnamentClass;
    // If the article is not found, the caller still gets a cell, with no size and no content,
    // where createForQuery() gives null. initOwned() takes no count, so an owned ornament shows no
    // number.
    if (!(owned ? cell->initOwned(seqId, background, highlight) : cell->init(count, background, highlight)))
        cell->setSize({});
    return cell;
}

CCArticleWithCount* CCArticleWithCount::createForQuery(int articleId, const GamePlayerArticlesData* data)
{
    auto* cell = engine::make<CCArticleWithCount>();
    cell->articleId_ = articleId;
    return cell->initForQuery(data) ? cell : nullptr;
}

// A round of all 16 frames takes 2.4 seconds.
Sprite* CCArticleWithCount::createSelectEffect()
{
    const auto nameOf = [](int n) { return fmt::format("article_effect_{:02}.png", n); };
    auto* effect = Sprite::create();
    if (auto* loop = loopOf("checkin/article_effect.plist", nameOf, 16, 0.15f))
        effect->runAction(loop);
    return effect;
}

bool CCArticleWithCount::init(int count, std::string_view background, bool highlight)
{
    const auto* article = findTemplate(articleId_);
    if (!article)
        return false;
    layOut(cataloguePicture(*article), background, highlight);
    // Comes after layOut(), since the number is placed from the cell's width.
    initNum(count, kCountDigits);
    return true;
}

bool CCArticleWithCount::initOwned(int seqId, std::string_view background, bool highlight)
{
    const auto* ornament = roleData<GamePlayerArticlesList>().findData<VXGamePlayerArticlesJewelryData>(seqId);
    if (!ornament)
        return false;
    layOut(ornamentPicture(*ornament), background, highlight);
    return true;
}

// Shows the instance that is passed in and does not search the role's own articles. The template
// must exist even so. Null data fails both casts and falls through to the template's picture.
bool CCArticleWithCount::initForQuery(const GamePlayerArticlesData* data)
{
    const auto* article = findTemplate(articleId_);
    if (!article)
        return false;

    if (const auto* ornament = dynamic_cast<const VXGamePlayerArticlesJewelryData*>(data)) {
        layOut(ornamentPicture(*ornament), kArticleCell, false);
    } else if (const auto* piece = dynamic_cast<const VXGamePlayerArticlesEquipData*>(data)) {
        layOut(ui::sprite(nullptr, articlePicture(piece->getImage())), kArticleCell, false);
        ui::add(this, CCEquipLight::create({45, 45}, piece->getReinforceLevel()), {.at = ui::kCentered, .z = 1});
    } else {
        layOut(ui::sprite(nullptr, articlePicture(*article)), kArticleCell, false);
    }
    return true;
}

void CCArticleWithCount::layOut(Sprite* picture, std::string_view background, bool highlight)
{
    // Without a background the cell is as large as the scaled picture. The size is set before the
    // picture and the highlight are added, because both are centred in it.
    setSize(background.empty() ? picture->size() * kArticlePictureScale
                               : ui::sprite(this, background, {.anchor = ui::kBottomLeft})->size());
    picture_ = ui::add(this, picture, {.at = ui::kCentered, .z = 1, .scale = kArticlePictureScale});
    if (highlight) {
        ui::add(this, createSelectEffect(), {.at = ui::kCentered})
            ->setScale(width() / kHighlightSide, height() / kHighlightSide);
    }
}

void CCArticleWithCount::setNum(int count, std::string_view digits)
{
    removeChild(countLabel_);
    // A cell that was never laid out has no picture, and so gets no number.
    if (picture_)
        initNum(count, digits);
}

void CCArticleWithCount::initNum(int count, std::string_view digits)
{
    // A single unit shows no number unless showOne_ is set; 0 and below never show one.
    if (count < (showOne_ ? 1 : 2))
        return;
    // The strip holds ten digits side by side: one 120 wide gives 12 points to each.
    const Size strip = ui::pictureSize(digits);
    const bool abridged = count >= kTenThousand;
    // 9,999 is written in full. 10,000 becomes 1 and 25,000 becomes 2, each with the suffix; the
    // remainder is dropped.
    auto* number = engine::CharMapLabel::create(std::to_string(abridged ? count / kTenThousand : count), digits,
                                                {strip.width / 10, strip.height});
    if (!number)
        return;

    float right = width() - kCountMargin;
    if (abridged) {
        // The suffix hangs beyond the number's right edge, so the number moves left by its width.
        // In a cell 80 wide, a suffix of 20 gives 80 - 8 - 20 = 52.
        right -= ui::add(number, CCLableWithStroke::create(text(kTenThousands), strip.height),
                         {.at = {number->width(), number->height() / 2}, .anchor = ui::kLeft})
                     ->width();
    }
    countLabel_ =
        ui::add(this, number, {.at = {right, kCountMargin}, .anchor = ui::kBottomRight, .z = 2, .scale = 0.8f});
}

// Changes the picture alone; background and count stay as they are.
void CCArticleWithCount::setGray(int opacity)
{
    if (picture_)
        picture_->setOpacity(opacity);
}

CCEquipLight* CCEquipLight::create(Size size, int level)
{
    auto* light = engine::make<CCEquipLight>();
    // The size comes before initItem(), because the glow is centred in this node.
    light->setSize(size);
    light->initItem(level);
    return light;
}

CCEquipLight* CCEquipLight::create(std::string_view picture, int level)
{
    auto* light = engine::make<CCEquipLight>();
    light->setPicture(picture);
    light->initItem(level);
    return light;
}

void CCEquipLight::initItem(int level)
{
    addGlow(*this, level);
}
