#include "ChatStamp.h"

#include <charconv>

namespace vantor::bench {

namespace {

constexpr std::string_view Filler = " the quick brown fox jumps over the lazy dog";

template <typename Number> void appendNumber(std::string& out, Number value) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec; // 24 digits hold any 64-bit value
    out.append(digits, end);
}

// Reads one decimal number and the blank (or end) after it.
template <typename Number> bool takeNumber(std::string_view& text, Number& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end == first) {
        return false;
    }
    if (end != last && *end != ' ') {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - first) + (end != last ? 1 : 0));
    return true;
}

} // namespace

void appendStampText(std::string& out, const ChatStamp& stamp) {
    appendNumber(out, stamp.sender);
    out.push_back(' ');
    appendNumber(out, stamp.seq);
    out.push_back(' ');
    appendNumber(out, stamp.sentAt);
    out.append(Filler);
}

std::optional<ChatStamp> parseStampText(std::string_view text) {
    ChatStamp stamp;
    if (!takeNumber(text, stamp.sender) || !takeNumber(text, stamp.seq) ||
        !takeNumber(text, stamp.sentAt)) {
        return std::nullopt;
    }
    return stamp;
}

} // namespace vantor::bench
