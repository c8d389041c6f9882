// A data race of our own code, on purpose, on a thread of Qt's thread pool: tools/tsan_tests.sh runs
// it under ThreadSanitizer with the Qt suppressions and fails unless the race is reported, so that
// the suppressions are known to leave out Qt's own work only.
#include <QThreadPool>

namespace {
int g_unguarded = 0;
} // namespace

int main()
{
    QThreadPool pool;
    pool.start([] {
        for (int i = 0; i < 1000; ++i)
            ++g_unguarded;
    });
    for (int i = 0; i < 1000; ++i)
        ++g_unguarded;
    pool.waitForDone();
    return 0;
}
