/*
 * Shows a file of spoken lines one at a time, moved on by touch alone, without a timer. initItem
 * reads the lines and builds the panel once; showLine then fills it from the line at index_,
 * replacing the head and rewriting name and text. ccTouchEnded advances through NextDialogue until
 * the last line is up; the touch after that sends the player to the task, if one is set, and
 * removes the layer.
 */
#include "Scene/plot/CCPlotOnlyDialogueLayer.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameNpcMgr.h"

#include <fmt/format.h>

namespace {

// Applied to the background and head sprites and to the panel's size, but not to the panel's own
// scale, which would enlarge its labels too. The offsets below are therefore in final panel
// points.
constexpr float kPanelScale = 1.55f;
constexpr engine::Color kNameColor{28, 161, 1};
constexpr engine::Color kTextColor{93, 61, 9};
constexpr engine::Color kHintColor{148, 128, 94};
constexpr TextId kTapToGoOn{58};
constexpr float kNameLeft = 310;
constexpr float kNameY = 336.35f;
constexpr float kTextTop = 305.35f;

struct Speaker {
    std::string head;
    std::string name;
};

// Id 0 is the player. An NPC missing from the table gets a picture path made from its id and an
// empty name.
Speaker speakerOf(int id)
{
    if (id == 0) {
        const auto& role = ownRole();
        return {fmt::format("role/role_{}/bhead.png",
                            GameComm::getHeadBySexAndPhyle(role.getAttr(attr::kSex), role.getAttr(attr::kPhyle))),
                role.getNickname()};
    }
    const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(id);
    return {fmt::format("npc/npc_{}/head.png", npc ? npc->file : id), npc ? npc->name : std::string()};
}

} // namespace

CCPlotOnlyDialogueLayer::CCPlotOnlyDialogueLayer() = default;
CCPlotOnlyDialogueLayer::~CCPlotOnlyDialogueLayer() = default;

CCPlotOnlyDialogueLayer* CCPlotOnlyDialogueLayer::create(std::string_view filePath)
{
    auto* layer = engine::make<CCPlotOnlyDialogueLayer>();
    layer->initItem(filePath);
    return layer;
}

void CCPlotOnlyDialogueLayer::parseFile(std::string_view text)
{
    lines_ = plot::parseDialogueFile(text);
}

void CCPlotOnlyDialogueLayer::initItem(std::string_view filePath)
{
    parseFile(engine::files::read(filePath).value_or(""));
    index_ = 0;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);

    const engine::Size background = ui::pictureSize("task/bg0.png");
    panel_ = engine::Sprite::create();
    panel_->setSize({background.width * kPanelScale, background.height * kPanelScale});
    ui::add(this, panel_.get(), {.at = ui::kCentered});
    ui::sprite(panel_, "task/bg0.png", {.at = ui::kCentered, .scale = kPanelScale});
    name_ = ui::label(panel_, "", {.size = 24, .color = kNameColor});
    text_ = ui::richText(panel_, "", {.size = 22, .color = engine::kWhite, .box = {534.75f, 100.75f}});
    text_->setFontColor(kTextColor);
    auto* hint = ui::label(panel_, text(kTapToGoOn), {.size = 24, .color = kHintColor});
    hint->setPosition({panel_->width() / 2, hint->height() / 2 + 77.5f});
    showLine();
}

void CCPlotOnlyDialogueLayer::showLine()
{
    // A file without a whole line shows an empty panel, which the first touch closes.
    if (index_ >= static_cast<int>(lines_.size()))
        return;
    const auto& line = lines_[index_];
    const Speaker speaker = speakerOf(line.speaker);

    // The picture differs from speaker to speaker, so the sprite is made anew; on the first line
    // there is none to remove.
    if (head_)
        head_->removeFromParent();
    head_ = ui::sprite(panel_, speaker.head, {.scale = kPanelScale});
    // width() and height() are unscaled, hence the factor: a head 100 wide is drawn 155 wide and
    // centred at x 108.5, which leaves 31 at its left. Its top meets the panel's top.
    head_->setPosition({head_->width() * kPanelScale / 2 + 31, panel_->height() - head_->height() * kPanelScale / 2});

    name_->setText(speaker.name);
    // Keeps the left edge at kNameLeft whatever the length: a name 80 wide is centred at 350, and
    // the text below starts at 310.
    name_->setPosition({name_->width() / 2 + kNameLeft, kNameY});

    text_->setText(text(TextId{line.textNumber(), TextTable::Game}));
    // Measured from the top, so longer text grows downward: at a height of 60, y is 245.35. The
    // height must be read after setText.
    text_->setPosition({name_->x() - name_->width() / 2, kTextTop - text_->height()});
}

void CCPlotOnlyDialogueLayer::NextDialogue()
{
    ++index_;
    showLine();
}

void CCPlotOnlyDialogueLayer::onEnter()
{
    Layer::onEnter();
}

void CCPlotOnlyDialogueLayer::registerForTouches()
{
    const auto* scene = engine::director().runningScene();
    if (scene && scene->tag() == tags::kMainScene)
        Layer::registerForTouches();
}

bool CCPlotOnlyDialogueLayer::ccTouchBegan(const engine::Touch& /*touch*/)
{
    return true;
}

// With three lines, the touches at index 0 and 1 show the next line and the third closes the
// panel. The task id is read only here, so it can be set after create().
void CCPlotOnlyDialogueLayer::ccTouchEnded(const engine::Touch& /*touch*/)
{
    if (index_ + 1 < static_cast<int>(lines_.size())) {
        NextDialogue();
        return;
    }
    if (taskId_ != 0)
        CCMyPlayer::getMyPlayer()->gotoDoTask(taskId_);
    removeFromParent();
}
