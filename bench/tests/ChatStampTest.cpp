#include "ChatStamp.h"

#include <gtest/gtest.h>

using vantor::bench::ChatStamp;
using vantor::bench::parseStampText;

TEST(ChatStamp, SurvivesTheRoundTripAtTheExtremes) {
    for (ChatStamp stamp : {ChatStamp{0, 0, 0}, ChatStamp{499, 123456, 987654321012345},
                            ChatStamp{UINT32_MAX, UINT64_MAX, INT64_MAX}}) {
        std::string text;
        vantor::bench::appendStampText(text, stamp);
        EXPECT_EQ(parseStampText(text), stamp) << text;
    }
}

TEST(ChatStamp, RejectsTextThatIsNotAStamp) {
    // A relay that cuts or mangles a line must not have it counted as delivered.
    for (const char* text : {"", "12", "12 34", "12 34 x", "12 34 56x", "a 1 2", "12  34 56",
                             "hello there", "12\t34 56"}) {
        EXPECT_FALSE(parseStampText(text).has_value()) << '"' << text << '"';
    }
}
