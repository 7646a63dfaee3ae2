#pragma once
// Writes to regular files beyond Limit bytes fail (EFBIG) while an object of
// this class lives, for root as well: how tests make a disk "full".

#include <csignal>
#include <sys/resource.h>

class TyFileSizeLimit {
public:
    explicit TyFileSizeLimit(rlim_t Limit) {
        _OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_Old);
        rlimit l = _Old;
        l.rlim_cur = Limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~TyFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_Old);
        std::signal(SIGXFSZ, _OldHandler);
    }
    TyFileSizeLimit(const TyFileSizeLimit &) = delete;
    TyFileSizeLimit &operator=(const TyFileSizeLimit &) = delete;

private:
    rlimit _Old;
    void (*_OldHandler)(int);
};
