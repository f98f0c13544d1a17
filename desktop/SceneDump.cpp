/*
 * Turns the running scene, node by node from its root, into nested JSON and sets the counters
 * beside it under "stats". The keys come out in the order written here, because the JSON type is
 * the ordered one. Without a running scene "scene" is null, and without a game manager the list of
 * unanswered requests is empty.
 */
#include "desktop/SceneDump.h"

#include "desktop/Vitals.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Selector.h"
#include "gamebase/GameManager.h"

#include <nlohmann/json.hpp>

namespace desktop {
namespace {

using Json = nlohmann::ordered_json;

Json describe(const engine::Node& node)
{
    Json children = Json::array();
    for (const auto& child : node.children())
        children.push_back(describe(*child));

    const engine::Rect box = node.worldBox();
    return {{"class", classOf(node)},
            {"tag", node.tag()},
            {"text", textOf(node)},
            {"picture", pictureOf(node)},
            {"box", {box.x, box.y, box.width, box.height}},
            {"visible", node.isVisible()},
            {"children", std::move(children)}};
}

// Draws the scene once more, into a renderer made for this call, so the count covers that drawing
// alone.
int countDrawCalls()
{
    engine::Renderer renderer(engine::winSize());
    engine::director().draw(renderer);
    return renderer.drawCalls();
}

} // namespace

std::string dumpScene()
{
    const engine::Scene* scene = engine::director().runningScene();
    // Taken before any JSON is built, so that the dump's own strings and arrays stay out of the
    // memory figure.
    const Holdings held = holdings();
    const GameManager* hub = GameManager::getInstance();
    const Json stats = {{"frame", engine::director().frameCount()},
                        {"draw_calls", countDrawCalls()},
                        {"live_objects", held.liveObjects},
                        {"textures", held.textures},
                        {"memory_kb", held.residentBytes / 1024},
                        {"empty_window_kb", emptyWindowBytes() / 1024},
                        {"missing_resources", engine::files::missing()},
                        {"error_lines", errorLines()},
                        {"script_errors", scriptErrors()},
                        {"unanswered", hub ? hub->awaitedAnswers() : std::vector<std::string>()}};
    const Json dump = {{"stats", stats}, {"scene", scene ? describe(*scene) : Json()}};
    // A label may hold bytes that are not UTF-8.
    return dump.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace desktop
