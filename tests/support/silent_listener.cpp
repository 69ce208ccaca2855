/*
 * The constructor opens a listening socket that the destructor closes, and accept is never called
 * in between.
 */
#include "tests/support/silent_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace stackvale::test {

SilentListener::SilentListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 in the zeroed address lets bind pick a free one, which getsockname then writes back
    // into it.
    const bool listening = fd_ >= 0 &&
                           bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                           listen(fd_, 8) == 0 &&
                           getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    port_ = listening ? ntohs(address.sin_port) : 0;
}

SilentListener::~SilentListener() {
    // Tests the descriptor, not the port: a failed bind or listen still leaves one to close.
    if (fd_ >= 0) {
        close(fd_);
    }
}

}  // namespace stackvale::test
