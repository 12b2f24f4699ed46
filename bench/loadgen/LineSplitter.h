#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::bench {

// Cuts a received byte stream into lines. Both protocols end a line with CR LF; a bare LF is
// accepted too, since some IRC servers send one. A line split between two reads is joined.
class LineSplitter {
public:
    // A server that sends this much without a line end is broken; the caller gives up on it.
    static constexpr std::size_t MaxPending = 1 << 20;

    // Calls onLine(std::string_view) for every completed line, without its line end. Returns
    // false when the unfinished tail grew past MaxPending.
    template <typename OnLine> bool feed(std::string_view data, OnLine&& onLine);

    std::size_t pending() const { return pending_.size(); }

private:
    static std::string_view trimCr(std::string_view line) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

    std::string pending_;
};

template <typename OnLine> bool LineSplitter::feed(std::string_view data, OnLine&& onLine) {
    std::size_t lf = data.find('\n');
    if (lf == std::string_view::npos) {
        pending_.append(data);
        return pending_.size() <= MaxPending;
    }
    if (!pending_.empty()) {
        pending_.append(data.substr(0, lf));
        onLine(trimCr(pending_));
        pending_.clear();
    } else {
        onLine(trimCr(data.substr(0, lf)));
    }
    std::size_t start = lf + 1;
    while ((lf = data.find('\n', start)) != std::string_view::npos) {
        onLine(trimCr(data.substr(start, lf - start)));
        start = lf + 1;
    }
    pending_.assign(data.substr(start));
    return pending_.size() <= MaxPending;
}

} // namespace vantor::bench
