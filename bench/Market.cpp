// The market's buy list: a frame while it scrolls, and the objects it keeps, for a small market and a large one.

#include "Aim.h"
#include "dialogs/trade/CCTradeListBaseLayer.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Shutdown.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Singleton.h"
#include "gamebase/VXGameMgr.h"
#include "proto/msg_trade.pb.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kSmall = 100;
constexpr int kLarge = 10'000;
// How far the list moves in a frame: a quarter of a row.
constexpr float kStepRows = 0.25f;

std::string packFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
}

vx::rsp_tradedata marketOf(int count)
{
    constexpr int kArticles[] = {12010002, 51090001, 21000002, 10080001, 19000002, 11000001};
    vx::rsp_tradedata answer;
    for (int index = 0; index < count; ++index) {
        auto& listing = *answer.add_tradeitems();
        listing.set_tradeid(100 + index);
        listing.set_userid(9000 + index % 50);
        listing.set_playerid(19000 + index % 50);
        listing.set_articlesid(kArticles[index % std::ssize(kArticles)]);
        listing.set_count(1 + index % 20);
        listing.set_pricetype(1);
        listing.set_price(10 + index % 997);
        listing.set_needplayerlv(1 + index % 60);
        listing.set_endtime(60 + index * 37 % 250'000);
        if (index % 7 == 0)
            listing.set_passwd("*");
    }
    return answer;
}

// The buy tab of that many listings, opened in a scene of its own and answered.
class OpenMarket {
public:
    explicit OpenMarket(int listings)
    {
        std::string pattern = std::filesystem::temp_directory_path() / "vxbench-XXXXXX";
        dataFolder_ = mkdtemp(pattern.data());
        engine::files::setRoots(packFolder(), dataFolder_);

        auto* scene = engine::Scene::create();
        scene->setTag(tags::kMainScene);
        auto* layer = scene->add(engine::Layer::create(), 0, tags::kMainLayer);
        engine::director().runScene(scene);
        list_ = CCTradeBuyLayer::create(1, {850.2f, 509.6f}, CCTradeListBaseLayer::kAll);
        layer->addChild(list_);
        hub_.dispatch(marketOf(listings));
        frame();
    }

    ~OpenMarket()
    {
        engine::shutDown();
        removeAllSingletons();
        std::filesystem::remove_all(dataFolder_);
    }

    // Moves the list on by a step, back to the top after its end, and draws.
    void scrollFrame()
    {
        auto& table = *list_->table();
        const float step = list_->rowSize().height * kStepRows;
        float y = table.contentOffset().y + step;
        if (y > 0)
            y = table.minContainerOffset().y;
        table.setContentOffset({0, y});
        frame();
    }

    // Scrolls from the top to the end, a view's height a frame, so that every row is shown once.
    void scrollThrough()
    {
        auto& table = *list_->table();
        table.scrollToTop();
        while (table.contentOffset().y < 0) {
            table.setContentOffset({0, std::min(0.0f, table.contentOffset().y + table.viewSize().height)});
            frame();
        }
    }

    bool complete(int listings) const { return std::ssize(list_->shownList()) == listings; }

private:
    static void frame()
    {
        engine::director().tick(1.0f / 60);
        engine::Renderer renderer(engine::winSize());
        engine::director().draw(renderer);
        benchmark::DoNotOptimize(renderer.drawCalls());
    }

    VXGameMgr hub_;
    std::string dataFolder_;
    CCTradeListBaseLayer* list_ = nullptr;
};

void marketScrollFrame(benchmark::State& state)
{
    const int listings = static_cast<int>(state.range(0));
    OpenMarket market(listings);
    if (!market.complete(listings))
        state.SkipWithError("the listings were not shown");
    for (auto _ : state)
        market.scrollFrame();
}

// The objects alive once the list has been scrolled to its end, counted in the same process for either size.
int objectsAfterScrolling(int listings)
{
    OpenMarket market(listings);
    market.scrollThrough();
    return engine::Object::liveCount();
}

void marketObjects(benchmark::State& state)
{
    const int small = objectsAfterScrolling(kSmall);
    const int large = objectsAfterScrolling(kLarge);
    for (auto _ : state)
        benchmark::DoNotOptimize(large);
    state.counters["objects_100"] = small;
    state.counters["objects_10000"] = large;
    state.counters["ratio"] = static_cast<double>(large) / small;
    // The aim: at most 1.2 times the objects of a small market.
    if (large > small * 1.2)
        state.SkipWithError("a large market keeps more than 1.2 times the objects of a small one");
}

BENCHMARK(marketScrollFrame)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(marketObjects)->Iterations(1)->Repetitions(1);

const Aim kScroll = Aim::ratio("a frame of a scrolling market of 10,000 listings, against 100",
                               "marketScrollFrame/10000", "marketScrollFrame/100", 1.5);
const Aim kObjects = Aim::counted("live objects of a market of 10,000 listings, against 100",
                                  "marketObjects/iterations:1/repeats:1", "ratio", 1.2);

} // namespace
