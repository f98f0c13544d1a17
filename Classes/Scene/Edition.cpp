/*
 * Chooses the look of the login, role and loading screens by app id. `Edition::current` takes the
 * id from `GameComm` and passes it to `Edition::of`, which searches a constant table and falls
 * back to a default entry. The entries are constants that last as long as the program, so a
 * returned reference stays valid. `backgroundScale` is independent of the edition and asks the
 * installed application for its scales.
 */
#include "Scene/Edition.h"

#include "Scene/AppServices.h"
#include "Scene/SceneLogin.h"
#include "gamebase/GameComm.h"

#include <algorithm>

namespace {

// clang-format off
constexpr Edition kDefaultEdition{
    .login = {.background = "login/bg1.jpg", .logo = "login/logo.png", .logoLift = 36.4f, .logoShines = true,
              .createForm = &SceneLogin::createLogin, .channelButton = {"login/go_n.png", "login/go_s.png"}},
    .roles = {.background = "rolecreate/bg.png", .stretched = true},
    .loading = {.background = "comm/bg.jpg", .logo = "login/logo.png", .logoShift = {35, 20}, .offset = 0}};

// Each row stands alone: a field left out takes the default of its struct, not the value in
// `kDefaultEdition`. A row that wants a part of the default edition has to name it, as 9206 does
// with `roles`. Ids must differ, since the search stops at the first match.
constexpr Edition kEditions[] = {
    {.appId = 9201,
     .login = {.background = "login/bg2.jpg", .logo = "login/logo2.png", .logoLift = 10.4f,
               .versionColor = engine::kBlack, .createForm = &SceneLogin::createDUVI,
               .channelButton = {"login/go.png"}},
     .roles = {.background = "rolecreate/bgdu.jpg"},
     .loading = {.background = "comm/bg.jpg", .logo = "login/logo2.png", .logoShift = {0, -40}, .offset = -40}},
    {.appId = 9202,
     .login = {.background = "login/bg3.jpg",
               .createForm = &SceneLogin::createWOFA, .channelButton = {"login/go2_n.png", "login/go2_s.png"}},
     .roles = {.background = "rolecreate/bgwo.jpg"},
     .loading = {.background = "comm/bg2.jpg", .logo = "login/logo3.png", .logoShift = {0, -40}, .offset = -40,
                 .showsLogo = false}},
    {.appId = 9203,
     .login = {.background = "login/bg4.jpg", .logo = "login/logo4.png", .logoLift = -10.4f,
               .createForm = &SceneLogin::createNUBE, .channelButton = {"login/go3.png"}},
     .roles = {.background = "rolecreate/nube.jpg"},
     .loading = {.background = "comm/bg3.jpg", .logo = "login/logo4.png", .logoShift = {0, -40}, .offset = -40,
                 .labelColor = engine::kWhite}},
    {.appId = 9204,
     .login = {.background = "login/bg5.jpg", .logo = "login/logo5.png", .logoLift = -10.4f,
               .createForm = &SceneLogin::createFIRK, .channelButton = {"login/go4_n.png", "login/go4_s.png"}},
     .roles = {.background = "rolecreate/firk.jpg"},
     .loading = {.background = "comm/bg4.jpg", .logo = "login/logo5.png", .logoShift = {0, -100}, .offset = -100}},
    {.appId = 9205,
     .login = {.background = "login/bg6.jpg", .logo = "login/logo6.png", .logoLift = -36.4f,
               .createForm = &SceneLogin::createGUPA, .channelButton = {"login/go5_n.png", "login/go5_s.png"}},
     .roles = {.background = "rolecreate/gupa.jpg"},
     .loading = {.background = "comm/bg5.jpg", .logo = "login/logo6.png", .logoShift = {0, -80}, .offset = -80}},
    {.appId = 9206,
     .login = {.background = "login/bg7.jpg", .logo = "login/logo7.png", .logoLift = -36.4f,
               .createForm = &SceneLogin::createJEMB, .channelButton = {"login/go6_n.png", "login/go6_s.png"}},
     .roles = kDefaultEdition.roles,
     .loading = {.background = "comm/bg.jpg", .logo = "login/logo7.png", .logoShift = {0, -80}, .offset = -80}},
};
// clang-format on

} // namespace

const Edition& Edition::of(int appId)
{
    const auto* edition = std::ranges::find(kEditions, appId, &Edition::appId);
    // 9203 finds the third row; an id without a row, such as 1, reaches the end of the table and
    // gets the default edition.
    return edition != std::end(kEditions) ? *edition : kDefaultEdition;
}

const Edition& Edition::current()
{
    // The id is asked for at each call and not stored, so the answer follows whatever `GameComm`
    // reports at that moment.
    return of(GameComm::getAppId());
}

float backgroundScale()
{
    const AppServices* app = AppServices::get();
    // The larger scale lets a background cover the screen in both directions: 1.2 and 1.5 give
    // 1.5, at the price of some overhang in width. While no application is installed the scale is
    // 1.
    return app ? std::max(app->getDesignScaleX(), app->getDesignScaleY()) : 1;
}
