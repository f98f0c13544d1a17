/*
 * Shows one question with a cancel and an OK button on a page of the settings. Cancel only closes
 * the page, while OK closes it and replaces the running scene with the login scene.
 */
#include "dialogs/settings/DialogChangePlayer.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Place.h"
#include "Scene/SceneLogin.h"
#include "app/bridges/JavaBridges.h"
#include "dialogs/settings/SettingsParts.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "gamebase/Text.h"

namespace {
constexpr TextId kQuestion{840};
}

DialogChangePlayer* DialogChangePlayer::create(engine::Size size, int level)
{
    auto* page = engine::make<DialogChangePlayer>(level);
    return page->initSelf(size, true) ? page : nullptr;
}

DialogChangePlayer* DialogChangePlayer::open(ui::Parent host, int level)
{
    return ui::add(host, create({364, 195}, level));
}

bool DialogChangePlayer::initSelf(engine::Size size, bool dim)
{
    DialogSetComm::initSelf(size, dim);
    auto* question =
        ui::label(frame(), text(kQuestion), {.size = 26, .color = settings_page::kInk, .at = ui::kCentered});
    // Lifts the question from the centre by its own height, which is known only once the label
    // exists.
    question->setY(question->y() + question->height());
    settings_page::cancelAndOk(
        *this, {45.5f, 16.9f}, [this] { onClickCancel(); }, [this] { onClickOk(); });
    return true;
}

void DialogChangePlayer::onClickOk()
{
    engine::log("pOtherChannel = {}", QvNativePhoneUtils::getOtherChannel());
    // The page closes while its own scene is still in place, and only then is the scene replaced.
    close();
    engine::director().replaceScene(SceneLogin::scene(false));
}
