#include "server/SenderField.h"

#include <gtest/gtest.h>

using namespace vantor::server;

namespace {

struct Case {
    const char* field;
    int grants;
    const char* marker;
    bool namesOwnUser;
};

// The user is "bob" throughout; the marks and the marker vary.
const Case kCases[] = {
    {"bob", 0, "", true},
    {"bob", 2, "[AW]", true}, // marks and marker are optional
    {"\xA5"
     "bob",
     1, "", true}, // the client's name after one grant
    {"\xA5\xA5"
     "bob",
     2, "", true}, // one mark per grant
    {"\xA5\xA5"
     "bob",
     1, "", false}, // more marks than grants
    {"\xA5"
     "bob",
     0, "", false},               // a mark without any grant
    {"bob[AW]", 0, "[AW]", true}, // the current marker
    {"\xA5"
     "bob[IG]",
     1, "[IG]", true},
    {"bob[IG]", 0, "[AW]", false}, // a marker the user does not have
    {"bob[AW]", 0, "", false},     // a marker while the user has none
    {"Bob", 0, "", false},         // the nickname exactly, case included
    {"bobby", 0, "", false},
    {"bo", 0, "", false},
    {"alice", 0, "", false},
    {"", 0, "", false},
    {"bob\xA5", 1, "", false},     // marks only in front
    {"[AW]bob", 0, "[AW]", false}, // the marker only behind
};

} // namespace

TEST(SenderField, OwnNameWithItsMarksPassesAnythingElseBecomesTheNickname) {
    for (const Case& c : kCases) {
        const QByteArrayView field(c.field);
        EXPECT_EQ(namesOwnUser(field, "bob", c.grants, c.marker), c.namesOwnUser)
            << "field \"" << c.field << "\" grants " << c.grants << " marker " << c.marker;
        const QByteArrayView expected = c.namesOwnUser ? field : QByteArrayView("bob");
        EXPECT_EQ(ownSenderField(field, "bob", c.grants, c.marker), expected) << c.field;
    }
}
