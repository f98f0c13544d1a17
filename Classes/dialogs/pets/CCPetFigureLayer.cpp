/*
 * Shows one pet and the operations on it. The panel keeps only the pet's sequence id and looks the
 * record up whenever it needs it, because the pet can disappear while the panel is open. Handlers
 * for changes to the pet ask or check first and then send a request through the pet module; they
 * do not alter the record themselves. The answer comes back through the observer registered in
 * initSelf, and onPetOperateCallBack redraws just the parts that the operation concerns.
 */
#include "dialogs/pets/CCPetFigureLayer.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "dialogs/pets/DialogPetFeatureDesc.h"
#include "dialogs/settings/DialogChangeName.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/ControlButton.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "particles/ParticleEffect.h"
#include "proto/msg_pet.pb.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Node;
using engine::Vec2;

namespace {

// The first of a row of texts; the class of the pet's kind is added to it.
constexpr TextId kClassNames{493};
constexpr TextId kFeilv{1182};
constexpr TextId kOnlyPet{938};
constexpr TextId kRecycleFighting{1052};
constexpr TextId kRecycleQuestion{1053};
constexpr TextId kReleaseFighting{248};
constexpr TextId kReleaseQuestion{235};
constexpr TextId kReleaseGives{551};
constexpr TextId kPrimaryItem{458};
constexpr TextId kMiddleItem{459};
constexpr TextId kHighItem{460};
constexpr TextId kConvertQuestion{1176};
constexpr TextId kNoConverter{1177};
constexpr TextId kNotInBag{221};
// The element, 1 to 5, is added to this, which gives the help texts 21 to 25.
constexpr TextId kElementHelp{20, TextTable::Help};

constexpr int kFormationTab = 2009;
constexpr int kFormationDialog = 1002;
constexpr int kConverter = 36000000;
constexpr int kSoulArticles = 34999999; // plus the class of the pet's kind
constexpr int kFighting = 1;
constexpr int kMostFrames = 20;
constexpr float kNameLineY = 455;
constexpr float kScale = 1.3f;
constexpr engine::Color kGreen{0, 255, 0};

struct FigurePoint {
    int petId;
    Vec2 point;
};

// Where the bottom middle of each figure stands, before scaling. Pets without an entry use
// kOtherFigurePoint.
constexpr FigurePoint kFigurePoints[] = {
    {9003, {145, 140}}, {9006, {175, 120}}, {9007, {150, 140}}, {9009, {175, 145}}, {9012, {175, 140}},
    {9020, {155, 157}}, {9021, {175, 107}}, {9022, {175, 105}}, {9023, {175, 107}}, {9024, {175, 140}},
};
constexpr Vec2 kOtherFigurePoint{175, 157};
constexpr int kSlowPet = 9021;
constexpr int kGlowingPet = 9020;

Vec2 figurePoint(int petId)
{
    // Points are scaled like the figure itself: 9003 stands at (145, 140) * 1.3 = (188.5, 182), an
    // unlisted pet at (227.5, 204.1).
    const auto* found = std::ranges::find(kFigurePoints, petId, &FigurePoint::petId);
    return (found != std::end(kFigurePoints) ? found->point : kOtherFigurePoint) * kScale;
}

// Null when the player has no pet module. Code that has just got a record from pet() may use the
// result unchecked, since the record came from there.
VXGamePlayerPet* petModule()
{
    return findRoleData<VXGamePlayerPet>();
}

const VXGameMonsterTypeItem* typeOf(const VXGamePetData& pet)
{
    return VXGameMonsterMgr::getInstance()->findMonsterType(pet.petid);
}

// An unknown article, or a missing catalogue, gives an empty name.
std::string articleName(int articleId)
{
    const auto* catalogue = GameArticlesMgr::getInstance();
    const auto* article = catalogue ? catalogue->findArticles(articleId) : nullptr;
    return article ? article->getName() : std::string();
}

// A nine-slice button without zoom, at the panel's priority.
engine::ControlButton* plainButton(Node& parent, std::string_view normal, std::string_view selected, engine::Size size,
                                   const ui::Placement& placement, int priority,
                                   engine::Callback<engine::ControlButton> onTap)
{
    // Created without a sound of its own; handlers that want the click play it themselves.
    auto* button = ui::controlButton(parent, {.skin = {normal, selected},
                                              .size = size,
                                              .tag = placement.tag,
                                              .at = placement.at,
                                              .anchor = placement.anchor,
                                              .z = placement.z,
                                              .scale = placement.scale,
                                              .priority = priority,
                                              .sound = ui::Sound::None,
                                              .onTap = std::move(onTap)});
    return button;
}

} // namespace

CCPetFigureLayer::~CCPetFigureLayer() = default;

CCPetFigureLayer* CCPetFigureLayer::create(int level, int petSeqId, Delegate delegate)
{
    // Null when the pet does not exist.
    auto* layer = engine::make<CCPetFigureLayer>();
    return layer->initSelf(level, petSeqId, std::move(delegate)) ? layer : nullptr;
}

// Looked up afresh on each call, so callers must check for null and should not keep the pointer
// across a request.
const VXGamePetData* CCPetFigureLayer::pet() const
{
    const auto* pets = petModule();
    return pets ? pets->findPetDataBySeqId(petSeqId_) : nullptr;
}

bool CCPetFigureLayer::initSelf(int level, int petSeqId, Delegate delegate)
{
    level_ = level;
    // One below the priority of the dialog's level. The operations menu and the panel's control
    // buttons all take this value, so it must be set before they are built.
    priority_ = ui::levelPriority(level) - 1;
    petSeqId_ = petSeqId;
    const auto* shown = pet();
    // Fails before the observer is registered and before anything is drawn.
    if (!shown)
        return false;
    delegate_ = std::move(delegate);
    observer_ = petModule()->appendObserver(MakeDelegate(this, &CCPetFigureLayer::onPetOperateCallBack));

    auto* frame = ui::sprite(this, "roleinfo/rwk.png", {.anchor = ui::kBottomLeft});
    ui::sprite(frame, "roleinfo/jn_s.png", {.at = {30, 83}, .anchor = ui::kBottomLeft});
    setSize(frame->size());
    // Holds all that is drawn from here on, while the background pictures belong to the panel
    // itself.
    content_ = ui::node(this, {.size = size(), .tag = kContentTag});

    addFigure(*shown);
    stars_ = ui::add(content_, CCStar::create(shown->quality, "equip/X2.png"),
                     {.at = {width() / 2, height() - 65}, .anchor = ui::kMiddle, .scale = kScale});
    addFightValue(*shown);
    layOutNameLine();
    // A pet of unknown kind still gets a panel, but without the innate skill and the feature
    // button.
    const auto* type = typeOf(*shown);
    if (type)
        addInnateSkill(*type);
    addOperations();
    if (type)
        addFeature(*type, *shown);
    addWuXing(shown->wuxing);
    addCorners();
    return true;
}

void CCPetFigureLayer::addFigure(const VXGamePetData& shown)
{
    auto* figure = ui::add(content_, engine::make<engine::Sprite>(),
                           {.at = figurePoint(shown.petid), .anchor = ui::kBottom, .z = 2, .scale = kScale});
    const std::string sheet = fmt::format("monster/monster_{0}/{0}.plist", shown.petid);
    auto& cache = engine::frameCache();
    // The frames are collected before the sheet is unloaded, and the figure then works from the
    // collected list. The names asked for run from 0.png to 19.png.
    cache.loadSheet(sheet);
    const auto frames = cache.numbered([](int n) { return fmt::format("{}.png", n); }, 0, kMostFrames - 1);
    cache.unloadSheet(sheet);
    // The sprite stays in place without a picture when the sheet yields no frames.
    if (frames.empty())
        return;
    figure->setFrame(frames.front());
    // Ten frames take 1.5 seconds a round, or 2.5 for the slow pet.
    figure->runAction(act::repeatForever(act::animate(frames, shown.petid == kSlowPet ? 0.25f : 0.15f)));
    if (shown.petid == kGlowingPet) {
        // The glow is a child of the figure, so it shares its position and scale. It is left out
        // if the effect cannot be created.
        if (auto* glow = engine::ParticleEffect::create("NewParticles/pet9020_dj_1.p")) {
            ui::add(figure, glow, {.at = {frames.front()->size().width / 2 + 15, 0}, .anchor = ui::kBottom});
            glow->start();
        }
    }
}

void CCPetFigureLayer::addFightValue(const VXGamePetData& shown)
{
    ui::sprite(content_, "roleinfo/txt_zdl1.png", {.at = {width() / 2, height() - 19}, .anchor = ui::kTopRight});
    // Created before it is placed because its own height sets its position: half of it below the
    // panel's top edge, so that the number touches that edge.
    fightValue_ = CCObjectNum::create("roleinfo/zl0.png", shown.fightvalue);
    ui::add(content_, fightValue_, {.at = {215, height() - fightValue_->height() / 2}, .anchor = ui::kLeft});
}

// Draws name, level, class and rename button again as one group. Each part's place follows from
// the width of its neighbour, so a new name or level can shift them all.
void CCPetFigureLayer::layOutNameLine()
{
    const auto* shown = pet();
    // Returns before anything is removed, so the old labels stay and their pointers remain usable.
    if (!shown)
        return;
    // All four are null on the first call, hence the check in the loop.
    for (Node* old :
         {static_cast<Node*>(name_), static_cast<Node*>(levelLabel_), static_cast<Node*>(classLabel_), rename_}) {
        if (old)
            old->removeFromParent();
    }
    const auto* type = typeOf(*shown);
    name_ = ui::label(content_, shown->nickname,
                      {.size = 18, .at = {width() / 2 - 15, kNameLineY}, .anchor = ui::kBottom, .z = 2});
    // Level and class sit 5 to either side of the name. A name 100 wide centred at 200 has the
    // level ending at 145 and the class starting at 255.
    const float nameLeft = name_->x() - name_->width() / 2;
    const float nameRight = name_->x() + name_->width() / 2;
    levelLabel_ = ui::label(content_, formatText("Lv:%d", shown->level),
                            {.size = 18, .at = {nameLeft - 5, kNameLineY}, .anchor = ui::kBottomRight, .z = 2});
    // Class 2 reads text 493 + 2 = 495; an unknown kind falls back to text 493 itself.
    classLabel_ =
        ui::label(content_, formatText("(%s)", text(kClassNames + (type ? type->monsterClass : 0))),
                  {.size = 18, .color = kGreen, .at = {nameRight + 5, kNameLineY}, .anchor = ui::kBottomLeft, .z = 2});
    // The height is chosen so that the button, 26 * 1.1 = 28.6 high after scaling, is centred on
    // the class label. With a label 20 high its lower edge lies at 455 + 10 - 14.3 = 450.7.
    rename_ = plainButton(
        *content_, "roleinfo/add_n.png", "roleinfo/add_s.png", {26, 26},
        {.at = {classLabel_->x() + classLabel_->width() + 5, kNameLineY + classLabel_->height() / 2 - 26 * 1.1f / 2},
         .anchor = ui::kBottomLeft,
         .z = 2,
         .scale = 1.1f},
        priority_, [this] { onClickChangeName(); });
}

void CCPetFigureLayer::addInnateSkill(const VXGameMonsterTypeItem& type)
{
    // An id of 0 means that the kind has no innate skill; an id without a skill entry is treated
    // the same way.
    if (type.activeSkillId == 0)
        return;
    const auto* skill = VXGameSkillMgr::getInstance()->findSkillItem(type.activeSkillId);
    if (!skill)
        return;
    auto* frame = ui::sprite(content_, "commFrame/bg_skill.png", {.at = {52, 45.5f}});
    ui::sprite(frame, fmt::format("skill/{}.png", skill->getImage()), {.at = ui::kCentered, .scale = kScale});
    // The name starts 5 to the right of the icon's frame and just under its top edge, and the
    // description hangs below the name from the same left edge.
    const float frameRight = frame->x() + frame->width() / 2;
    const float frameTop = frame->y() + frame->height() / 2;
    auto* name = ui::label(
        content_, skill->getName(),
        {.size = 20, .color = {255, 242, 214}, .at = {frameRight + 5, frameTop - 5}, .anchor = ui::kBottomLeft});
    ui::richText(content_, skill->getDesc(),
                 {.size = 18, .box = {312, 60}, .at = {name->x(), name->y() - 5}, .anchor = ui::kTopLeft});
}

void CCPetFigureLayer::addOperations()
{
    // Inherit appears only once the formation tab is open. It is last in the list below, so a
    // count of 2 simply drops it.
    const bool withInherit = VXGameGuideMgr::getInstance()->isOpenTabId(kFormationTab);
    const int count = withInherit ? 3 : 2;
    auto* menu = ui::menu(*content_, {.size = engine::Size{width(), 40.3f}, .at = {0, 104}, .priority = priority_});
    // The width after scaling; the factor must match the scale given to the buttons.
    const float buttonWidth = ui::pictureSize("commBtn/btn4_n.png").width * 0.8f;
    // Equal gaps around the buttons. In a panel 460 wide, three buttons of 100 leave (460 - 300) /
    // 4 = 40 and start at 40, 180 and 320.
    const float gap = (width() - static_cast<float>(count) * buttonWidth) / static_cast<float>(count + 1);
    struct Operation {
        const char* caption;
        int tag;
    };
    const Operation operations[] = {
        {"pet/hs.png", kRecycleTag}, {"pet/fs.png", kReleaseTag}, {"pet/jc.png", kInheritTag}};
    for (int k = 0; k < count; ++k) {
        const auto& operation = operations[k];
        ui::button(*menu, {.skin = ui::kBtn4,
                           .picture = operation.caption,
                           .tag = operation.tag,
                           .at = {gap + static_cast<float>(k) * (gap + buttonWidth), 8},
                           .anchor = ui::kBottomLeft,
                           .scale = 0.8f,
                           .sound = ui::Sound::None,
                           .onTap = [this](engine::MenuItem& sender) {
                               // The tag decides: recycle has its own handler, while release and
                               // inherit go to a common one that looks at the tag again.
                               if (sender.tag() == kRecycleTag)
                                   onClickRecycle();
                               else
                                   onClickReleaseAndFight(sender);
                           }});
    }
}

void CCPetFigureLayer::addFeature(const VXGameMonsterTypeItem& type, const VXGamePetData& shown)
{
    // The callback gets its own copy of the text, so a later tap does not depend on `type` still
    // being there.
    const std::string description = type.featureDesc;
    feature_ = plainButton(*content_, fmt::format("pet/type{}.png", type.feature), {}, {62, 62},
                           {.at = {width() - 25, 403}, .anchor = ui::kBottomRight}, priority_,
                           [this, description](engine::ControlButton& button) { explain(button, description); });
    // Placed after the feature button because it takes its position from it: 31 is half the
    // button's width, which centres the label, and 5 is the space above the button.
    feilv_ = ui::label(content_, "",
                       {.size = 18,
                        .color = {255, 0, 0},
                        .at = {feature_->x() - 31, feature_->y() + 62 + 5},
                        .anchor = ui::kBottom,
                        .z = 2});
    refreshFeilv(shown);
}

void CCPetFigureLayer::refreshFeilv(const VXGamePetData& shown)
{
    // The label is null for a pet of unknown kind. Below 1 it is emptied rather than removed, so
    // that a later item use can fill it again.
    if (feilv_)
        feilv_->setText(shown.feilv >= 1 ? formatText("%s:%d", text(kFeilv), shown.feilv) : std::string());
}

void CCPetFigureLayer::addWuXing(int wuxing)
{
    // Called again after a conversion, so the old button goes first. The pointer is cleared
    // because the next check may return without making a new button.
    if (wuxing_) {
        wuxing_->removeFromParent();
        wuxing_ = nullptr;
    }
    // Outside 1 to 5 no button is shown.
    if (wuxing < 1 || wuxing > 5)
        return;
    // The tag carries the element to the tap handler, which picks the help text by it.
    wuxing_ = plainButton(*content_, fmt::format("pet/{}.png", wuxing), {}, {62, 62},
                          {.tag = wuxing, .at = {25, 403}, .anchor = ui::kBottomLeft}, priority_,
                          [this](engine::ControlButton& button) { onClickPetWuXing(button); });
}

void CCPetFigureLayer::addCorners()
{
    plainButton(*content_, "pet/bzn.png", "pet/bzs.png", {84, 40}, {.at = {20, height() - 30}, .anchor = ui::kLeft},
                priority_, [this] { onClickBuZhenButton(); });
    plainButton(*content_, "equip/WXZHK.png", {}, {45, 45}, {.at = {width() - 20, height() - 30}, .anchor = ui::kRight},
                priority_, [this] { onClickConvertButton(); });
}

// Operations

void CCPetFigureLayer::onClickRecycle()
{
    ui::play(ui::Sound::Click);
    const auto* shown = pet();
    // The pet may have gone since the panel was drawn, in which case the tap does nothing further.
    if (!shown)
        return;
    // The player's last pet cannot be given away. This is checked before the fighting state, so a
    // single fighting pet gets this message.
    if (petModule()->getPetCnt() <= 1)
        return ui::tip(kOnlyPet);
    if (shown->status == kFighting)
        return ui::tip(kRecycleFighting);
    if (!typeOf(*shown))
        return;
    // Nothing is sent until the player confirms; the request itself is made in sureToRecyclePet.
    ui::ask({.text = text(kRecycleQuestion), .size = {455, 214.5f}, .level = 0, .owner = this, .onOk = [this] {
                 sureToRecyclePet();
             }});
}

void CCPetFigureLayer::sureToRecyclePet()
{
    // The wait display goes up before the request is sent.
    ui::showWait();
    petModule()->reqPetOperate(petSeqId_, vx::PETOPERATE_TYPE_CALL_BACK);
}

std::string CCPetFigureLayer::releaseQuestion(const VXGamePetData& pet, const VXGameMonsterTypeItem& type)
{
    // Builds the question, a line with the items that come back and, if there are any, a further
    // line with the souls.
    std::string question = text(kReleaseQuestion) + "\r\n" + text(kReleaseGives);
    const std::pair<TextId, int> returned[] = {
        {kHighItem, pet.highcount}, {kMiddleItem, pet.midcount}, {kPrimaryItem, pet.primarycount}};
    std::vector<std::pair<TextId, int>> items;
    // Only items with a count of 1 or more are listed, from high to primary.
    for (const auto& item : returned) {
        if (item.second >= 1)
            items.push_back(item);
    }
    // The separator depends on whether another item follows, which is why the list is filtered
    // first. Counts of 2, 0 and 3 read as the high item x2, the separator, then the primary item
    // x3 with nothing after it.
    for (std::size_t i = 0; i < items.size(); ++i)
        question += formatText(i + 1 < items.size() ? "%sx%d、" : "%sx%d", text(items[i].first), items[i].second);
    // The article follows from the class: class 1 gives 34999999 + 1 = 35000000.
    if (pet.soulcount >= 1)
        question += formatText("\r\n%sx%d", articleName(saturatedSum(kSoulArticles, type.monsterClass)), pet.soulcount);
    return question;
}

// Release and inherit share this handler.
void CCPetFigureLayer::onClickReleaseAndFight(Node& sender)
{
    ui::play(ui::Sound::Click);
    // Inherit is left entirely to the owner's delegate and returns here, so the limits below on
    // the last pet and on a fighting pet hold for release alone.
    if (sender.tag() == kInheritTag) {
        if (delegate_)
            delegate_();
        return;
    }
    const auto* shown = pet();
    if (!shown)
        return;
    if (petModule()->getPetCnt() <= 1)
        return ui::tip(kOnlyPet);
    if (shown->status == kFighting)
        return ui::tip(kReleaseFighting);
    const auto* type = typeOf(*shown);
    if (!type)
        return;
    // The returned items are read from the record at the moment of the tap, and the text does not
    // change while the question is open.
    ui::ask({.text = releaseQuestion(*shown, *type), .size = {455, 240.5f}, .level = 0, .owner = this, .onOk = [this] {
                 sureToReleasePet();
             }});
}

void CCPetFigureLayer::sureToReleasePet()
{
    ui::showWait();
    petModule()->reqPetOperate(petSeqId_, vx::PETOPERATE_TYPE_RELEASE);
}

void CCPetFigureLayer::onClickChangeName()
{
    ui::play(ui::Sound::Click);
    // The dialog only delivers the entered name; sending it is up to sureToChangeName.
    auto* dialog = DialogChangeName::open(level_, DialogChangeName::kPet);
    if (dialog)
        dialog->setDelegate(MakeDelegate(this, [this](const std::string& name) { sureToChangeName(name); }));
}

// The record keeps its name until the server takes the new one: the answer's pet brings it.
void CCPetFigureLayer::sureToChangeName(const std::string& name)
{
    if (auto* pets = petModule())
        pets->reqPetOperate(petSeqId_, vx::PETOPERATE_TYPE_RENAME, {}, name);
}

void CCPetFigureLayer::onClickConvertButton()
{
    // Asks before looking for the converter item, so a player without one learns this only after
    // confirming.
    ui::ask({.text = text(kConvertQuestion), .size = {390, 260}, .level = 0, .owner = this, .onOk = [this] {
                 onSureToConvertWuXing();
             }});
}

void CCPetFigureLayer::onSureToConvertWuXing()
{
    // The item must be among the player's articles and also lie in a bag cell; each failure has
    // its own message.
    const auto* owned = roleData<GamePlayerArticlesList>().findMyArticlesById(kConverter);
    if (!owned)
        return ui::tip(kNoConverter);
    const auto* cell = roleData<GamePlayerBag>().findbagCell(owned->seqId);
    if (!cell)
        return ui::tip(kNotInBag);
    // The request names the item by its bag cell and a count of 1, not by its article id.
    petModule()->reqPetOperate(petSeqId_, vx::PETOPERATE_TYPE_CONVERT_WUXING, {{cell->getIndex(), 1}});
}

void CCPetFigureLayer::onClickBuZhenButton()
{
    // The open dialogs are removed first, and the formation dialog is left with the main layer as
    // pending. The lines after the removal use no member of this panel, which matters if the panel
    // goes with its dialog.
    GameComm::removeAllDialogScene();
    if (auto* scene = GameComm::getMainLayer())
        scene->setPendingSceneDialog(kFormationDialog);
}

void CCPetFigureLayer::onClickPetWuXing(Node& button)
{
    // The tag is the element set in addWuXing, so element 3 shows help text 23.
    explain(button, text(kElementHelp + button.tag()));
}

void CCPetFigureLayer::onClickPetType(Node& button)
{
    // Reads the description from the pet's kind at the time of the tap and does nothing when
    // either is missing.
    const auto* shown = pet();
    const auto* type = shown ? typeOf(*shown) : nullptr;
    if (type)
        explain(button, type->featureDesc);
}

void CCPetFigureLayer::explain(Node& button, const std::string& description)
{
    // The click sounds even when a guide layer is up, but the description is then held back.
    ui::play(ui::Sound::Click);
    if (GameComm::isExistGuideLayer())
        return;
    // Opened one level above this panel, at the button's origin in world coordinates.
    DialogPetFeatureDesc::open(level_ + 1, description, button.toWorld({}));
}

// Answers

bool CCPetFigureLayer::onPetOperateCallBack(const vx::rsp_operate_pet& answer)
{
    // A refused operation leaves the panel as it is.
    if (answer.result() != vx::rsp_operate_pet::RESULT_OK)
        return true;
    // The answer only tells which parts to redraw; the values come from the record, so the pet
    // module must have updated it before it calls its observers. After a recycle or release the
    // record may be gone, and nothing is redrawn.
    const auto* shown = pet();
    if (!shown)
        return true;
    switch (answer.type()) {
    case vx::PETOPERATE_TYPE_USE_ITEM:
        // An item can change both feilv and the level, and the level belongs to the name line.
        refreshFeilv(*shown);
        layOutNameLine();
        break;
    case vx::PETOPERATE_TYPE_UP_STAR:
        // The star row is updated in place, unlike the name line and the element button, which are
        // built anew.
        stars_->setCount(shown->quality);
        break;
    case vx::PETOPERATE_TYPE_RENAME:
        layOutNameLine();
        break;
    case vx::PETOPERATE_TYPE_CONVERT_WUXING:
        // Replaces the button, since its picture and its tag both depend on the element.
        addWuXing(shown->wuxing);
        break;
    default:
        break;
    }
    return true;
}
