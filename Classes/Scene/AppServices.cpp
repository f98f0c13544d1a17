/*
 * Keeps a borrowed pointer, which `install` replaces and `get` returns.
 */
#include "Scene/AppServices.h"

namespace {
AppServices* installed = nullptr;
}

AppServices* AppServices::get()
{
    return installed;
}

void AppServices::install(AppServices* services)
{
    installed = services;
}
