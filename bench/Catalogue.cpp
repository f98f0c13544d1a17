// The item catalogue at a first login, and looking items up in it.

#include "Aim.h"
#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/Singleton.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/gm_articles/msg_articles.pb.h"
#include "logic/items/VXGameArticlesMgr.h"
#include "proto/obj_articles.pb.h"

#include <sqlite3.h>

#include <filesystem>

namespace {

constexpr int kLarge = 10'000;
constexpr int kSmall = 100;
// In rising order, and catalogueOf adds less than 1,000,000 to each multiple, so the ids it makes
// rise with the index and never repeat.
constexpr int kClasses[] = {10, 13, 18, 60};

// A hub without a connection, and a data folder of its own.
class Client {
public:
    Client()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "vxbench-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, so it needs a buffer of its own that
        // it may change.
        root_ = mkdtemp(pattern.data());
        engine::files::setRoots((root_ / "package").string(), (root_ / "files").string());
    }

    ~Client()
    {
        // The body runs before the members are destroyed, so hub is still alive while the
        // singletons go, and the folder is removed only after them.
        removeAllSingletons();
        std::filesystem::remove_all(root_);
    }

    // An empty catalogue with an empty table in its file.
    void startAfresh()
    {
        // Otherwise the rows stored by the previous iteration would still be in the file.
        std::filesystem::remove(file());
        VXGameArticlesMgr::create()->load();
    }

    static std::string file() { return GameComm::getDBFilePath("articles.db"); }

    VXGameMgr hub;

private:
    std::filesystem::path root_;
};

// The class decides which message goes into ext_data: a fixed box gets three items of 1000 coins
// each, every other class a pill worth 500 experience.
std::string recordOf(int articleId)
{
    if (article::classOf(articleId) == article::kFixedBoxClass) {
        vx::obj_articles_fixedbox box;
        for (int index = 0; index < 3; ++index) {
            auto& item = *box.add_items();
            item.set_articlesid(article::kCoin);
            item.set_count(1000);
        }
        return box.SerializeAsString();
    }
    vx::obj_pet_exp_bolus pill;
    pill.set_exp(500);
    return pill.SerializeAsString();
}

gm::rsp_articles catalogueOf(int count)
{
    gm::rsp_articles answer;
    answer.set_lastupdatetime(1);
    for (int index = 0; index < count; ++index) {
        auto& record = *answer.add_articles_items();
        // Splits the items into four equal runs, one per class. With a count of 100, index 30
        // gives 30 * 4 / 100 = 1, so class 13 and id 13,000,030.
        record.set_id(kClasses[index * std::ssize(kClasses) / count] * 1'000'000 + index);
        record.set_name("Item number " + std::to_string(index));
        record.set_desc("A description of about the length that the real ones have, give or take.");
        record.set_image("icon_" + std::to_string(index));
        record.set_price_coin(index);
        record.set_can_sell(true);
        record.set_ext_data(recordOf(record.id()));
    }
    return answer;
}

// Binds the 14 values in the order of the statement's question marks. SQLite numbers parameters
// from 1, hence the increment before each use; a value added or moved here has to match the
// table's columns.
void storeBare(sqlite3_stmt* row, const gm::ObjArticles& record)
{
    int column = 0;
    const auto number = [&](int value) { sqlite3_bind_int(row, ++column, value); };
    const auto text = [&](const std::string& value) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the record must stay
        // unchanged until the step below has run.
        sqlite3_bind_text(row, ++column, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    };
    number(record.id());
    for (const auto* value : {&record.name(), &record.desc(), &record.image()})
        text(*value);
    for (const bool flag :
         {record.is_const(), record.can_use(), record.can_sell(), record.can_wear(), record.can_trade()})
        number(flag);
    number(record.price_gold());
    number(record.price_coin());
    text(record.typename_());
    number(record.level());
    sqlite3_bind_blob(row, ++column, record.ext_data().data(), static_cast<int>(record.ext_data().size()),
                      SQLITE_STATIC);
    sqlite3_step(row);
    // A reset statement can run again. It keeps its old bindings, but the next record replaces all
    // 14 before the next step.
    sqlite3_reset(row);
}

// The yardstick for catalogueStoreAndApply: the same 10,000 rows written with one prepared
// statement and nothing else done with them. Opening and closing the file are part of the time.
void catalogueBareTransaction(benchmark::State& state)
{
    Client client;
    const auto answer = catalogueOf(kLarge);
    for (auto _ : state) {
        state.PauseTiming();
        client.startAfresh();
        state.ResumeTiming();

        sqlite3* db = nullptr;
        sqlite3_stmt* row = nullptr;
        sqlite3_open(Client::file().c_str(), &db);
        // Without an open transaction SQLite would commit every row by itself, which costs far
        // more than the insert.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        if (sqlite3_prepare_v2(db, "REPLACE INTO tArticles VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &row, nullptr))
            state.SkipWithError("the table is missing");
        for (const auto& record : answer.articles_items())
            storeBare(row, record);
        sqlite3_finalize(row);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

void catalogueStoreAndApply(benchmark::State& state)
{
    Client client;
    const auto answer = catalogueOf(kLarge);
    for (auto _ : state) {
        state.PauseTiming();
        // Paused, so that only the dispatch below is timed and not the making of an empty table.
        client.startAfresh();
        state.ResumeTiming();
        client.hub.dispatch(answer);
    }
    // Looks for the last item, index 9,999, once the loop is over: a dispatch that did nothing
    // would otherwise show up as a very good time.
    if (!findTemplate(answer.articles_items(kLarge - 1).id()))
        state.SkipWithError("the answer was not applied");
}

// The same number of look-ups, spread over the catalogue, whatever its size.
void catalogueFind(benchmark::State& state, int count)
{
    Client client;
    const auto answer = catalogueOf(count);
    client.startAfresh();
    client.hub.dispatch(answer);

    std::vector<int> ids;
    // The step is 1 for 100 items and 100 for 10,000, so both sizes look up 100 ids and their
    // times can be compared directly. A count below 100 would make the step 0 and the loop
    // endless.
    for (int index = 0; index < count; index += count / kSmall)
        ids.push_back(answer.articles_items(index).id());
    for (auto _ : state) {
        for (const int id : ids)
            benchmark::DoNotOptimize(GameArticlesMgr::getInstance()->findArticles(id));
    }
}

BENCHMARK(catalogueBareTransaction);
BENCHMARK(catalogueStoreAndApply);
// The second argument becomes part of the name, as in "catalogueFind/small", and the aims below
// must spell it the same way.
BENCHMARK_CAPTURE(catalogueFind, small, kSmall);
BENCHMARK_CAPTURE(catalogueFind, large, kLarge);

// Met while the whole way through the hub takes no more than twice the bare time, say 80 ms
// against 40.
const Aim kStore = Aim::ratio("storing and applying 10,000 items, against the bare transaction",
                              "catalogueStoreAndApply", "catalogueBareTransaction", 2);
const Aim kFind = Aim::ratio("a look-up among 10,000 items, against one among 100", "catalogueFind/large",
                             "catalogueFind/small", 1.5);

} // namespace
