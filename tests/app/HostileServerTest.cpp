// A server that sends whatever its schemas allow, in any order and with the most awkward values, to the real game.
//
// Each seed sends every registered message that a server may send, in its own order. HOSTILE_MESSAGES=N sends that
// many in all, seed after seed, for a long run:
//
//     HOSTILE_MESSAGES=100000 build/check/vxtests --gtest_filter='HostileServer*'

#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameMessagePool.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "support/AwkwardMessages.h"
#include "support/MainSceneTest.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

constexpr std::uint64_t kFirstSeed = 1;
constexpr int kSeedsInCi = 3;
// Timers, tips and fades get their turn now and then.
constexpr int kMessagesBetweenPauses = 40;
constexpr float kPauseSeconds = 2;

bool comesFromServer(std::string_view typeName)
{
    return typeName.find(".req_") == std::string_view::npos;
}

std::vector<const schemas::Message*> registeredAnswers()
{
    std::vector<const schemas::Message*> answers;
    for (const schemas::Message& message : schemas::messages()) {
        if (comesFromServer(message.typeName) && GameMessagePool::getInstance()->CreateMessageLite(message.typeName))
            answers.push_back(&message);
    }
    return answers;
}

int messagesWanted(std::size_t perSeed)
{
    const char* wanted = std::getenv("HOSTILE_MESSAGES");
    return wanted ? std::atoi(wanted) : static_cast<int>(perSeed) * kSeedsInCi;
}

class HostileServerTest : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        account_ = engine::files::readPath(accountFile()).value_or("");
    }

    static std::string accountFile() { return engine::files::writablePath() + "account.dat"; }

    // Sends the answers in the seed's order, half of them with the own ids.
    void sendAll(std::uint64_t seed, std::vector<const schemas::Message*> answers, int& left)
    {
        std::mt19937_64 order(seed);
        std::shuffle(answers.begin(), answers.end(), order);
        AwkwardMessages messages(seed, {.userId = kUserId, .playerId = kPlayerId});
        for (std::size_t i = 0; i < answers.size() && left > 0 && !HasFailure(); ++i, --left) {
            send(messages.make(*answers[i], i % 2 == 0));
            if (i % kMessagesBetweenPauses == 0)
                seconds(kPauseSeconds);
        }
    }

    void send(const sandbox::Envelope& message)
    {
        lastType_ = message.type;
        if (!isPlaying())
            comeBack();
        session().sendEnvelope(message);
        settle();
        clearSent();
    }

    bool isPlaying()
    {
        try {
            return session().isPlaying() && ownPlayerId() == kPlayerId;
        } catch (const std::logic_error&) {
            return false;
        }
    }

    // A message may rightly end the session, as a relogin notice does, and a login answer may change the account.
    void comeBack()
    {
        ++comebacks_;
        quitClient();
        std::ofstream(accountFile(), std::ios::binary | std::ios::trunc) << account_;
        enter(Setting::MainScene);
    }

    std::string account_;
    std::string lastType_;
    int comebacks_ = 0;
};

TEST_F(HostileServerTest, TheMainSceneSurvivesEveryAnswerFilledAwkwardly)
{
    const std::vector<const schemas::Message*> answers = registeredAnswers();
    ASSERT_GT(answers.size(), 200u);

    const auto start = std::chrono::steady_clock::now();
    const int wanted = messagesWanted(answers.size());
    int left = wanted;
    std::uint64_t seed = kFirstSeed;
    for (; left > 0 && !HasFailure(); ++seed)
        sendAll(seed, answers, left);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d messages of %zu types, seeds %llu to %llu, %d new logins, %.0f s\n", wanted - left, answers.size(),
                static_cast<unsigned long long>(kFirstSeed), static_cast<unsigned long long>(seed - 1), comebacks_,
                took);
    EXPECT_FALSE(HasFailure()) << "the last message was a " << lastType_;

    // Still playing: the role walks and talks with the server.
    if (!isPlaying())
        comeBack();
    EXPECT_TRUE(isPlaying());
}

} // namespace
