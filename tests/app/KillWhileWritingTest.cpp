// The process ends without warning while it writes its files, again and again. Each next start must find its account
// and its settings, and no cached table whose stamp promises rows that did not reach the file.

#include "engine/Files.h"
#include "gamebase/CachedTable.h"
#include "gamebase/DictionaryFile.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/SQLiteDB.h"
#include "gamebase/VXGameUser.h"
#include "logic/battle/VXGameBuffMgr.h"
#include "proto/msg_buff.pb.h"
#include "support/GameTest.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

constexpr int kKills = 100;
constexpr std::uint32_t kSeed = 7;
constexpr int kRowsPerRound = 200;
// Keeps the rounds of different starts apart. The last possible round is 100 * 10000 = 1000000,
// whose highest row id, 200000199, still fits an int.
constexpr int kMostRoundsPerStart = 10000;
constexpr int kMostDelayMilliseconds = 150;
constexpr int kReadyTimeoutMilliseconds = 60000;
constexpr char kStampKey[] = "vx.rsp_buff";

// Each round has its own block of ids: round 3 holds 600 to 799, so no row of one round shares an
// id with another's.
int rowId(int round, int row)
{
    return round * kRowsPerRound + row;
}

class KillWhileWriting : public GameTest {
protected:
    struct Paths {
        std::string settings, stamps, rows;
    };

    // What a start found.
    struct Found {
        int userId = 0;
        bool hasSettings = false;
        int stamp = 0;
        int rowsOfStamp = 0;
        int newestRound = 0;
    };

    // Logs in, fills the buff table and changes a setting, round after round, and tells the pipe after the first.
    [[noreturn]] void writeUntilKilled(int firstRound, int ready)
    {
        // The writer's output goes to a file, which the messages of the parent's assertions name.
        const int log = ::open((dataFolder() + "writer.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        for (int round = firstRound; round < firstRound + kMostRoundsPerStart; ++round) {
            logIn();
            answer<vx::req_buff>(tableOfRound(round));
            VXGameBuffMgr::getInstance()->onReqBuff();
            settle();
            GameSetConf::getInstance()->addSetConf(setting::kVolume, round);
            GameSetConf::getInstance()->write();
            // The byte goes out only after one whole round, settings included, so the parent never
            // kills a writer that has saved nothing yet.
            if (round == firstRound && ::write(ready, "!", 1) != 1)
                break;
            logOut();
        }
        // Reached only if the pipe fails or the rounds run out. _exit skips the exit handlers and
        // destructors the child inherited, and the parent sees a normal exit instead of a signal.
        _exit(EXIT_FAILURE);
    }

    static vx::rsp_buff tableOfRound(int round)
    {
        vx::rsp_buff table;
        // The round is both the stamp of the table and the attribute of its rows, which lets
        // read() count the rows that belong to a stamp.
        table.set_lastupdatetime(round);
        for (int row = 0; row < kRowsPerRound; ++row) {
            vx::obj_buff& item = *table.add_items();
            item.set_buffid(rowId(round, row));
            item.set_attr(round);
            item.set_desc("round " + std::to_string(round));
            item.set_icon("buff.png");
        }
        return table;
    }

    // As the next start reads them.
    Found read(const Paths& paths)
    {
        Found found;
        found.userId = ownAccount().getUserId();
        found.hasSettings =
            DictionaryFile(paths.settings).exists() && GameSetConf::getInstance()->isExit(setting::kVolume);
        found.stamp = DictionaryFile(paths.stamps)[kStampKey].asInt();

        SQLiteDB rows;
        // Without a database the counts stay zero, so a stamp found beside it fails the check in
        // the test.
        if (!rows.open(paths.rows, false))
            return found;
        auto newest = rows.query("SELECT MAX(fAttr) FROM tBuff");
        for (auto cursor = newest.query(); cursor.fetch_row();)
            found.newestRound = cursor.getInt(0);
        auto ofStamp = rows.query("SELECT COUNT(*) FROM tBuff WHERE fAttr = ?");
        ofStamp << found.stamp;
        for (auto cursor = ofStamp.query(); cursor.fetch_row();)
            found.rowsOfStamp = cursor.getInt(0);
        return found;
    }
};

TEST_F(KillWhileWriting, TheNextStartHasItsAccountAndSettingsAndNoStampAheadOfItsRows)
{
    logIn();
    const Paths paths{engine::files::writablePath() + "setconf.dat", GameComm::getDBFilePath("updatetime.dat"),
                      GameComm::getDBFilePath("buff.db")};
    GameSetConf::getInstance()->addSetConf(setting::kVolume, 0);
    logOut();
    // No thread may run when the process forks.
    quitClient();

    // The fixed seed repeats the delays, though not the exact point at which a kill lands.
    std::mt19937 random(kSeed);
    int killedWhileWriting = 0;
    int stampsBehind = 0;
    int stamped = 0;
    const auto start = std::chrono::steady_clock::now();
    // Stops at the first failure, so no later writer runs over the files that caused it.
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(ready[0]);
            // Start 0 writes from round 1, start 1 from round 10001, so a newer start always has
            // higher rounds.
            writeUntilKilled(1 + kill * kMostRoundsPerStart, ready[1]);
        }
        // With this copy closed, only the writer holds the write end, and poll also returns at
        // once if the writer dies early. The exit status below then tells that case from a kill.
        close(ready[1]);
        pollfd waiting{.fd = ready[0], .events = POLLIN};
        const bool started = poll(&waiting, 1, kReadyTimeoutMilliseconds) == 1;
        close(ready[0]);
        // The delay of 0 to 150 ms spreads the kills over the steps of a round. The call after it
        // needs its leading colons because the loop variable hides the function's name.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution(0, kMostDelayMilliseconds)(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        // Waits until the writer is really gone before its files are read, and comes before the
        // assertions so that none of them leaves a child behind.
        waitpid(writer, &status, 0);
        ASSERT_TRUE(started) << "the writer did not log in; see " << dataFolder() << "writer.log";
        killedWhileWriting += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself; see " << dataFolder() << "writer.log";

        hub();
        const Found found = read(paths);
        EXPECT_EQ(found.userId, kUserId);
        EXPECT_TRUE(found.hasSettings);
        if (found.stamp != 0)
            EXPECT_EQ(found.rowsOfStamp, kRowsPerRound) << "stamp " << found.stamp;
        stamped += found.stamp != 0;
        // Being behind is counted but is no failure: stamp 0 beside rows of round 12 promises
        // nothing that is missing.
        stampsBehind += found.stamp < found.newestRound;
        // Ends the client that hub() started, since the next pass forks again.
        quitClient();
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d kills, %d starts with a stamp, %d with a stamp behind the newest rows, %.0f s\n",
                killedWhileWriting, stamped, stampsBehind, took);
    // Else the check of the stamps above would have held for want of any.
    EXPECT_GT(stamped, kKills / 2);
}

} // namespace
