/*
 * Fills a framed dialog that has two tabs and a single page node; choosing a tab empties the page
 * and builds the chosen view into it. The world view lays a button over every map that has a world
 * position and hands a tap to a Lua script. The current-map view shrinks positions from the map's
 * figure layer onto a small picture, and a tap on an NPC or an exit there starts a walk and closes
 * the dialog. Both views use the map id that is read once while the dialog is set up.
 */
#include "Scene/map/DialogWorldMap.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/MapTransfer.h"
#include "engine/Actions.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "lua/LuaEngine.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Node;
using engine::Vec2;

namespace {

constexpr TextId kCurrentMap{172};
constexpr TextId kWorld{174};

constexpr float kPictureScale = 1.3f;
constexpr int kMarkerZ = 2;
constexpr int kTravelCharm = 10070001;

// A map counts as absent from the world picture when either coordinate is zero or less. Null is
// taken too, so the result of findMap can be passed in unchecked.
std::optional<Vec2> worldPointOf(const VXGameMapData* map)
{
    return map && map->worldX > 0 && map->worldY > 0 ? std::optional(Vec2{map->worldX, map->worldY}) : std::nullopt;
}

engine::Action* hop(float seconds, float height)
{
    // The jump covers no distance, so the node lands where it started and does not drift however
    // often it repeats.
    return act::repeatForever(act::jumpBy(seconds, {}, height, 1));
}

void addOwnMarker(Node& picture, Vec2 ring, Vec2 pin, int z)
{
    // Ring and pin have separate points because the world view sets the ring 5 below the pin,
    // while the current map uses one point for both. Only the pin hops; it is anchored at its
    // bottom, so its tip marks the spot.
    ui::sprite(picture, "worldmap/self0.png", {.at = ring, .z = z});
    ui::sprite(picture, "worldmap/self1.png", {.at = pin, .anchor = ui::kBottom, .z = z})->runAction(hop(0.4f, 5));
}

// The picture lies on a scroll: a roller at either side, and a rim between them.
struct Scroll {
    Node* left;
    Node* middle;
    Node* right;
};

Scroll addScroll(Node& picture, int rollerZ)
{
    // The rollers stick out 5 beyond the picture on either side. The current map raises them to
    // the markers' z, the world view leaves them at 0.
    const auto [width, height] = picture.size();
    return {
        ui::sprite(picture, "worldmap/left.png", {.at = {-5, height / 2}, .anchor = ui::kLeft, .z = rollerZ}),
        ui::sprite(picture, "worldmap/mid.png", {.at = ui::kCentered}),
        ui::sprite(picture, "worldmap/right.png", {.at = {width + 5, height / 2}, .anchor = ui::kRight, .z = rollerZ})};
}

void addFittedScroll(Node& picture)
{
    const auto [left, middle, right] = addScroll(picture, kMarkerZ);
    // Both sizes are divisors below. If either is missing, the scroll keeps its natural size.
    if (left->height() <= 0 || middle->width() <= 0)
        return;
    // All three parts take the ratio of the left roller: a picture 400 high and a roller 200 high
    // give a vertical scale of 2. The rim alone is also stretched sideways, to 15 less than the
    // picture's width.
    for (Node* part : {left, middle, right})
        part->setScaleY(picture.height() / left->height());
    middle->setScaleX((picture.width() - 15) / middle->width());
}

} // namespace

DialogWorldMap* DialogWorldMap::create(int level)
{
    auto* dialog = engine::make<DialogWorldMap>(level);
    dialog->setTag(kTag);
    return dialog->initSelf() ? dialog : nullptr;
}

DialogWorldMap* DialogWorldMap::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogWorldMap::initSelf()
{
    // The inherited overload builds the frame. It is reachable only through the using-declaration
    // in the class, because the overload without parameters would hide it.
    if (!initSelf("worldmap/title.png", true, {890, 615}))
        return false;
    // The tabs' handler reads this id and the page, so both have to be set before addTabs runs.
    mapId_ = CCMyMap::shareMyMap()->getCurMapId();

    const ui::Size outer{content().width() - 5, 565};
    // The sizes are nested: 565 high outside, 547 for the inner panels and 537 for the page.
    const ui::Size inner = outer - ui::Size{18, 18};
    auto* board =
        ui::panel(content(), "commFrame/main_bg_2.png",
                  {.size = outer, .source = {0, 0, 69, 65}, .at = {content().width() / 2, 3}, .anchor = ui::kBottom});
    ui::panel(board, "commFrame/kuang.png",
              {.size = outer, .source = {0, 0, 128, 128}, .insets = {15, 15, 98, 98}, .at = ui::kCentered});
    ui::panel(board, "commFrame/bg_bottom.png",
              {.size = inner, .source = {0, 0, 30, 30}, .insets = {5, 5, 20, 20}, .at = ui::kCentered});
    ui::panel(board, "commFrame/kuang2.png",
              {.size = inner, .source = {0, 0, 128, 128}, .insets = {42, 42, 44, 44}, .at = ui::kCentered});
    page_ = ui::node(board, {.size = inner - ui::Size{10, 10}, .at = ui::kCentered, .anchor = ui::kMiddle});
    addTabs();
    return true;
}

void DialogWorldMap::addTabs()
{
    constexpr ui::Size kBarSize{52, 210};
    auto* bar = ui::menu<CCMenuSimple>(
        frame(), {.size = kBarSize, .at = {5 - kBarSize.width, 330}, .priority = touchPriority() - 2});
    for (const auto& [tag, caption] : {std::pair{kWorldTab, kWorld}, {kCurrentMapTab, kCurrentMap}}) {
        auto* tab = ui::button(bar, {.skin = {"commBtn/Rtab_s.png", "commBtn/Rtab_n.png"},
                                     .tag = tag,
                                     .anchor = ui::kTopLeft,
                                     .sound = ui::Sound::Tab,
                                     .onTap = [this](engine::MenuItem& item) { onClickMenuItem(item.tag()); }});
        // Tabs hang from their top left corner. The world tab starts at the bar's top, 210, and
        // the other one at its own height, so that its lower edge rests on the bar's bottom.
        tab->setY(tag == kWorldTab ? kBarSize.height : tab->height());
        ui::sideCaption(*tab, text(caption),
                        {.size = 26, .color = {57, 34, 14}, .box = {25, 53}, .spacing = 12, .offset = {0, -6}});
    }
    ui::activateTab(*bar, kWorldTab);
}

void DialogWorldMap::onClickMenuItem(int tab)
{
    // The views only add to the page, so without this they would pile up. The tapped tab hangs in
    // the bar and not in the page, so it outlives its own handler.
    page_->removeAllChildren();
    tab == kWorldTab ? onInitWorldMap() : onInitCurMap();
}

void DialogWorldMap::onInitWorldMap()
{
    auto* world = ui::sprite(page_, "worldmap/world.png", {.at = ui::kCentered, .scale = kPictureScale});
    const auto [left, middle, right] = addScroll(*world, 0);
    for (Node* part : {left, middle, right})
        part->setScale(1.1f, 1.05f);

    const auto& maps = *VXGameMapMgr::getInstance();
    // No marker appears when the current map is unknown or has no world position.
    if (const auto here = worldPointOf(maps.findMap(mapId_)))
        addOwnMarker(*world, *here - Vec2{0, 5}, *here, 0);

    auto* places = ui::menu(world, {.size = world->size() * kPictureScale, .priority = controlPriority()});
    // The map's id travels as the button's tag, which is all that the tap handler gets.
    for (const auto& [mapId, map] : maps.maps()) {
        if (const auto point = worldPointOf(&map)) {
            ui::button(places, {.size = {130, 130},
                                .tag = mapId,
                                .at = *point,
                                .sound = ui::Sound::Click,
                                .onTap = [this](engine::MenuItem& place) { onClickMapControl(place.tag()); }});
        }
    }
}

void DialogWorldMap::onClickMapControl(int mapId) const
{
    const auto* map = VXGameMapMgr::getInstance()->findMap(mapId);
    if (!map)
        return;
    auto& lua = lua::LuaEngine::shared();
    // The file has to run before its main can be called. If it fails, the tap does nothing.
    if (!lua.executeFile("conf/DialogConvey.lua"))
        return;
    const int charms = roleData<VXGamePlayerBag>().getArticleCountById(kTravelCharm);
    // The script gets the map's id, its minimum level, the number of charms in the bag, and one
    // more than this dialog's level. The dialog itself stays open here.
    lua.call("main", {static_cast<long long>(mapId), static_cast<long long>(map->suitMinLevel),
                      static_cast<long long>(charms), static_cast<long long>(level() + 1)});
}

void DialogWorldMap::onInitCurMap()
{
    const auto& map = *CCMyMap::shareMyMap();
    const auto& maps = *VXGameMapMgr::getInstance();
    auto* picture = ui::sprite(page_, fmt::format("map/{0}/{0}.png", maps.getMapFile(mapId_)),
                               {.at = ui::kCentered, .scale = kPictureScale});
    addFittedScroll(*picture);
    // Without the figure layer there is no size to scale positions by, so the picture stays
    // without markers.
    if (!map.getFigureLayer())
        return;

    // Converts a point of the figure layer to one of the picture by proportion. With a layer 4000
    // wide and a picture 500 wide, x = 1000 becomes 1000 / 4000 * 500 = 125.
    const auto shrink = [picture, size = map.getFigureLayer()->size()](Vec2 point) {
        return Vec2{point.x / size.width * picture->width(), point.y / size.height * picture->height()};
    };
    for (const VXGameMapNpc& place : maps.mapNpcs()) {
        // The list covers more than this map, so places on other maps are passed over before any
        // lookup. One whose NPC id is unknown gets no button either.
        if (const auto* npc =
                place.mapId == mapId_ ? VXGameNpcMgr::getInstance()->findNpcItemById(place.npcId) : nullptr) {
            // The button stands at the shrunk point, but its handler keeps the unshrunk one, since
            // the walk needs map coordinates.
            auto* button =
                ui::controlButton(picture, {.at = shrink(place.point),
                                            .anchor = ui::kMiddle,
                                            .z = kMarkerZ,
                                            .priority = controlPriority(),
                                            .zoom = true,
                                            .sound = ui::Sound::Click,
                                            .onTap = [this, point = place.point] { onClickNpcControl(point); }});
            // The name is the button's title, so that the button is as large as its name and takes a touch on it.
            // The white names read over grass, paths and water alike by their dark shadow.
            button->setTitle(ui::label(nullptr, npc->name, {.size = 14, .shadow = true}));
        }
    }
    for (const auto& transfer : map.getTransfers()) {
        const Vec2 at = shrink(transfer->position());
        // The marker likewise gets the real position to walk to and is placed at the shrunk one.
        ui::add(picture, CCEnterySprite::create(transfer->position(), controlPriority(), *this),
                {.at = at, .z = kMarkerZ});
        ui::sprite(picture, "worldmap/entery.png", {.at = at + Vec2{15, -30}, .z = kMarkerZ});
    }
    // Read once, when the view is filled; the marker does not follow a player who is still moving.
    const Vec2 here = shrink(CCMyPlayer::getMyPlayer()->position());
    addOwnMarker(*picture, here, here, kMarkerZ);
}

void DialogWorldMap::walkTo(Vec2 point)
{
    // The point is a copy, so it does not depend on the button or marker that supplied it once the
    // dialog closes.
    CCMyPlayer::getMyPlayer()->MoveToAddr(CCMyMap::shareMyMap()->getCurMapId(), CCMyPlayer::kNone, point,
                                          CCMyPlayer::kNone);
    close();
}

void DialogWorldMap::keyBackClicked()
{
    // While a wait dialog is up, the back key is ignored, so this dialog cannot be closed during
    // the wait.
    if (!GameComm::isExistWaitDialog())
        onClickExit();
}

CCEnterySprite::CCEnterySprite(Vec2 mapPoint, int priority, DialogWorldMap& dialog)
    : mapPoint_(mapPoint), priority_(priority), dialog_(dialog)
{
    // The size comes first because the two pictures are centered in it. The light swells and
    // shrinks in a cycle of 1.6 seconds, while the marker hops as a whole and carries both along.
    setSize(ui::pictureSize("worldmap/light.png"));
    ui::sprite(this, "worldmap/light.png", {.at = ui::kCentered})
        ->runAction(act::repeatForever(act::sequence({act::scaleTo(0.8f, 1.3f), act::scaleTo(0.8f, 0.7f)})));
    ui::sprite(this, "worldmap/stone.png", {.at = ui::kCentered});
    runAction(hop(2, 6));
}

CCEnterySprite* CCEnterySprite::create(Vec2 mapPoint, int priority, DialogWorldMap& dialog)
{
    return engine::make<CCEnterySprite>(mapPoint, priority, dialog);
}

void CCEnterySprite::onEnter()
{
    // Paired with onExit, so the marker listens only while it is on stage.
    listenForTouches(priority_, true);
    Sprite::onEnter();
}

void CCEnterySprite::onExit()
{
    stopListeningForTouches();
    Sprite::onExit();
}

bool CCEnterySprite::ccTouchBegan(const engine::Touch& touch)
{
    if (!worldBox().contains(touch.location))
        return false;
    // The walk starts when the finger goes down, not when it lifts. This call closes the dialog
    // that holds the marker, so no member may be used after it.
    dialog_.walkTo(mapPoint_);
    return true;
}
