#pragma once
// A full file system stood in for by the process's file-size limit: while a DiskFull lives, every
// write that would make a file of this process grow beyond the given size fails (EFBIG), as it
// would with no space left.

#include <csignal>
#include <sys/resource.h>

namespace tv::test {

class DiskFull {
public:
    explicit DiskFull(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not the end of the process
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;

private:
    rlimit m_before{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace tv::test
