#include "LineSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vantor::bench::LineSplitter;

namespace {

std::vector<std::string> feedAll(LineSplitter& s, const std::vector<std::string>& reads) {
    std::vector<std::string> lines;
    for (const std::string& r : reads) {
        s.feed(r, [&](std::string_view line) { lines.emplace_back(line); });
    }
    return lines;
}

} // namespace

TEST(LineSplitter, JoinsLinesAcrossReadsWhereverTheyAreCut) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::vector<std::string> reads;
        Lines lines;
    };
    for (const Case& c : {
             Case{{"Users\tbob\r\nMOTD\thi\r\n"}, Lines{"Users\tbob", "MOTD\thi"}},
             Case{{"Users\tbo", "b\r\n"}, Lines{"Users\tbob"}},
             Case{{"Users\tbob\r", "\nUserscl\r\n"}, Lines{"Users\tbob", "Userscl"}},
             Case{{"a\r\n", "", "b", "", "c\r\n"}, Lines{"a", "bc"}},
             Case{{":srv PING :x\n"}, Lines{":srv PING :x"}},
             Case{{"\r\n\r\n"}, Lines{"", ""}},
             Case{{"no end yet"}, Lines{}},
         }) {
        LineSplitter s;
        EXPECT_EQ(feedAll(s, c.reads), c.lines) << c.reads.front();
    }
}

TEST(LineSplitter, GivesUpOnAnEndlessLine) {
    LineSplitter s;
    std::string chunk(64 * 1024, 'x');
    bool fits = true;
    for (int i = 0; i < 20 && fits; ++i) {
        fits = s.feed(chunk, [](std::string_view) {});
    }
    EXPECT_FALSE(fits);
}
