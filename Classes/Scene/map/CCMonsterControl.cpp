/*
 * Builds the standing figure of a monster: create makes the node, and initItem loads the model,
 * adds body, name and shadow, and fails if there is no model. Afterwards the figure does nothing
 * by itself but play its frames.
 */
#include "Scene/map/CCMonsterControl.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/ui/Basics.h"
#include "Scene/map/FigureBody.h"
#include "engine/Environment.h"
#include "logic/battle/VXGameMonsterMgr.h"

#include <algorithm>

namespace {

// The id is first looked up among the monster types and only then among the single monsters; an id
// found in neither gives an empty name.
std::string nameOf(int monsterId)
{
    const auto* monsters = VXGameMonsterMgr::getInstance();
    if (const auto* type = monsters->findMonsterType(monsterId))
        return type->name;
    const auto* monster = monsters->findMonsterItemById(monsterId);
    return monster ? monster->name : "";
}

} // namespace

CCMonsterControl* CCMonsterControl::create(int, int monsterId)
{
    auto* monster = engine::make<CCMonsterControl>();
    return monster->initItem(monsterId) ? monster : nullptr;
}

bool CCMonsterControl::initItem(int monsterId)
{
    monsterId_ = monsterId;
    auto model = figure::loadMonster(monsterId);
    if (!model)
        return false;

    // So that monsters side by side do not move in step.
    std::ranges::rotate(model->frames, model->frames.begin() + engine::randomBelow(std::ssize(model->frames)));
    body_ = add(figure::createBody(model->frames, 0.5f));
    setSize(body_->size());
    body_->setPosition({width() - model->foot.x, -model->foot.y});

    // A head height of 0 stands for the full height. With a height of 150 and a foot.y of 20, the
    // name then sits at 130.
    const float headHeight = model->headHeight != 0 ? model->headHeight : height();
    ui::add(this, CCLableWithStroke::create(nameOf(monsterId), 20), {.at = {width() / 2, headHeight - model->foot.y}});
    ui::sprite(this, "main/shadow.png", {.at = {width() / 2, 0}, .z = -1});
    setScale(1.15f);
    return true;
}
