#include "Aim.h"

namespace {

std::vector<Aim>& declared()
{
    static std::vector<Aim> aims;
    return aims;
}

} // namespace

Aim Aim::ratio(std::string title, std::string measured, std::string baseline, double limit)
{
    return declared().emplace_back(Aim{std::move(title), std::move(measured), std::move(baseline), limit});
}

Aim Aim::milliseconds(std::string title, std::string measured, double limit)
{
    return declared().emplace_back(Aim{.title = std::move(title), .measured = std::move(measured), .limit = limit});
}

const std::vector<Aim>& Aim::all()
{
    return declared();
}
