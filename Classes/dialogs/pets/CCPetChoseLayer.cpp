/*
 * Lays out one menu entry for each id in kOffered and stores the id as the entry's tag, which is
 * how the tap handler learns what was chosen. When the first pet's type is known, building the
 * dialog runs that same handler on it, so a choice stands before any touch. The confirm button
 * then hands chosen_ to the task module and to the player object.
 */
#include "dialogs/pets/CCPetChoseLayer.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GamePlayerTask.h"
#include "logic/battle/VXGameMonsterMgr.h"

#include <fmt/format.h>

using engine::Size;

namespace {

// Shares of the window's width and height: a 1000 x 600 window gives a dialog of 830 x 456.
constexpr float kWidthShare = 0.83f;
constexpr float kHeightShare = 0.76f;

} // namespace

CCPetChoseLayer* CCPetChoseLayer::create(int level)
{
    auto* dialog = engine::make<CCPetChoseLayer>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

CCPetChoseLayer* CCPetChoseLayer::open(int level)
{
    return ui::openDialog(create(level));
}

bool CCPetChoseLayer::initSelf()
{
    const Size window = engine::winSize();
    if (!DialogSetComm::initSelf({window.width * kWidthShare, window.height * kHeightShare}, true))
        return false;
    engine::Node& background = frame();
    const Size title = ui::pictureSize("pet/chose_title.png");
    ui::sprite(background, "pet/chose_title.png",
               {.at = {background.width() / 2, background.height() - title.height * 0.75f}});

    auto* menu = ui::menu(background, {.size = background.size()});
    const Size item = ui::pictureSize("pet/chose_pet_bg.png");
    // Three equal gaps, left, between and right, cut to whole units. A menu 500 wide with items
    // 200 wide gives trunc(100 / 3) = 33, so the entries start at 33 and 266.
    const float gap = std::trunc((menu->width() - 2 * item.width) / 3);
    for (int k = 0; k < 2; ++k) {
        const int petId = kOffered[k];
        auto* entry = engine::MenuItem::create([this](engine::MenuItem& tapped) { onClickPet(tapped); });
        entry->setSize(item);
        ui::add(menu, entry,
                {.tag = petId,
                 .at = {gap + static_cast<float>(k) * (item.width + gap), menu->height() / 2},
                 .anchor = ui::kLeft});
        ui::sprite(entry, "pet/chose_pet_bg.png", {.at = ui::kCentered});
        // Without a type the entry keeps only its background, and the continue also skips the
        // preselection below.
        const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(petId);
        if (!type)
            continue;
        ui::sprite(entry, fmt::format("monster/monster_{}/head.png", petId), {.at = ui::kCentered});
        const Size plate = ui::pictureSize("pet/chose_name_bg.png");
        auto* name = ui::sprite(entry, "pet/chose_name_bg.png", {.at = {item.width / 2, plate.height * 1.5f}});
        ui::label(name, type->name, {.size = 24, .color = {255, 253, 233}, .at = ui::kCentered, .anchor = ui::kMiddle});
        const std::string kind = fmt::format("pet/chose_type_{}.png", type->feature);
        const Size kindSize = ui::pictureSize(kind);
        ui::sprite(entry, kind, {.at = {kindSize.width * 0.75f, item.height * 0.75f + kindSize.height / 2}});
        // The entry is marked as pressed and its handler called directly, so that chosen_ and the
        // selection mark agree from the start.
        if (k == 0) {
            entry->selected();
            onClickPet(*entry);
        }
    }

    auto* sure = ui::button(*menu, {.skin = ui::kBtn2,
                                    .picture = "commBtn/sure.png",
                                    .at = {menu->width() / 2, ui::pictureSize("commBtn/btn2_n.png").height},
                                    .sound = ui::Sound::Click,
                                    .onTap = [this] { onClickSureBtn(); }});
    (void)sure;
    return true;
}

// The mark is a child of the tapped entry, so moving it means removing the old one and making
// another. frame_ is this mark, while frame() is the dialog's background.
void CCPetChoseLayer::onClickPet(engine::MenuItem& item)
{
    chosen_ = item.tag();
    if (frame_)
        frame_->removeFromParent();
    const Size picture = ui::pictureSize("active/select.png");
    frame_ = ui::sprite(item, "active/select.png", {.at = ui::kCentered});
    // Stretches the mark beyond the entry in the ratios 98:76 and 130:108, so an entry 152 wide
    // gets a mark 196 wide. A picture without a size is left unscaled, since its size is the
    // divisor.
    if (picture.width > 0 && picture.height > 0)
        frame_->setScale(item.width() * 98 / (76 * picture.width), item.height() * 130 / (108 * picture.height));
}

void CCPetChoseLayer::onClickSureBtn()
{
    roleData<GamePlayerTask>().overTask(kPetTask, chosen_);
    close();
    CCMyMap::shareMyMap()->setSelectNpc(-1);
    auto* player = CCMyPlayer::getMyPlayer();
    player->setSelectTask(-1);
    player->setNewPetId(chosen_);
}
