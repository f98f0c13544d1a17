/*
 * Sets up the figure of a pet, monster or boss: its layers, standing animation, direction, name
 * colour and, for one member id, a glow. initItem runs the steps in a fixed order, since the
 * animation is built from the member and the figure set before it. The figure's height is worked
 * out while the frames are read and is needed by whatever is placed above it. Skills are left
 * wholly to the base class.
 */
#include "fight/FightMonster.h"

#include "engine/Animation.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Sprite.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "particles/ParticleEffect.h"

namespace {

constexpr float kFigureScale = 1.2f;
constexpr int kMostStandFrames = 20;
constexpr int kTallType = 8045;

// Slots 0 to 8 are the left side; a negative slot or one above 8 counts as the right.
bool isLeftSide(int slot)
{
    return slot >= 0 && slot <= 8;
}

const VXGameMonsterItem* monsterOf(const VXGameFightObjMember& member)
{
    const VXGameMonsterMgr* monsters = VXGameMonsterMgr::existing();
    return monsters ? monsters->findMonsterItemById(member.getMemberId()) : nullptr;
}

// Some figures stand above their frame's top.
float heightCut(const VXGameFightObjMember& member)
{
    // The cuts add up, so a member may have both the one for its type and the one for its id.
    // Without a monster item only the id counts.
    const VXGameMonsterItem* monster = monsterOf(member);
    float cut = monster && monster->monsterType == kTallType ? 200 : 0;
    if (member.getMemberId() == 9014)
        cut += 35;
    if (member.getMemberId() == 9022)
        cut += 80;
    return cut;
}

} // namespace

FightMonster* FightMonster::create(const VXGameFightObjMember& member)
{
    auto* monster = engine::make<FightMonster>();
    return monster->initItem(member) ? monster : nullptr;
}

bool FightMonster::initItem(const VXGameFightObjMember& member)
{
    // Comes first because initStandAction asks getMember for the member and gives up without one.
    setMember(member);
    makeLayers();
    addFigure(kFigureScale, isLeftSide(member.getIndex()));
    initStandAction();
    initFightActoin();
    runStandAction();

    engine::Color nameColor = engine::kWhite;
    // Other member types, and monsters without an item, keep the white name.
    if (member.getMemberType() == kMonster)
        if (const VXGameMonsterItem* monster = monsterOf(member))
            nameColor = monster->nameColor;
    addFigureParts(member.getMemberMaxHp(), nameColor);

    if (member.getMemberId() == kGlowMember)
        if (auto* glow = engine::ParticleEffect::create("NewParticles/pet9020_dj.p")) {
            glow->setAnchor({0.5f, 0});
            glow->setSpace(engine::ParticleSpace::Attached);
            glow->setPosition({0, 0});
            addChild(glow);
            glow->start();
        }
    return true;
}

void FightMonster::initStandAction()
{
    const VXGameFightObjMember* member = getMember();
    const std::string sheet = fightSheet();
    if (!member || !engine::files::exists(sheet) || !engine::frameCache().loadSheet(sheet))
        return;
    const auto nameOf = [](int i) { return formatText("s_%d.png", i); };
    int available = 0;
    // Frames are counted from s_0 up to the first gap, and at most 20 of them.
    while (available < kMostStandFrames && engine::frameCache().find(nameOf(available)))
        ++available;

    std::vector<engine::SpriteFrame*> frames;
    // A sheet without standing frames leaves the figure still.
    const int start = available > 0 ? engine::randomBelow(available) : 0;
    for (int k = 0; k < available; ++k) {
        // Walks once round the frames from a random start, so that figures of one kind need not
        // move in step. With 4 frames and a start of 2 the order is 2, 3, 0, 1.
        const int index = (start + k) % available;
        engine::SpriteFrame* frame = engine::frameCache().find(nameOf(index));
        if (!frame) {
            if (frames.size() < 2)
                continue;
            break;
        }
        frames.push_back(frame);
        // Frame 0 alone sets the height, whichever frame comes first. A frame 200 high with no cut
        // gives (200 + 5) * 1.2 = 246.
        if (index == 0)
            setFigureHeight((frame->rect().height + 5 - heightCut(*member)) * kFigureScale);
    }
    setStandAnimation(engine::Animation::create(frames, 0.2f));
    if (engine::Sprite* figure = getFigure(); figure && !frames.empty())
        figure->setFrame(frames.front());
    // The sheet goes last: the frames are held here as bare pointers into the cache until the
    // animation and the figure have been given them.
    engine::frameCache().unloadSheet(sheet);
}

void FightMonster::runSkillAction(int kind, int skillId, FightReport report)
{
    FightBaseNode::runSkillAction(kind, skillId, std::move(report));
}

void FightMonster::initDirection()
{
    if (isLeftSide(getSlot()))
        if (engine::Sprite* figure = getFigure())
            figure->setFlippedX(true);
}
