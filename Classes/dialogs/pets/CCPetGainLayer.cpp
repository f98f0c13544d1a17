/*
 * Builds the effect for a newly gained pet and runs it to its end through chained actions. The
 * sheet animations, the looping figure with its name and the line of light all start while the
 * layer is being made. The line's sequence is the clock for the rest: it starts the figure's fade,
 * plays its own frames, and then has the layer close itself.
 */
#include "dialogs/pets/CCPetGainLayer.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/hud/CCSystoleMenu.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "logic/battle/VXGameMonsterMgr.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace act = engine::act;
using engine::Size;
using engine::SpriteFrame;
using engine::Vec2;

namespace {

constexpr int kNoPet = -1;
constexpr int kTargetTag = 1001;
constexpr float kLineLength = 320;
// The turn effect's size, by which the words above it and the name plate below it stand, whatever its frames' sizes.
constexpr Size kTurnSize{420, 400};
constexpr Size kHaloSize{160, 130};

// The frames of a sheet, which is loaded only for the look-up.
std::vector<SpriteFrame*> framesOf(std::string_view sheet, const std::vector<std::string>& names)
{
    auto& cache = engine::frameCache();
    cache.loadSheet(sheet);
    std::vector<SpriteFrame*> frames;
    for (const auto& name : names) {
        if (auto* frame = cache.find(name))
            frames.push_back(frame);
    }
    cache.unloadSheet(sheet);
    return frames;
}

// Both ends of a run are included and runs may overlap: {1, 10} and {4, 9} give numbers 1 to 10
// and then 4 to 9 again, 16 names in all, so a stretch of an animation can be repeated.
std::vector<std::string> numberedNames(std::string_view pattern, std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<std::string> names;
    for (const auto& [first, last] : runs) {
        for (int n = first; n <= last; ++n)
            names.push_back(fmt::format(fmt::runtime(pattern), n));
    }
    return names;
}

engine::Sprite* playOnce(engine::Node& parent, Size size, std::vector<SpriteFrame*> frames, float seconds)
{
    auto* sprite = ui::add(parent, engine::make<engine::Sprite>(), {.at = ui::kCentered});
    sprite->setSize(size);
    // Without frames the sprite stays blank but is still returned, so the caller gets a node
    // either way.
    if (!frames.empty()) {
        sprite->setFrame(frames.front());
        sprite->runAction(act::animate(frames, seconds));
    }
    return sprite;
}

} // namespace

CCPetGainLayer* CCPetGainLayer::create(int level, int petId)
{
    auto* layer = engine::make<CCPetGainLayer>(level);
    return layer->initSelf(petId) ? layer : nullptr;
}

CCPetGainLayer* CCPetGainLayer::open(int level, int petId)
{
    return ui::openDialog(create(level, petId));
}

bool CCPetGainLayer::initSelf(int petId)
{
    // The player's new pet id is cleared before the type is looked up, so it is reset even when
    // the layer cannot be made.
    if (auto* player = CCMyPlayer::getMyPlayer(false))
        player->setNewPetId(kNoPet);
    const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(petId);
    if (!type)
        return false;

    turn_ =
        playOnce(*this, kTurnSize, framesOf("pet/cwcx.plist", numberedNames("cwcx{:04}.png", {{1, 10}, {4, 9}})), 0.1f);
    playOnce(*this, kHaloSize, framesOf("pet/cwgq.plist", numberedNames("cwgq{:04}.png", {{1, 11}})), 0.1f);

    auto* pet = ui::add(*this, engine::make<engine::Sprite>(), {.tag = kPetTag, .at = ui::kCentered});
    const std::string sheet = fmt::format("monster/monster_{0}/{0}.plist", petId);
    auto& cache = engine::frameCache();
    cache.loadSheet(sheet);
    const auto frames = cache.numbered([](int n) { return fmt::format("{}.png", n); }, 0, 20);
    cache.unloadSheet(sheet);
    if (!frames.empty()) {
        pet->setFrame(frames.front());
        pet->runAction(act::repeatForever(act::animate(frames, 0.1f)));
    }

    const Vec2 middle = center();
    // The words rest on the upper edge of the 400-high turn effect, 200 above the middle, and the
    // name plate hangs from its lower edge, 200 below.
    const float turnTop = middle.y + kTurnSize.height / 2;
    const float turnBottom = middle.y - kTurnSize.height / 2;
    const Size words = ui::pictureSize("pet/gain_pet_ttf.png");
    ui::sprite(*this, "pet/gain_pet_ttf.png", {.at = {middle.x, turnTop + words.height / 2}});
    const Size plate = ui::pictureSize("pet/pet_name_big.png");
    auto* name = ui::sprite(*this, "pet/pet_name_big.png", {.at = {middle.x, turnBottom - plate.height / 2}});
    ui::label(name, type->name, {.size = 26, .at = ui::kCentered, .anchor = ui::kMiddle});
    addLightLine();
    return true;
}

void CCPetGainLayer::addLightLine()
{
    const Vec2 middle = center();
    line_ = ui::add(*this, engine::make<engine::Sprite>(), {.at = middle, .anchor = ui::kTop, .z = 1});
    line_->setSize({100, kLineLength});
    auto* scene = GameComm::getMainLayer();
    auto* menu = scene ? scene->getMenu() : nullptr;
    const auto* target = menu ? menu->findMenuItemByIndex(kTargetTag) : nullptr;
    // Without the main scene, its menu or the button, the line keeps its plain size and hangs
    // straight down, and the effect still runs to its end.
    if (target) {
        const Vec2 toward = toLocal(target->worldBox().center());
        const float distance = std::hypot(toward.x - middle.x, toward.y - middle.y);
        if (distance > 0) {
            // The divisor is 320 * 260 / 300, about 277.3, so a target 416 away gives a scale of
            // 1.5. Only the length is stretched.
            line_->setScaleY(distance / (kLineLength * 260 / 300));
            // Only the sideways offset sets the angle: a target to the left by half the distance
            // gives asin(0.5), 30 degrees. This suits a button below the middle, as the line hangs
            // from its top end.
            line_->setRotation(std::asin((middle.x - toward.x) / distance) * 180 / std::numbers::pi_v<float>);
        }
    }
    auto frames = framesOf("pet/ydgx.plist", numberedNames("ydgx{:04}.png", {{1, 6}}));
    // The figure starts fading after one second, as the line's frames begin to play. The layer is
    // told to go only after the line has faded too.
    line_->runAction(act::sequence({act::delay(1), act::call([this] { runPetFadeOut(); }), act::animate(frames, 0.15f),
                                    act::fadeOut(0.5f), act::call([this] { disappearSelfEffect(); })}));
}

void CCPetGainLayer::runPetFadeOut()
{
    if (auto* pet = childByTag(kPetTag)) {
        // The figure's animation repeats forever, so it is stopped before the fade, which then
        // works on a still picture.
        pet->stopAllActions();
        pet->runAction(act::fadeOut(1));
    }
}

void CCPetGainLayer::disappearSelfEffect()
{
    runAction(act::sequence({act::delay(0.2f), act::call([this] { close(); })}));
}
