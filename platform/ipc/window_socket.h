// Windows found by class name, in place of top-level windows of a window class: the program that
// owns a class listens on a Unix datagram socket named after it in $XDG_RUNTIME_DIR (else the
// temporary folder), with the prefix of $DCS_SHM_PREFIX in front as for shared memories and locks
// (settings::shmPrefix: a leading "/" dropped, no other "/"), so that a broadcast finds every window
// of the prefix in that one folder. A window of a class exists while that socket answers; posting
// a message sends it one datagram.
//
// Only the owner's user reaches a socket: the socket file is made readable and writable by its
// owner alone, a sender goes only to a socket file of its own user, and the receiver takes the
// kernel's word on each datagram's sender and drops those of other users, as it drops every
// datagram that is not a well-formed message.
#pragma once

#include "platform/ipc/window_message.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace dcs::ipc {

class IpcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The socket file of a window class. Throws IpcError for a name that cannot name one (empty,
// holding '/' or a control character, or too long for a socket path).
std::filesystem::path windowSocketPath(std::string_view className);

// True when a program owns that class and its socket answers.
bool windowExists(std::string_view className);

// Posts a message to the window of that class, waiting at most a second while the window's queue
// is full; false when there is no such window or the message did not go. Throws MessageError for
// a message that cannot be encoded.
bool postMessage(std::string_view className, const WindowMessage& message);

// Posts a message to every window of this user (with this prefix), as a broadcast to all top-level
// windows; the number of windows it reached.
int broadcastMessage(const WindowMessage& message);

// A second start of a program: when a window of that class exists, asks it to come to the front
// in `mode` and returns true (the caller then ends).
bool activateExisting(std::string_view className, ShowMode mode);

// The owner's end of a window class.
class WindowClass {
public:
    // Takes the class. A socket file left by a program that ended is replaced; throws IpcError
    // when a running program owns the class or the socket cannot be made.
    explicit WindowClass(std::string className);
    ~WindowClass(); // removes the socket file
    WindowClass(WindowClass&& other) noexcept;
    WindowClass& operator=(WindowClass&& other) noexcept;
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    const std::string& className() const { return m_className; }
    // The socket, readable when datagrams wait (for a poll or a socket notifier).
    int fd() const { return m_fd; }
    // The next well-formed message of the owner's user that waits; nothing when none waits.
    // Other datagrams are read, counted and dropped.
    std::optional<WindowMessage> receive();
    std::size_t rejected() const { return m_rejected; }

private:
    void release();
    void close();

    std::string m_className;
    std::filesystem::path m_path;
    int m_fd = -1;
    ino_t m_inode = 0;
    std::size_t m_rejected = 0;
};

} // namespace dcs::ipc
