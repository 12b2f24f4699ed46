#pragma once

#include "Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::bench {

// What every benchmark chat line carries in its text: who sent it, its number in that
// sender's sequence and when it left, as "<sender> <seq> <nanos>" followed by filler words so
// the line has the length of a typical chat line.
struct ChatStamp {
    std::uint32_t sender = 0;
    std::uint64_t seq = 0;
    Nanos sentAt = 0;

    friend bool operator==(const ChatStamp&, const ChatStamp&) = default;
};

void appendStampText(std::string& out, const ChatStamp& stamp);
std::optional<ChatStamp> parseStampText(std::string_view text);

} // namespace vantor::bench
