// Data races of our own code on the buffer of a Qt container, on purpose: one of our threads reads
// a buffer that another of ours has just allocated ("allocate", a QByteArray), or one that another
// grows after the read ("grow", a QList). Qt allocates and grows such buffers in its own functions,
// through the C library's allocation, move and free, which the sanitizer sees. tools/tsan_tests.sh
// runs both cases under ThreadSanitizer with the Qt suppressions and fails unless each race is
// reported, so that what is left out for Qt's own lists does not hide races on ours.
#include <QByteArray>
#include <QList>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// The flags are relaxed: waiting on them orders nothing, so the sanitizer sees the two threads'
// accesses to the buffer race, though they never overlap. Only the buffer is shared unguarded.
template <typename T>
T waitFor(const std::atomic<T>& flag)
{
    T value{};
    while (!(value = flag.load(std::memory_order_relaxed)))
        std::this_thread::yield();
    return value;
}

// The buffer is left as allocated, so that the read races with the allocation itself.
int readsWhatAnotherAllocated()
{
    std::atomic<const unsigned char*> handed{nullptr};
    std::atomic<bool> read{false};
    std::thread maker([&] {
        const QByteArray bytes(64, Qt::Uninitialized);
        handed.store(reinterpret_cast<const unsigned char*>(bytes.constData()), std::memory_order_relaxed);
        waitFor(read);
    });
    volatile unsigned char first = waitFor(handed)[0];
    static_cast<void>(first);
    read.store(true, std::memory_order_relaxed);
    maker.join();
    return 0;
}

int readsWhatAnotherGrows()
{
    QList<int> list(16, 7);
    const int* buffer = list.constData();
    std::atomic<bool> read{false};
    std::thread grower([&] {
        waitFor(read);
        for (int i = 0; i < 1000; ++i)
            list.append(i);
    });
    const int seen = buffer[3];
    read.store(true, std::memory_order_relaxed);
    grower.join();
    return seen == 7 && list.size() == 1016 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "allocate") == 0)
        return readsWhatAnotherAllocated();
    if (argc == 2 && std::strcmp(argv[1], "grow") == 0)
        return readsWhatAnotherGrows();
    std::fputs("usage: tsan_buffer_canary allocate|grow\n", stderr);
    return 2;
}
