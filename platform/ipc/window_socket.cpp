// Window classes as Unix datagram sockets: taking a class, finding it, posting and receiving.
#include "platform/ipc/window_socket.h"

#include "platform/lock/file_lock.h"
#include "platform/settings/settings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace dcs::ipc {

namespace {

using namespace std::chrono_literals;

std::string errorText(int error) { return std::system_category().message(error); }

sockaddr_un socketAddress(const std::filesystem::path& path)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string& s = path.native();
    std::memcpy(a.sun_path, s.c_str(), s.size() + 1);
    return a;
}

// The socket file at `path` when it is a socket of this user.
bool ownSocketFile(const std::filesystem::path& path, struct stat* out = nullptr)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if (out)
        *out = st;
    return true;
}

// A datagram socket connected to the window of that class; -1 when there is none.
int connectToWindow(std::string_view className)
{
    std::filesystem::path path;
    try {
        path = windowSocketPath(className);
    } catch (const IpcError&) {
        return -1;
    }
    if (!ownSocketFile(path))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const sockaddr_un a = socketAddress(path);
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The lock that lets one program at a time take a class, so that a stale socket file is replaced
// by one program only. The taker removes the lock file before it lets go, so that none stays
// behind; a program that waited on the removed file takes the lock again on the file of the name.
class ClassLock {
public:
    explicit ClassLock(std::filesystem::path file) : m_file(std::move(file))
    {
        using std::chrono::milliseconds;
        using std::chrono::steady_clock;
        const auto deadline = steady_clock::now() + 5s;
        do {
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
            auto lock = FileLock::acquire(m_file, std::max(left, milliseconds(0)));
            if (!lock)
                return;
            if (lock->heldOn(m_file)) {
                m_lock = std::move(*lock);
                return;
            }
        } while (steady_clock::now() < deadline);
    }
    ~ClassLock()
    {
        if (m_lock.held())
            ::unlink(m_file.c_str()); // still held: nobody takes the file between the two
    }
    ClassLock(const ClassLock&) = delete;
    ClassLock& operator=(const ClassLock&) = delete;

    bool held() const { return m_lock.held(); }

private:
    std::filesystem::path m_file;
    FileLock m_lock;
};

} // namespace

std::filesystem::path windowSocketPath(std::string_view className)
{
    if (className.empty())
        throw IpcError("empty window class name");
    if (std::any_of(className.begin(), className.end(),
                    [](char c) { return c == '/' || static_cast<unsigned char>(c) < 0x20; }))
        throw IpcError("window class name \"" + std::string(className) + "\" holds '/' or a control character");
    auto path = settings::runtimeFolder() / (settings::shmPrefix() + std::string(className) + ".window");
    if (path.native().size() >= sizeof(sockaddr_un::sun_path))
        throw IpcError("socket path of window class \"" + std::string(className) + "\" is too long: " +
                       path.string());
    return path;
}

bool windowExists(std::string_view className)
{
    const int fd = connectToWindow(className);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool postMessage(std::string_view className, const WindowMessage& message)
{
    const Bytes datagram = encodeMessage(message);
    const int fd = connectToWindow(className);
    if (fd < 0)
        return false;
    const timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ssize_t n;
    do {
        n = ::send(fd, datagram.data(), datagram.size(), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    return n == static_cast<ssize_t>(datagram.size());
}

int broadcastMessage(const WindowMessage& message)
{
    encodeMessage(message); // a message that cannot go fails before any is sent
    const std::string prefix = settings::shmPrefix();
    constexpr std::string_view suffix = ".window";
    int reached = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(settings::runtimeFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string className = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (postMessage(className, message))
            ++reached;
    }
    return reached;
}

bool activateExisting(std::string_view className, ShowMode mode)
{
    if (!windowExists(className))
        return false;
    postMessage(className, activateMessage(mode));
    return true;
}

WindowClass::WindowClass(std::string className) : m_className(std::move(className)), m_path(windowSocketPath(m_className))
{
    std::error_code ec;
    std::filesystem::create_directories(m_path.parent_path(), ec);
    const ClassLock lock(m_path.string() + ".lock");
    if (!lock.held())
        throw IpcError("cannot lock window class \"" + m_className + "\"");

    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0)
        throw IpcError("cannot make the socket of window class \"" + m_className + "\": " + errorText(errno));
    // The socket file takes the socket's mode at bind: owner only from the start.
    ::fchmod(m_fd, 0600);
    const int on = 1;
    if (::setsockopt(m_fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
        const int e = errno;
        close();
        throw IpcError("cannot ask for the senders of window class \"" + m_className + "\": " + errorText(e));
    }
    const sockaddr_un a = socketAddress(m_path);
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        const int e = errno;
        if (e != EADDRINUSE) {
            close();
            throw IpcError("cannot bind " + m_path.string() + ": " + errorText(e));
        }
        if (windowExists(m_className)) {
            close();
            throw IpcError("window class \"" + m_className + "\" is owned by a running program");
        }
        // Left by a program that ended: replace it, but only a socket file of this user.
        struct stat st{};
        if (::lstat(m_path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) {
            close();
            throw IpcError(m_path.string() + " is in the way of window class \"" + m_className + "\"");
        }
        ::unlink(m_path.c_str());
        if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
            const int e2 = errno;
            close();
            throw IpcError("cannot bind " + m_path.string() + ": " + errorText(e2));
        }
    }
    ::chmod(m_path.c_str(), 0600);
    struct stat st{};
    if (::lstat(m_path.c_str(), &st) == 0)
        m_inode = st.st_ino;
}

WindowClass::~WindowClass() { release(); }

void WindowClass::release()
{
    if (m_fd >= 0) {
        // Only the file this owner made: a later owner's file stays.
        struct stat st{};
        if (ownSocketFile(m_path, &st) && st.st_ino == m_inode)
            ::unlink(m_path.c_str());
    }
    close();
}

WindowClass::WindowClass(WindowClass&& other) noexcept
    : m_className(std::move(other.m_className)), m_path(std::move(other.m_path)),
      m_fd(std::exchange(other.m_fd, -1)), m_inode(other.m_inode), m_rejected(other.m_rejected)
{
}

WindowClass& WindowClass::operator=(WindowClass&& other) noexcept
{
    if (this != &other) {
        release();
        m_className = std::move(other.m_className);
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
        m_inode = other.m_inode;
        m_rejected = other.m_rejected;
    }
    return *this;
}

void WindowClass::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

std::optional<WindowMessage> WindowClass::receive()
{
    if (m_fd < 0)
        return std::nullopt;
    // One byte more than the largest message, so that a longer datagram shows as cut.
    std::vector<std::uint8_t> buffer(kMaxDatagram + 1);
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(sizeof(int) * 16)];
    while (true) {
        iovec iov{buffer.data(), buffer.size()};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(m_fd, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt; // nothing waits (or the socket failed)
        }
        bool fromOwner = false;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level != SOL_SOCKET)
                continue;
            if (c->cmsg_type == SCM_CREDENTIALS && c->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
                ucred cred{};
                std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
                fromOwner = cred.uid == ::geteuid();
            } else if (c->cmsg_type == SCM_RIGHTS) {
                // Descriptors are never part of a message: close what a sender passed along.
                const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
                for (std::size_t i = 0; i < count; ++i) {
                    int passed = -1;
                    std::memcpy(&passed, CMSG_DATA(c) + i * sizeof(int), sizeof passed);
                    if (passed >= 0)
                        ::close(passed);
                }
            }
        }
        if (!fromOwner || (msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC))) {
            ++m_rejected;
            continue;
        }
        try {
            return decodeMessage(ByteView(buffer.data(), static_cast<std::size_t>(n)));
        } catch (const MessageError&) {
            ++m_rejected;
        }
    }
}

} // namespace dcs::ipc
