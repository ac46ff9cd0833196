#pragma once

#include <csignal>

#include <sys/resource.h>

// While one lives, this process (and any child it starts) cannot make a file
// grow: every write to a file fails, as on a full disk (EFBIG instead of
// ENOSPC, with the same path through the code). Pipes are not files, so test
// output under ctest still gets through. Unprivileged: only the soft limit
// moves, and it goes back to what it was.
class WritesRefused {
public:
    WritesRefused()
    {
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        rlimit none = m_oldLimit;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~WritesRefused()
    {
        setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    WritesRefused(const WritesRefused &) = delete;
    WritesRefused &operator=(const WritesRefused &) = delete;

private:
    rlimit m_oldLimit{};
    void (*m_oldSignal)(int) = SIG_DFL;
};
