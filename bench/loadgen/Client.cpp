#include "Client.h"

#include <unistd.h>

namespace vantor::bench {

Client::~Client() {
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace vantor::bench
