#include "server/NickIndex.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vantor::server;

namespace {

struct User {
    QString nick;
};

struct Lookup {
    const char* target; // Latin-1, as it comes off the wire
    const char* found;  // nullptr: nobody
};

} // namespace

TEST(NickIndex, TargetResolvesThroughMarksMarkersAndCase) {
    User bob{QStringLiteral("Bob")}, al{QStringLiteral("al")};
    NickIndex<User> index;
    ASSERT_TRUE(index.insert(bob.nick, &bob));
    ASSERT_TRUE(index.insert(al.nick, &al));

    const Lookup lookups[] = {
        {"Bob", "Bob"},
        {"bob", "Bob"},
        {"BOB", "Bob"},
        {"\xA5"
         "Bob",
         "Bob"},
        {"\xA5\xA5"
         "bob[IG]",
         "Bob"},
        {"bob[CS]", "Bob"},
        {"AL[AW]", "al"},
        {"al[ig]", nullptr},      // markers are matched exactly, so this is no marker
        {"bob[IG][AW]", nullptr}, // only one trailing marker is removed
        {"bo", nullptr},
        {"", nullptr},
        {"\xA5", nullptr},
    };
    for (const Lookup& l : lookups) {
        const User* user = index.find(QByteArrayView(l.target));
        if (l.found) {
            ASSERT_NE(user, nullptr) << l.target;
            EXPECT_EQ(user->nick, QString::fromLatin1(l.found)) << l.target;
        } else {
            EXPECT_EQ(user, nullptr) << l.target;
        }
    }
}

TEST(NickIndex, NicknameTakenWithoutCaseAndRemovalKeepsJoinOrder) {
    User a{QStringLiteral("Zed")}, b{QStringLiteral("ZED")}, c{QStringLiteral("amy")},
        d{QStringLiteral("kim")};
    NickIndex<User> index;
    EXPECT_TRUE(index.insert(a.nick, &a));
    EXPECT_FALSE(index.insert(b.nick, &b));
    EXPECT_TRUE(index.insert(c.nick, &c));
    EXPECT_TRUE(index.insert(d.nick, &d));
    EXPECT_EQ(index.members(), (QList<User*>{&a, &c, &d}));

    // Removing under a nickname that another member holds leaves that member in place.
    index.remove(b.nick, &b);
    EXPECT_EQ(index.find(QStringLiteral("zed")), &a);

    index.remove(c.nick, &c);
    EXPECT_EQ(index.members(), (QList<User*>{&a, &d}));
    EXPECT_EQ(index.find(QStringLiteral("amy")), nullptr);
    EXPECT_TRUE(index.insert(QStringLiteral("AMY"), &c));
}
