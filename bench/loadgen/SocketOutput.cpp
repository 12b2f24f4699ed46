#include "SocketOutput.h"

#include <sys/epoll.h>
#include <sys/socket.h>

#include <cerrno>

namespace vantor::bench {

namespace {

// Written bytes are cut off the front only now and then, not after every partial write.
constexpr std::size_t CompactAfter = 64 * 1024;

} // namespace

int writePending(int fd, std::string& output, std::size_t& sent) {
    while (sent < output.size()) {
        const ssize_t n = ::send(fd, output.data() + sent, output.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                break;
            }
            return errno;
        }
        sent += static_cast<std::size_t>(n);
    }
    if (sent == output.size()) {
        output.clear();
        sent = 0;
    } else if (sent > CompactAfter) {
        output.erase(0, sent);
        sent = 0;
    }
    return 0;
}

void armWrite(int epoll, int fd, void* tag, bool want, bool& armed) {
    if (want == armed) {
        return;
    }
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP | (want ? EPOLLOUT : 0u);
    ev.data.ptr = tag;
    ::epoll_ctl(epoll, EPOLL_CTL_MOD, fd, &ev);
    armed = want;
}

} // namespace vantor::bench
