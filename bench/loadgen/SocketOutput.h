#pragma once

#include <cstddef>
#include <string>

namespace vantor::bench {

// Writes as much of `output` past `sent` as the non-blocking socket takes now, then forgets
// what went. 0 when everything went or the socket is full; otherwise the errno of the failed
// send, for the caller to drop the connection.
int writePending(int fd, std::string& output, std::size_t& sent);

// Asks epoll for writability only while `want`: armed for nothing, every wait would wake at
// once. The registration changes only when `want` does.
void armWrite(int epoll, int fd, void* tag, bool want, bool& armed);

} // namespace vantor::bench
