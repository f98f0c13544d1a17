/*
 * Shows short messages on a layer without keeping a list of them: `addTip` and `removeAllTip` find
 * the tips by their tag among the layer's children. A new tip first displaces the oldest if the
 * layer is full, then pushes the others up and rises itself. A tip also removes itself when its
 * time is over.
 */
#include "dialogs/DialogTip.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "gamebase/SceneTags.h"

#include <algorithm>

namespace act = engine::act;
using engine::Node;

namespace {

constexpr std::size_t kMaxTips = 4;
constexpr float kLifeSeconds = 2;
constexpr int kZ = 1000;

// Without a running scene the result is null even for a given layer, and the callers then do
// nothing.
Node* targetOf(Node* layer)
{
    if (!engine::director().runningScene())
        return nullptr;
    return layer ? layer : runningMainLayer();
}

// The oldest first.
std::vector<engine::Ref<Node>> tipsOn(const Node& layer)
{
    // A copy that holds references, so callers can remove tips from the layer while they loop over
    // it.
    auto tips = layer.children();
    std::erase_if(tips, [](const Node* child) { return child->tag() != tags::kTips; });
    return tips;
}

void rise(Node& tip)
{
    // A step of 40 clears a tip's height of 38, leaving a gap of 2 between neighbours.
    tip.runAction(act::moveBy(0.5f, {0, 40}));
}

} // namespace

TipItem::~TipItem()
{
    engine::log("Dialog TipItem Remove");
}

TipItem* TipItem::create(std::string_view text)
{
    auto* tip = engine::make<TipItem>();
    return tip->initSelf(text) ? tip : nullptr;
}

bool TipItem::initSelf(std::string_view text)
{
    text_ = text;
    auto* words =
        ui::richText(nullptr, text, {.size = 22, .color = {240, 237, 215}, .box = {engine::winSize().width, 22}});
    // The words are laid out before this because they set the width: 200 wide gives 245, while 100
    // would give 145 and is raised to 212.
    setSize({std::max(words->width() + 45, 212.0f), 38});
    auto* background =
        ui::panel(this, "main/tipbg.png",
                  {.size = size(), .source = {0, 0, 212, 32}, .insets = {20, 10, 172, 12}, .at = ui::kCentered});
    ui::place(background, words, {.at = ui::kCentered});
    runAction(act::sequence({act::delay(kLifeSeconds), act::call([this] { destroySelf(); })}));
    return true;
}

void TipItem::destroySelf()
{
    // Removal comes last because it may release the final reference to this tip.
    stopAllActions();
    removeFromParent();
}

DialogTip::DialogTip() : visibleSize_(engine::winSize()) {}

void DialogTip::addTip(std::string_view text, Node* layer)
{
    Node* target = targetOf(layer);
    if (!target)
        return;
    if (const auto shown = tipsOn(*target); shown.size() >= kMaxTips)
        shown.front()->removeFromParent();
    // Collected anew, so a tip just removed is not moved. With four shown, the oldest goes, three
    // rise and the new one makes four again.
    for (const auto& older : tipsOn(*target))
        rise(*older);
    rise(*ui::add(target, TipItem::create(text),
                  {.tag = tags::kTips, .at = {visibleSize_.width / 2, visibleSize_.height - 180}, .z = kZ}));
}

void DialogTip::removeAllTip(Node* layer)
{
    if (const Node* target = targetOf(layer)) {
        for (const auto& tip : tipsOn(*target))
            tip->removeFromParent();
    }
}
