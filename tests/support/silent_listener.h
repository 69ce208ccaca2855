// A loopback port that accepts connections (the kernel's backlog does) but never answers: the
// peer that stalls a transfer until its time-out.
#pragma once

namespace stackvale::test {

class SilentListener {
  public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    /// The port it listens on, or 0 when it could not listen.
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace stackvale::test
