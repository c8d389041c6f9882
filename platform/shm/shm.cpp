// Named shared memory areas over POSIX shm.
#include "platform/shm/shm.h"
#include "platform/settings/settings.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace dcs {

namespace {

// How long a reader waits for the creator of an area it found empty to size it.
constexpr int kSizingTries = 40;
constexpr std::chrono::milliseconds kSizingPause{5};

std::atomic<std::uint64_t> g_sizingPauses{0};

// An area is the object behind a name: a name removed and created again is a new one (its inode
// number may be one used before, its change time is its own).
struct AreaIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    friend bool operator==(const AreaIdentity&, const AreaIdentity&) = default;
};

// By object name, the area that stayed empty through a whole wait: its creator died before sizing
// it, and nobody waits for that area again (a caller that retries on a timer would otherwise stall
// for the whole wait on every try). Only the latest such area of a name is kept.
class UnsizedAreas {
public:
    bool contains(const std::string& object, const AreaIdentity& area)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_areas.find(object);
        return it != m_areas.end() && it->second == area;
    }
    void add(const std::string& object, const AreaIdentity& area)
    {
        std::lock_guard lock(m_mutex);
        m_areas[object] = area;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, AreaIdentity> m_areas;
};

UnsizedAreas& unsizedAreas()
{
    static UnsizedAreas areas;
    return areas;
}

[[noreturn]] void fail(const std::string& what, const std::string& name)
{
    throw ShmError(what + " shared memory " + name + ": " + std::strerror(errno));
}

// The status of the open area; closes `fd` and throws on failure.
struct stat areaStatus(int fd, const std::string& name)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        fail("cannot inspect", name);
    }
    return st;
}

std::size_t areaSize(int fd, const std::string& name) { return static_cast<std::size_t>(areaStatus(fd, name).st_size); }

// Maps `size` bytes of the open area and closes `fd` (the mapping stays valid).
void* mapArea(int fd, std::size_t size, int prot, const std::string& name)
{
    void* p = ::mmap(nullptr, size, prot, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED)
        fail("cannot map", name);
    return p;
}
} // namespace

std::string SharedMemory::objectName(const std::string& name)
{
    // The prefix holds no "/" (settings::shmPrefix); one in the name becomes "_".
    std::string n = "/" + settings::shmPrefix() + name;
    for (std::size_t i = 1; i < n.size(); ++i)
        if (n[i] == '/')
            n[i] = '_';
    return n;
}

SharedMemory::~SharedMemory() { close(); }

SharedMemory::SharedMemory(SharedMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_created(other.m_created), m_name(std::move(other.m_name))
{
}

SharedMemory& SharedMemory::operator=(SharedMemory&& other) noexcept
{
    if (this != &other) {
        close();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_created = other.m_created;
        m_name = std::move(other.m_name);
    }
    return *this;
}

void SharedMemory::close()
{
    if (m_data)
        ::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

SharedMemory SharedMemory::createOrOpen(const std::string& name, std::size_t size, unsigned mode)
{
    if (size == 0)
        throw ShmError("shared memory " + name + " of size 0");
    const std::string obj = objectName(name);
    SharedMemory m;
    m.m_name = name;
    mode &= 0770; // never for others
    int fd = ::shm_open(obj.c_str(), O_RDWR | O_CREAT | O_EXCL, static_cast<mode_t>(mode));
    if (fd >= 0) {
        m.m_created = true;
        ::fchmod(fd, static_cast<mode_t>(mode)); // the umask must not narrow the mode
    } else if (errno == EEXIST) {
        fd = ::shm_open(obj.c_str(), O_RDWR, 0);
    }
    if (fd < 0)
        fail("cannot open", name);
    // ftruncate zero-fills whatever it adds, so a new area starts as zeros.
    if (areaSize(fd, name) < size && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        ::close(fd);
        fail("cannot size", name);
    }
    m.m_data = mapArea(fd, size, PROT_READ | PROT_WRITE, name);
    m.m_size = size;
    return m;
}

SharedMemory SharedMemory::open(const std::string& name, std::size_t size, Access access)
{
    const std::string obj = objectName(name);
    int fd = ::shm_open(obj.c_str(), access == Access::ReadOnly ? O_RDONLY : O_RDWR, 0);
    if (fd < 0)
        fail("cannot open", name);
    // A new area is made empty and sized by its creator right after: one found empty is given
    // that moment before it counts as too small, once.
    const struct stat found = areaStatus(fd, name);
    std::size_t have = static_cast<std::size_t>(found.st_size);
    const AreaIdentity area{found.st_dev, found.st_ino, found.st_ctim.tv_sec, found.st_ctim.tv_nsec};
    if (have == 0 && !unsizedAreas().contains(obj, area)) {
        for (int tries = 0; have == 0 && tries < kSizingTries; ++tries) {
            ++g_sizingPauses;
            std::this_thread::sleep_for(kSizingPause);
            have = areaSize(fd, name);
        }
        if (have == 0)
            unsizedAreas().add(obj, area);
    }
    if (size == 0)
        size = have;
    if (size == 0 || have < size) {
        ::close(fd);
        throw ShmError("shared memory " + name + " holds " + std::to_string(have) + " bytes, " +
                       std::to_string(size) + " needed");
    }
    SharedMemory m;
    m.m_name = name;
    m.m_data = mapArea(fd, size, access == Access::ReadOnly ? PROT_READ : PROT_READ | PROT_WRITE, name);
    m.m_size = size;
    return m;
}

std::uint64_t SharedMemory::sizingPauses() { return g_sizingPauses; }

bool SharedMemory::exists(const std::string& name)
{
    int fd = ::shm_open(objectName(name).c_str(), O_RDONLY, 0);
    if (fd < 0)
        return false;
    // An area that its creator has not sized yet is not there for its readers.
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0 && st.st_size > 0;
    ::close(fd);
    return sized;
}

void SharedMemory::remove(const std::string& name)
{
    ::shm_unlink(objectName(name).c_str());
}

} // namespace dcs
