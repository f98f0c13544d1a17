/*
 * Forwards each call to the implementation that a living Provide has put in place, or to the
 * absent screen. The choice is made afresh at each call, so a reference from questions() or
 * scenes() must not be kept beyond that Provide's life.
 */
#include "gamebase/Screens.h"

#include "engine/Log.h"

namespace screens {

void tip(std::string_view text, Host host)
{
    Provide<Tips>::current().addTip(text, host);
}

void showWait()
{
    Provide<WaitDialog>::current().show();
    engine::log("ShowWaitDialog");
}

void closeWait()
{
    Provide<WaitDialog>::current().close();
    engine::log("CloseWaitDialog");
}

bool isWaitShown()
{
    return Provide<WaitDialog>::current().isShown();
}

Questions& questions()
{
    return Provide<Questions>::current();
}

Scenes& scenes()
{
    return Provide<Scenes>::current();
}

MainScene& mainScene()
{
    return Provide<MainScene>::current();
}

Map& map()
{
    return Provide<Map>::current();
}

OwnFigure& ownFigure()
{
    return Provide<OwnFigure>::current();
}

Guide& guide()
{
    return Provide<Guide>::current();
}

Dialogs& dialogs()
{
    return Provide<Dialogs>::current();
}

} // namespace screens
