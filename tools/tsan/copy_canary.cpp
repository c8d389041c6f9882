// A data race between our code and Qt's own copy of the same memory, on purpose: a thread of Qt's
// pool writes a buffer unguarded while the main thread copies it into a QByteArray (the copy is
// Qt's memcpy). tools/tsan_tests.sh runs it under ThreadSanitizer with the Qt suppressions and fails
// unless the race is reported, so that the suppressions do not hide what Qt's code does with our
// memory.
#include <QByteArray>
#include <QThreadPool>

namespace {
char g_buffer[64];
} // namespace

int main()
{
    QThreadPool pool;
    pool.start([] {
        for (int i = 0; i < 100000; ++i)
            g_buffer[i % sizeof g_buffer] = static_cast<char>(i);
    });
    qsizetype copied = 0;
    for (int i = 0; i < 1000; ++i)
        copied += QByteArray(g_buffer, sizeof g_buffer).size();
    pool.waitForDone();
    return copied > 0 ? 0 : 1;
}
