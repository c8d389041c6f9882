// The download of a folder's pictures: the exact stream a listener on loopback receives for a
// folder of two pictures and a window, an empty folder, an unreadable file (nothing is sent), a
// refused connection, a folder that is not there, and the address text of the download dialog.
#include "graphic_editor/doc/editing_texts.h"
#include "graphic_editor/doc/picture_download.h"
#include "graphics/model/graphic_classes.h"
#include "graphics/model/tests/download_fixture.h"
#include "platform/file/file.h"
#include "platform/net/net.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include <unistd.h>

namespace dcs::graphics {
namespace {

namespace fs = std::filesystem;
using test::Fixture;

// A folder removed at the end.
struct Folder {
    // The process id and the running test's name keep parallel runs, and the tests of one run, out
    // of each other's folders. current_test_info() is null outside a test, so a Folder can be made
    // only while one runs.
    fs::path path = fs::path(::testing::TempDir()) / ("download_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    void write(const std::string& name, const Bytes& bytes) const { writeFileAtomic(path / name, bytes); }
};

// A picture file of `rects` hollow rectangles.
Bytes pictureFile(int level, const std::string& parent, const std::vector<CRect>& rects)
{
    // The stored form is not the sent form: here the properties stand before the count and the
    // objects, and each rectangle goes through cls. The stream expected below has the properties
    // last and a class reference for a repeated class, so copying file bytes to the socket would
    // fail.
    Fixture f;
    f.i({-1});
    test::pictureProperties(f, level, parent, 15, " ");
    f.count(static_cast<int>(rects.size()));
    for (std::size_t k = 0; k < rects.size(); ++k) {
        f.cls("CHollowRect");
        test::hollowRect(f, static_cast<int>(k), rects[k]);
    }
    return f.b;
}

// Accepts one connection on loopback and collects what arrives until the sender closes.
class Listener {
public:
    // Port 0 lets the system pick a free port. Listening starts here, so port() is valid and a
    // download can connect before the task reaches accept.
    Listener() : m_listener(TcpListener::listen(0, kLoopback))
    {
        m_received = std::async(std::launch::async, [this] {
            Bytes all;
            auto connection = m_listener.accept(std::chrono::seconds(30));
            if (!connection)
                return std::optional<Bytes>{};
            // The loop ends when the sender has closed. A connection closed without a byte
            // therefore gives empty Bytes, while no connection or a stalled sender gives no value;
            // the tests that expect Bytes{} rely on this difference.
            while (auto some = connection->receiveSome(65536, std::chrono::seconds(30))) {
                if (some->empty())
                    return std::optional<Bytes>{}; // timed out
                all.insert(all.end(), some->begin(), some->end());
            }
            return std::optional<Bytes>(std::move(all));
        });
    }
    std::uint16_t port() const { return m_listener.localPort(); }
    // Blocks until the task is done, and can be called once, since get() empties the future.
    std::optional<Bytes> received() { return m_received.get(); }

private:
    // Must stay declared before m_received: members are destroyed in reverse order, and the future
    // from std::async waits for its task, which still uses this listener.
    TcpListener m_listener;
    std::future<std::optional<Bytes>> m_received;
};

TEST(PictureDownload, SendsTheFolderInSortedNameOrder)
{
    Folder folder;
    folder.write("b.grap", pictureFile(2, "a.GRAP", {{5, 5, 25, 25}}));
    folder.write("a.GRAP", pictureFile(1, "top.grap", {{10, 10, 50, 40}, {60, 10, 90, 40}}));
    folder.write("w.wnd", pictureFile(8, " ", {}));
    folder.write("notes.txt", Bytes{1, 2, 3});
    fs::create_directory(folder.path / "old.grap"); // a folder is no picture

    // The count of 2 covers a.GRAP, whose capitals do not matter, and b.grap, written first but
    // sent second. notes.txt and the folder old.grap are left out.
    Fixture expected;
    expected.i({2}).s("a.GRAP").count(2).cls("CHollowRect");
    test::hollowRect(expected, 0, {10, 10, 50, 40});
    expected.classRef(1);
    test::hollowRect(expected, 1, {60, 10, 90, 40});
    test::pictureProperties(expected, 1, "top.grap", 15, " ");
    // b.grap begins with classRef(1) instead of cls: the class introduced by a.GRAP stays known,
    // so one archive state has to span all files of the stream.
    expected.s("A File Complete").s("b.grap").count(1).classRef(1);
    test::hollowRect(expected, 0, {5, 5, 25, 25});
    test::pictureProperties(expected, 2, "a.GRAP", 15, " ");
    expected.s("A File Complete");
    expected.i({1}).s("w.wnd").count(0);
    test::pictureProperties(expected, 8, " ", 15, " ");
    expected.s("A File Complete");

    Listener listener;
    const fs::path before = fs::current_path();
    EXPECT_EQ(DownloadPictures(DownloadAddressText(127, 0, 0, 1), folder.path, graphicClassRegistry(),
                               listener.port()),
              "");
    EXPECT_EQ(fs::current_path(), before);
    const auto received = listener.received();
    ASSERT_TRUE(received);
    EXPECT_EQ(*received, expected.b);
    EXPECT_EQ(DecodeDownloadStream(*received, graphicClassRegistry(), "r").pictures.size(), 2u);
}

TEST(PictureDownload, AnEmptyFolderSendsTwoZeroCounts)
{
    Folder folder;
    Listener listener;
    EXPECT_EQ(DownloadPictures("127.0.0.1   7f.0.0.1", folder.path, graphicClassRegistry(), listener.port()), "");
    EXPECT_EQ(listener.received(), Fixture().i({0, 0}).b);
}

TEST(PictureDownload, AFileThatCannotBeReadSendsNothing)
{
    struct Case {
        const char* name;
        Bytes bytes;
        bool unreadable; // the file cannot be read (its bytes are damaged otherwise)
        std::string message;
    };
    // a.grap is good and sorts before each bad file, so a download that sent while still reading
    // would already have delivered it.
    const std::vector<Case> cases{
        {"b.grap", pictureFile(1, " ", {}), true, kPictureOpenFailed},
        {"b.wnd", pictureFile(1, " ", {}), true, kWindowOpenFailed},
        {"b.grap", Bytes{1, 2, 3}, false, kPictureOpenFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        folder.write("a.grap", pictureFile(1, " ", {{1, 1, 5, 5}}));
        folder.write(c.name, c.bytes);
        // Throwing for the chosen name makes a file unreadable without relying on permissions,
        // which do not stop a privileged user. The third case is read normally and fails on its
        // bytes.
        const PictureFileReader read = [&](const fs::path& path) {
            if (c.unreadable && path.filename() == c.name)
                throw FileError("cannot open " + path.string());
            return readFile(path);
        };
        Listener listener;
        const std::string message = DownloadPictures("127.0.0.1", folder.path, graphicClassRegistry(), listener.port(),
                                                     std::chrono::seconds(10), read);
        // Compares the first line of the message; without a line break, find gives npos and substr
        // keeps the whole text.
        EXPECT_EQ(message.substr(0, message.find('\n')), c.message);
        EXPECT_EQ(listener.received(), Bytes{});
    }
}

TEST(PictureDownload, ConnectionAndFolderFailures)
{
    Folder folder;
    // A port nobody listens on: the listener is closed before the download connects.
    std::uint16_t closedPort = 0;
    {
        TcpListener probe = TcpListener::listen(0, kLoopback);
        closedPort = probe.localPort();
    }
    EXPECT_EQ(DownloadPictures("127.0.0.1", folder.path, graphicClassRegistry(), closedPort), kConnectFailed);
    EXPECT_EQ(DownloadPictures("", folder.path, graphicClassRegistry(), closedPort), kConnectFailed);

    Listener listener;
    EXPECT_EQ(DownloadPictures("127.0.0.1", folder.path / "missing", graphicClassRegistry(), listener.port()),
              kBadWorkingFolder);
    // Empty Bytes, not a missing value: the download did connect before it reported the folder.
    EXPECT_EQ(listener.received(), Bytes{});
}

TEST(PictureDownload, AddressText)
{
    // The second half repeats the address in lower-case hexadecimal without leading zeros: 10
    // becomes a, 255 becomes ff.
    EXPECT_EQ(DownloadAddressText(10, 1, 2, 255), "10.1.2.255   a.1.2.ff");
    EXPECT_EQ(DownloadAddressOf("10.1.2.255   a.1.2.ff"), "10.1.2.255");
    EXPECT_EQ(DownloadAddressOf(""), "");
}

} // namespace
} // namespace dcs::graphics
