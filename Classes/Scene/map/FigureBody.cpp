/*
 * Loads the frames and anchor data of an NPC or monster and turns frames into a looping sprite.
 * The public loaders choose the paths, the frame name pattern and the first frame number, and one
 * shared function does the reading. The anchor file comes first, because its number of points
 * decides how many frames are asked of the sheet.
 */
#include "Scene/map/FigureBody.h"

#include "ControlExt/ui/Place.h"
#include "Scene/map/SheetFrames.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "logic/map/VXGameNpcMgr.h"

namespace figure {
namespace {

std::string monsterFolder(int file)
{
    return fmt::format("monster/monster_{}", file);
}

std::optional<Model> load(const std::string& anchorFile, const std::string& plist, fmt::format_string<int&> frameName,
                          int firstFrame)
{
    const auto anchors = GameComm::parseAcitonAnchorPoint(anchorFile);
    if (!anchors)
        return std::nullopt;

    const SheetFrames sheet(plist);
    // The last number is included: 8 points ask for frames 1 to 8 when counting from 1, and 0 to 7
    // when counting from 0.
    const auto frames = sheet.numbered(frameName, firstFrame, firstFrame + std::ssize(anchors->points) - 1);
    if (frames.empty()) {
        engine::log("[er]{} has no frames", plist);
        return std::nullopt;
    }
    // Only the first anchor point is kept, as the foot for the whole loop.
    return Model{{frames.begin(), frames.end()}, anchors->points.front(), anchors->value};
}

} // namespace

std::string folderOf(const VXGameNpcItem& npc)
{
    return npc.type == VXGameNpcItem::kPerson ? fmt::format("npc/npc_{}", npc.file) : monsterFolder(npc.file);
}

std::optional<Model> loadNpc(const VXGameNpcItem& npc)
{
    const std::string folder = folderOf(npc);
    // A person's frames count from 1, those of both monster kinds from 0.
    if (npc.type == VXGameNpcItem::kPerson) {
        const std::string stem = fmt::format("{}/npc_{}", folder, npc.file);
        return load(stem + ".txt", stem + ".plist", "image_{}.png", 1);
    }
    if (npc.type == VXGameNpcItem::kOtherMonster)
        return load(folder + "/anchor.txt", fmt::format("{}/{}.plist", folder, npc.file), "{}.png", 0);
    return loadMonster(npc.file);
}

std::optional<Model> loadMonster(int file)
{
    const std::string folder = monsterFolder(file);
    // A monster without a standing sheet falls back on the "s_" frames of its fight sheet.
    if (engine::files::exists(folder + "/stand.plist"))
        return load(folder + "/anchor.txt", folder + "/stand.plist", "image_{}.png", 0);
    return load(folder + "/anchor.txt", folder + "/fight.plist", "s_{}.png", 0);
}

engine::Sprite* createBody(const Frames& frames, float secondsPerFrame)
{
    // The list must not be empty, which holds for the frames of any loaded Model.
    auto* body = engine::Sprite::create(frames.front().get());
    body->setAnchor(ui::kBottom);
    if (frames.size() > 1) {
        const std::vector<engine::SpriteFrame*> loop(frames.begin(), frames.end());
        body->runAction(engine::act::repeatForever(engine::act::animate(loop, secondsPerFrame)));
    }
    return body;
}

} // namespace figure
