// Window classes in one process: taking, finding, posting, receiving, and what the socket refuses.
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/lock/file_lock.h"
#include "platform/registry/registry.h"
#include "platform/settings/settings.h"
#include "platform/shm/shm.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <fstream>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace dcs;
using namespace dcs::ipc;
using namespace std::chrono_literals;

namespace {

// Sends raw bytes to the class's socket, with the sender credentials given (default: none).
int sendRaw(const std::string& className, const Bytes& bytes, const ucred* cred = nullptr)
{
    // windowSocketPath throws for a path that does not fit sun_path with its terminating zero, so
    // the strcpy below stays within the field.
    const auto path = windowSocketPath(className);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    iovec iov{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
    msghdr msg{};
    msg.msg_name = &a;
    msg.msg_namelen = sizeof a;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    // CMSG_SPACE counts the header and the padding after the data, while CMSG_LEN below leaves
    // that trailing padding out. The alignment is needed because the buffer is accessed as a
    // cmsghdr.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    // Without explicit credentials the kernel adds the sender's real ones, because the receiving
    // socket has SO_PASSCRED set. Such a datagram passes the user check and is judged by its
    // bytes.
    if (cred) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_CREDENTIALS;
        c->cmsg_len = CMSG_LEN(sizeof(ucred));
        std::memcpy(CMSG_DATA(c), cred, sizeof *cred);
    }
    // errno is taken before close(), which could overwrite it. Callers get 0 or the error number.
    const int rc = ::sendmsg(fd, &msg, 0) < 0 ? errno : 0;
    ::close(fd);
    return rc;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// ScratchSession and needs no cleanup of another test's classes.
class WindowSocket : public ::testing::Test {
protected:
    // The names of the files in the runtime folder, sorted.
    std::vector<std::string> runtimeFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(session.dir()))
            names.push_back(e.path().filename().string());
        // A directory iterator gives no particular order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    ipctest::ScratchSession session;
};

TEST_F(WindowSocket, FoundWhileOwnedAndGoneAfter)
{
    EXPECT_FALSE(windowExists("DovoFrame"));
    {
        WindowClass own("DovoFrame");
        EXPECT_TRUE(windowExists("DovoFrame"));
        EXPECT_FALSE(windowExists("dovoframe"));
        // The second owner's bind finds the address in use and windowExists then connects to the
        // first, so the constructor throws instead of replacing the file.
        EXPECT_THROW(WindowClass("DovoFrame"), IpcError);

        struct stat st{};
        ASSERT_EQ(::lstat(windowSocketPath("DovoFrame").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(windowSocketPath("DovoFrame").parent_path(), session.dir());
    }
    EXPECT_FALSE(windowExists("DovoFrame"));
    EXPECT_FALSE(std::filesystem::exists(windowSocketPath("DovoFrame")));
    EXPECT_FALSE(postMessage("DovoFrame", {"NSGetData", 0, 0, {}}));
    // This covers the lock file too: the constructor's ClassLock removes it when the constructor
    // ends, and the destructor removes the socket file.
    EXPECT_EQ(runtimeFiles(), std::vector<std::string>{}) << "nothing of the class stays behind";
}

TEST_F(WindowSocket, PostedMessagesArriveInOrder)
{
    WindowClass own("Turvel");
    EXPECT_FALSE(own.receive());
    const WindowMessage first{"NSGetData", 1, 2, {}};
    const auto second = copyDataMessage(copyDataTag("LR77"), Bytes(12000, 0x30));
    ASSERT_TRUE(postMessage("Turvel", first));
    ASSERT_TRUE(postMessage("Turvel", second));
    EXPECT_EQ(own.receive(), first);
    EXPECT_EQ(own.receive(), second);
    EXPECT_FALSE(own.receive());
    // postMessage encodes before it looks for the window, so a bad message throws while a missing
    // window gives false.
    EXPECT_THROW(postMessage("Turvel", {"", 0, 0, {}}), MessageError);
}

TEST_F(WindowSocket, AWindowThatDoesNotReadMakesPostingFailNotHang)
{
    WindowClass own("Zalto");
    int posted = 0;
    // Nobody reads, so the queue fills and the last send gives up after its one-second timeout.
    // The bound of 5000 ends the loop if posting never fails.
    while (posted < 5000 && postMessage("Zalto", {"NSGetData", posted, 0, {}}))
        ++posted;
    EXPECT_LT(posted, 5000) << "the queue never filled";
    EXPECT_GT(posted, 0);
    // The post that failed must have left nothing in the queue: exactly `posted` messages come
    // out, numbered from 0 without a gap.
    for (int i = 0; i < posted; ++i) {
        const auto m = own.receive();
        ASSERT_TRUE(m);
        ASSERT_EQ(m->wParam, i);
    }
    EXPECT_FALSE(own.receive());
}

TEST_F(WindowSocket, SocketLeftByAnEndedProgramIsReplaced)
{
    const auto path = windowSocketPath("Parvek");
    {
        // A bound socket file whose owner is gone.
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strcpy(a.sun_path, path.c_str());
        // Closing a bound Unix socket does not remove its file, which is what a program leaves
        // when it ends without releasing its class.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(fd);
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    // The file is a socket of this user, but connecting to it is refused as no socket is bound
    // behind it. The constructor relies on this to tell a stale file from a running owner.
    EXPECT_FALSE(windowExists("Parvek"));
    WindowClass own("Parvek");
    EXPECT_TRUE(windowExists("Parvek"));
}

TEST_F(WindowSocket, AFileInTheWayIsKeptAndReported)
{
    const auto path = windowSocketPath("Tabulo");
    { std::ofstream(path) << "data"; }
    // bind reports a regular file as an address in use, just like a stale socket. The
    // constructor's check of the file type keeps it from being deleted.
    EXPECT_THROW(WindowClass("Tabulo"), IpcError);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_FALSE(windowExists("Tabulo"));
    // The failed constructor must also take its lock file away, so the file in the way is all that
    // remains.
    EXPECT_EQ(runtimeFiles(), std::vector<std::string>{path.filename().string()});
}

TEST_F(WindowSocket, ClassNamesThatCannotNameASocket)
{
    // These are an empty name, a path separator, a control character (tab is 0x09, below 0x20) and
    // a path longer than sun_path holds.
    for (const std::string& name : {std::string(), std::string("a/b"), std::string("a\tb"), std::string(200, 'x')}) {
        EXPECT_THROW(windowSocketPath(name), IpcError) << name;
        // The braces matter: WindowClass(name) as a statement would declare a variable called
        // name.
        EXPECT_THROW(WindowClass{name}, IpcError) << name;
        // Finding and posting treat an impossible name as a window that is not there, since
        // connectToWindow turns the IpcError into "none".
        EXPECT_FALSE(windowExists(name)) << name;
        EXPECT_FALSE(postMessage(name, {"x", 0, 0, {}})) << name;
    }
}

TEST_F(WindowSocket, MalformedDatagramsAreDroppedAndCounted)
{
    WindowClass own("Quenda");
    ASSERT_EQ(sendRaw("Quenda", {'n', 'o', 'i', 's', 'e'}), 0);
    ASSERT_EQ(sendRaw("Quenda", Bytes(kMaxDatagram + 10, 1)), 0); // longer than any message
    ASSERT_TRUE(postMessage("Quenda", {"AlarmManu", 0, 5, {}}));
    // One call passes over both bad datagrams and returns the good one behind them. "noise" fails
    // on the magic; the long one exceeds the buffer of kMaxDatagram + 1 bytes and is marked as
    // truncated.
    const auto m = own.receive();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "AlarmManu");
    EXPECT_EQ(own.rejected(), 2u);
}

TEST_F(WindowSocket, DatagramsOfAnotherUserAreDropped)
{
    WindowClass own("Probex");
    // The process id stays our own and only the user and group differ. The message itself is well
    // formed, so the user check alone can reject it.
    const ucred other{::getpid(), 65534, 65534};
    const int rc = sendRaw("Probex", encodeMessage({"NSGetData", 0, 0, {}}), &other);
    // The kernel lets only a privileged process state a user id that is not its own.
    if (rc == EPERM)
        GTEST_SKIP() << "sending as another user needs the right to change user ids";
    ASSERT_EQ(rc, 0);
    EXPECT_FALSE(own.receive());
    EXPECT_EQ(own.rejected(), 1u);
}

TEST_F(WindowSocket, BroadcastReachesEveryWindowOfThisPrefix)
{
    WindowClass a("TabuloFrame"), b("TabuloHelpFrame");
    {
        // A window of another prefix in the same folder is not reached.
        const char* own = std::getenv("DCS_SHM_PREFIX");
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        const std::string saved = own ? own : "";
        ::setenv("DCS_SHM_PREFIX", "other_", 1);
        // This window keeps the path made under "other_", so it still removes the right file after
        // the prefix is put back. The check needs a session prefix that is not empty, since an
        // empty one matches every window file.
        WindowClass other("TabuloHelpFrame");
        ::setenv("DCS_SHM_PREFIX", saved.c_str(), 1);
        const WindowMessage help{"GetHTMLHelp", 0, 20, {}};
        EXPECT_EQ(broadcastMessage(help), 2);
        EXPECT_EQ(a.receive(), help);
        EXPECT_EQ(b.receive(), help);
        EXPECT_FALSE(other.receive());
    }
}

// The prefix means one thing for shared memories, locks and window sockets: a leading "/" (the
// usual form of a shared-memory name) is dropped, and a prefix that would put locks and sockets
// anywhere but in the runtime folder names nothing.
TEST_F(WindowSocket, PrefixPlacesSocketsLocksAndAreasAlike)
{
    struct Case {
        const char* prefix;
        const char* names; // what the names begin with; null: refused
    };
    const Case cases[] = {{"", ""}, {"a_", "a_"}, {"/a_", "a_"}, {"a/b_", nullptr}, {"..", nullptr}};
    const char* own = std::getenv("DCS_SHM_PREFIX");
    const std::string saved = own ? own : "";
    const WindowMessage data{"NSGetData", 0, 0, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("prefix \"") + c.prefix + "\"");
        ::setenv("DCS_SHM_PREFIX", c.prefix, 1);
        if (!c.names) {
            EXPECT_THROW(windowSocketPath("Probex"), settings::SettingError);
            EXPECT_THROW(namedLockPath("NetStateThreadRun"), settings::SettingError);
            EXPECT_THROW(SharedMemory::objectName("NSShareMapping"), settings::SettingError);
            // A refused prefix gives no paths to compare and no class to take.
            continue;
        }
        const std::string names = c.names;
        EXPECT_EQ(windowSocketPath("Probex"), session.dir() / (names + "Probex.window"));
        EXPECT_EQ(namedLockPath("NetStateThreadRun"), session.dir() / (names + "NetStateThreadRun.lock"));
        EXPECT_EQ(SharedMemory::objectName("NSShareMapping"), "/" + names + "NSShareMapping");
        // The window is released at the end of each round. "a_" and "/a_" lead to the same path,
        // so the third round could not take the class if the second still held it.
        WindowClass probex("Probex");
        EXPECT_TRUE(std::filesystem::exists(session.dir() / (names + "Probex.window")));
        EXPECT_EQ(broadcastMessage(data), 1);
        EXPECT_EQ(probex.receive(), data);
    }
    ::setenv("DCS_SHM_PREFIX", saved.c_str(), 1);
}

TEST_F(WindowSocket, ActivateExistingAsksTheRunningWindow)
{
    // With no window to ask, nothing is posted; false tells the caller that no other instance is
    // running.
    EXPECT_FALSE(activateExisting("Dorvane", ShowMode::Maximized));
    WindowClass own("Dorvane");
    EXPECT_TRUE(activateExisting("Dorvane", ShowMode::Maximized));
    EXPECT_EQ(own.receive(), activateMessage(ShowMode::Maximized));
}

TEST_F(WindowSocket, LauncherCheck)
{
    const std::string key = programKeyPath(kLauncherProgram);
    EXPECT_EQ(key, "software\\Local KR7700 DCS\\KR7700启动\\Initialization\\");
    EXPECT_EQ(checkLauncher().state, LauncherState::NoKey);
    EXPECT_FALSE(findProgramWindow(kLauncherProgram));

    auto k = registry::Key::create(registry::Hive::CurrentUser, key);
    ASSERT_TRUE(k);
    k->set("ClassName", std::string("IgnivoWnd"));
    k->set("IsOnline", std::string("1"));
    k->set("bIgnivoRun", std::string("N"));
    // The states are met in order: no key, not marked as running, marked but without a window,
    // running. "Yes" counts as running, while "N" here and the lowercase "y" further down do not.
    EXPECT_EQ(checkLauncher().state, LauncherState::NotRunning);
    k->set("bIgnivoRun", std::string("Yes"));
    EXPECT_EQ(checkLauncher().state, LauncherState::NoWindow);
    EXPECT_FALSE(findProgramWindow(kLauncherProgram));

    WindowClass own("IgnivoWnd");
    const auto s = checkLauncher();
    EXPECT_EQ(s.state, LauncherState::Running);
    EXPECT_EQ(s.className, "IgnivoWnd");
    EXPECT_TRUE(s.online);
    EXPECT_EQ(findProgramWindow(kLauncherProgram), "IgnivoWnd");

    k->set("IsOnline", std::string("0"));
    k->set("bIgnivoRun", std::string("y"));
    // The window still exists, so the registry value alone decides here; the online flag is read
    // even when the launcher is not running.
    EXPECT_EQ(checkLauncher().state, LauncherState::NotRunning);
    EXPECT_FALSE(checkLauncher().online);
}

} // namespace
