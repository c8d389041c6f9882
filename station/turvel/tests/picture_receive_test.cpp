// The receiver of downloaded pictures on loopback: streams made by the download stream's writer,
// stored files that load, a record with another end marker skipped, names that would leave the
// folder refused, one download per run, a broken stream that leaves the folder as it was, and a
// peer that is not permitted.
#include "graphics/model/download_stream.h"
#include "graphics/model/type_codes.h"
#include "platform/net/net.h"
#include "station/objects/data.h"
#include "station/objects/testing/station_fixture.h"
#include "station/turvel/picture_receive.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/ui/station_picture_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::test;
using namespace std::chrono_literals;

namespace {

// Builds one record of a download stream. The default marker is the one for a complete file, so a
// test passes another only to have the record skipped. Objects are stacked without overlap: object
// 0 spans 10 to 40 vertically, object 1 spans 50 to 80.
graphics::DownloadFile Record(std::string name, int objects, std::string marker = std::string(graphics::kFileComplete))
{
    graphics::DownloadFile f;
    f.fileName = std::move(name);
    for (int i = 0; i < objects; ++i)
        f.objects.push_back(Placed<CData>(graphics::type_code::CData, CRect{10, 10 + 40 * i, 100, 40 + 40 * i}));
    f.properties.backColour = 0x102030;
    f.endMarker = std::move(marker);
    return f;
}

// Lists the direct entries only, in a set, so the directory's own order does not matter. Comparing
// the whole set also catches any extra entry left in the folder.
std::set<std::string> Files(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Runs a real receiving thread on the given folder. The log is declared before the thread because
// members are destroyed in reverse order, so the thread goes first and the log it was given
// outlives it.
struct Receiver {
    StreamLog log;
    std::unique_ptr<PictureReceiveThread> thread;
    explicit Receiver(const std::filesystem::path& folder, bool loopback = true)
    {
        ReceiveSettings s;
        // Port 0 lets the system pick a free port, so the number has to be asked from the thread
        // after Start.
        s.port = 0;
        s.folder = folder;
        s.peers.allowLoopback(loopback);
        thread = std::make_unique<PictureReceiveThread>(std::move(s), log);
        EXPECT_TRUE(thread->Start());
    }
    void Send(ByteView bytes)
    {
        // A failed ASSERT here leaves only Send, not the test that called it.
        TcpStream c = TcpStream::connect({kLoopback, thread->Port()}, 5000ms);
        ASSERT_TRUE(c.sendAll(bytes));
    }
    bool WaitFinished()
    {
        // Polls every 10 ms for up to 30 seconds on a clock that changes of the system time do not
        // move. The last read of Finished decides, so a run ending right at the deadline still
        // counts.
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (!thread->Finished() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        return thread->Finished();
    }
};

} // namespace

TEST(ReceivedNames, OnlyPlainPictureNames)
{
    for (const char* good : {"unit.grap", "pump 1.wnd", "总貌图.grap"})
        EXPECT_TRUE(AcceptableReceivedName(good)) << good;
    // The backslash and drive forms matter on every platform: where a backslash is an ordinary
    // character, path functions would not see a folder in them. "x.grap.sh" shows that the last
    // extension counts, and ".grap" has no name before it.
    for (const char* bad : {"..\\x.grap", "../x.grap", "/tmp/x.grap", "C:\\x.grap", "C:x.grap", "sub\\x.grap",
                            "x.exe", "x.grap.sh", ".grap", "", "..", "a\nb.grap"})
        EXPECT_FALSE(AcceptableReceivedName(bad)) << bad;
}

// Received pictures go to the folder the station opens its pictures from, whatever the case of its
// letters on the disk.
TEST(ReceivedNames, TheReceiveFolderIsTheProjectsPictureFolderInAnyCase)
{
    ScratchFolder home;
    std::filesystem::create_directories(home.path() / "project" / "GRAPH");
    EXPECT_EQ(ReceiveFolder(home.path()), home.path() / "project" / "GRAPH");
    // With no such folder on the disk, the answer falls back to the spelling "Project/Graph".
    EXPECT_EQ(ReceiveFolder(home.path() / "none"), home.path() / "none" / "Project" / "Graph");
}

TEST(PictureReceive, TwoPicturesStoredThatLoadAndOneDownloadPerRun)
{
    ScratchFolder folder;
    Receiver r(folder.path());
    graphics::DownloadStream stream;
    stream.pictures.push_back(Record("one.grap", 2));
    stream.pictures.push_back(Record("two.grap", 3));
    r.Send(graphics::EncodeDownloadStream(stream));
    ASSERT_TRUE(r.WaitFinished());
    EXPECT_EQ(r.thread->Report().stored, 2);
    EXPECT_EQ(Files(folder.path()), (std::set<std::string>{"one.grap", "two.grap"}));
    const graphics::Picture two = ReadStationPicture(folder.path() / "two.grap");
    // The stored file carries the receiver's own marker in its header, while the colour and
    // objects come through from the record.
    EXPECT_EQ(two.header.marker, kReceivedMarker);
    EXPECT_EQ(two.header.properties.backColour, 0x102030u);
    EXPECT_EQ(two.objects.size(), 3u);
    EXPECT_NE(dynamic_cast<CData*>(two.objects[0].get()), nullptr);
    // Nothing listens any more.
    EXPECT_THROW(TcpStream::connect({kLoopback, r.thread->Port()}, 2000ms), NetError);
}

TEST(PictureReceive, OtherEndMarkerSkipsThatRecordAndBadNamesAreRefused)
{
    ScratchFolder folder;
    Receiver r(folder.path());
    graphics::DownloadStream stream;
    // Five records go out, and each must land in exactly one count: one skipped for its marker,
    // two refused for their names, two stored.
    stream.pictures.push_back(Record("skipped.grap", 1, "A File Incomplete"));
    stream.pictures.push_back(Record("..\\x.grap", 1));
    // An absolute path is refused even though it points into the receive folder itself.
    stream.pictures.push_back(Record((folder.path() / "abs.grap").string(), 1));
    stream.pictures.push_back(Record("kept.grap", 1));
    stream.windows.push_back(Record("pump.wnd", 1));
    r.Send(graphics::EncodeDownloadStream(stream));
    ASSERT_TRUE(r.WaitFinished());
    const ReceiveReport report = r.thread->Report();
    EXPECT_EQ(report.stored, 2);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.refused.size(), 2u);
    EXPECT_EQ(Files(folder.path()), (std::set<std::string>{"kept.grap", "pump.wnd"}));
    // This is where "..\\x.grap" would land if its backslash were taken as a separator.
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "x.grap"));
}

TEST(PictureReceive, ABrokenStreamLeavesTheFolderAsItWas)
{
    ScratchFolder folder;
    // The old file has the same name as the first record, so a receiver that stored records as
    // they arrived could overwrite it before meeting the break.
    writeFileAtomic(folder.path() / "one.grap", std::string_view("old"));
    Receiver r(folder.path());
    graphics::DownloadStream stream;
    stream.pictures.push_back(Record("one.grap", 2));
    stream.pictures.push_back(Record("two.grap", 2));
    const Bytes whole = graphics::EncodeDownloadStream(stream);
    // Dropping the last 20 bytes makes the stream end early.
    r.Send(ByteView(whole.data(), whole.size() - 20));
    // A failed download also ends the run; the failure shows only in the report's error text.
    ASSERT_TRUE(r.WaitFinished());
    EXPECT_EQ(r.thread->Report().stored, 0);
    EXPECT_FALSE(r.thread->Report().error.empty());
    EXPECT_EQ(Files(folder.path()), (std::set<std::string>{"one.grap"}));
    const Bytes old = readFile(folder.path() / "one.grap");
    EXPECT_EQ(std::string(old.begin(), old.end()), "old");
}

TEST(PictureReceive, APeerNotPermittedIsClosedAndNothingStored)
{
    ScratchFolder folder;
    Receiver r(folder.path(), false);
    graphics::DownloadStream stream;
    stream.pictures.push_back(Record("one.grap", 1));
    TcpStream c = TcpStream::connect({kLoopback, r.thread->Port()}, 5000ms);
    c.sendAll(graphics::EncodeDownloadStream(stream));
    // The receiver closes the connection at once.
    bool closed = false;
    // Waits up to 300 times 100 ms, about 30 seconds. Failed counts as closed too, since closing
    // with unread data can reset the connection.
    for (int i = 0; i < 300 && !closed; ++i) {
        const TcpStream::Received got = c.receiveAvailable(16, 100ms);
        closed = got.state == TcpStream::Received::State::Closed || got.state == TcpStream::Received::State::Failed;
    }
    EXPECT_TRUE(closed);
    // A peer turned away does not use up the run's one download.
    EXPECT_FALSE(r.thread->Finished());
    EXPECT_TRUE(Files(folder.path()).empty());
}
