#include "server/GameInvitations.h"
#include "server/OpenQuestions.h"

#include <gtest/gtest.h>

using namespace vantor::server;

namespace {
constexpr quint64 Al = 1, Bob = 2, Cy = 3;
constexpr auto Ping = QuestionKind::Ping;
} // namespace

TEST(ServerOpenQuestions, EachQuestionTakesOneAnswerUntilItExpires) {
    OpenQuestions q(1000, 8);
    q.ask(Al, Bob, Ping, 0);
    q.ask(Al, Bob, Ping, 500);                                       // asked twice, answered twice
    EXPECT_FALSE(q.answer(Bob, Al, Ping, 600));                      // the other way round
    EXPECT_FALSE(q.answer(Al, Bob, QuestionKind::FileAddress, 600)); // another kind
    EXPECT_TRUE(q.answer(Al, Bob, Ping, 600));
    EXPECT_TRUE(q.answer(Al, Bob, Ping, 1499));
    EXPECT_FALSE(q.answer(Al, Bob, Ping, 1499));
    EXPECT_EQ(q.size(), 0);

    q.ask(Al, Bob, Ping, 2000);
    EXPECT_FALSE(q.answer(Al, Bob, Ping, 3000)); // a second too late
    EXPECT_EQ(q.size(), 0);
}

TEST(ServerOpenQuestions, AnAskerKeepsOnlyItsNewestQuestions) {
    OpenQuestions q(1000, 3);
    for (quint64 target = 10; target < 15; ++target) {
        q.ask(Al, target, Ping, 0);
    }
    EXPECT_EQ(q.size(), 3);
    EXPECT_FALSE(q.answer(Al, 10, Ping, 1));
    EXPECT_FALSE(q.answer(Al, 11, Ping, 1));
    EXPECT_TRUE(q.answer(Al, 14, Ping, 1));
}

TEST(ServerOpenQuestions, LeavingUserTakesItsQuestionsBothWays) {
    OpenQuestions q;
    q.ask(Al, Bob, Ping, 0);
    q.ask(Bob, Cy, Ping, 0);
    q.ask(Cy, Bob, Ping, 0);
    q.ask(Cy, Al, Ping, 0);
    q.forget(Bob);
    EXPECT_EQ(q.size(), 1);
    EXPECT_TRUE(q.answer(Cy, Al, Ping, 1));
}

TEST(ServerGameInvitations, LastRequestCountsUntilTheHostLeavesOrItExpires) {
    GameInvitations g(1000);
    g.invite(Al, {Bob, Cy}, 0);
    EXPECT_TRUE(g.isInvited(Al, Bob, 10));
    EXPECT_FALSE(g.isInvited(Bob, Al, 10));

    g.invite(Al, {Cy}, 100); // replaces, and restarts the clock
    EXPECT_FALSE(g.isInvited(Al, Bob, 200));
    EXPECT_TRUE(g.isInvited(Al, Cy, 1099));
    EXPECT_FALSE(g.isInvited(Al, Cy, 1100));
    EXPECT_EQ(g.size(), 0);

    g.invite(Al, {Bob}, 0);
    g.invite(Bob, {Cy}, 0);
    g.invite(Cy, {Al, Bob}, 0);
    g.forget(Bob); // its own invitation gone, and off the others'
    EXPECT_FALSE(g.isInvited(Cy, Bob, 1));
    EXPECT_TRUE(g.isInvited(Cy, Al, 1));
    EXPECT_EQ(g.size(), 1);

    g.invite(Cy, {}, 2); // a request that reaches nobody withdraws the last one
    EXPECT_FALSE(g.isInvited(Cy, Al, 3));
}
