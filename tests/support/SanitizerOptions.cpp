// The leak checker misreads the thread-local blocks of libraries that are loaded late, such as the GL driver, and can
// crash on them at exit. It finds those blocks through the loader's own allocations without that guess.

#include <cstdlib>

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

namespace {
// For the programs that tests start.
const int inherited = setenv("ASAN_OPTIONS", __asan_default_options(), 0);
} // namespace
