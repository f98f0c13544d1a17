/*
 * Keeps one list of aims for the whole program. Each factory function appends an Aim and returns a
 * copy, so a namespace-scope constant is enough to register one, and all() hands the list over for
 * printing.
 */
#include "Aim.h"

namespace {

std::vector<Aim>& declared()
{
    // Built on the first call, so it exists however early another file's constants declare aims.
    static std::vector<Aim> aims;
    return aims;
}

} // namespace

Aim Aim::ratio(std::string title, std::string measured, std::string baseline, double limit)
{
    return declared().emplace_back(Aim{
        .title = std::move(title), .measured = std::move(measured), .baseline = std::move(baseline), .limit = limit});
}

Aim Aim::milliseconds(std::string title, std::string measured, double limit)
{
    return declared().emplace_back(Aim{.title = std::move(title), .measured = std::move(measured), .limit = limit});
}

Aim Aim::counted(std::string title, std::string measured, std::string counter, double limit)
{
    return declared().emplace_back(
        Aim{.title = std::move(title), .measured = std::move(measured), .counter = std::move(counter), .limit = limit});
}

const std::vector<Aim>& Aim::all()
{
    return declared();
}
