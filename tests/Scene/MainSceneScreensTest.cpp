/*
 * Catalogues the main scene as it stands after loading, with nothing further opened.
 */
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

namespace {

const Catalogue screens("main", {
                                    {"hud", "After loading", Setting::MainScene, [](ScreenTest&) {}},
                                });

} // namespace
