#pragma once
// For the set-up of benchmarks, which cannot go on when a DOS call fails.
#include <cstdio>
#include <cstdlib>

inline void RequireOk(int rc, const char* what) {
    if (rc == 0) return;
    std::fprintf(stderr, "%s: DOS error %d\n", what, rc);
    std::exit(1);
}
