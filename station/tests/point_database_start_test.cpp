// Both operator stations and the self-diagnosis display started on a point database they cannot
// read (empty, cut short, damaged, written while it is read): each says so in a box that names the
// file, in the operator's language, open above every window of the program until it is closed, and
// still starts, without points; the reader's own account goes to standard error.
#include "diagnosis/ui/probex_app.h"
#include "platform/log/box/message_box_log.h"
#include "platform/file/file.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/registry/registry.h"
#include "platform/shm/shm.h"
#include "platform/users/testing/user_table_bytes.h"
#include "pointdb/point_database.h"
#include "protocol/live_value_areas.h"
#include "protocol/network_state_area.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/app/testing/pelmonb_program_folder.h"
#include "station/turvel/pelmon_app.h"
#include "station/turvel/tests/turvel_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <utility>
#include <string>
#include <vector>

using namespace dcs;

namespace {

// The areas both stations make, removed at the end of a start.
struct Areas {
    ~Areas()
    {
        for (const char* name : protocol::kPointAreaNames)
            SharedMemory::remove(name);
        SharedMemory::remove(protocol::kNetworkStateAreaName);
    }
};

// The boxes of a program as it shows them: each a modal box of its own, which the event loop
// turns under until it is closed with a click on "确定". The click comes on a timer started once
// the box is open, later than the program's own timers started before it, so whatever those do
// while a box is open (show a window) has been done when the box is closed. Notes every window
// shown while a box is open: without a window manager the window shown last is the top one.
class ModalBoxes : public Log {
public:
    std::vector<Message> messages;
    std::vector<std::string> shownAbove; // the windows shown while a box was open, above it

    void Show(const Message& m) override
    {
        messages.push_back(m);
        const auto box = makeMessageBox(m, Buttons::Ok, "box");
        QMessageBox* shown = box.get();
        ShownWhileOpen watch(*shown, shownAbove);
        QTimer::singleShot(kOpenMs, shown, [shown] {
            QAbstractButton* ok = shown->button(QMessageBox::Ok);
            if (ok && shown->isVisible())
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        execMessageBox(*box);
    }
    bool sawContaining(std::string_view part) const
    {
        for (const Message& m : messages)
            if (m.text.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    // Longer than the first timers of the programs (Turvel's frame takes the full screen 100 ms
    // after its creation; the displays tick every 500 ms).
    static constexpr int kOpenMs = 1000;

    class ShownWhileOpen : public QObject {
    public:
        ShownWhileOpen(QMessageBox& box, std::vector<std::string>& shown) : m_box(box), m_shown(shown)
        {
            qApp->installEventFilter(this);
        }
        ~ShownWhileOpen() override { qApp->removeEventFilter(this); }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* w = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show && w && w->isWindow() && w != &m_box && m_box.isVisible())
                m_shown.push_back(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString());
            return false;
        }

    private:
        QMessageBox& m_box;
        std::vector<std::string>& m_shown;
    };
};

struct Started {
    bool ran = false;
    ModalBoxes boxes;
    station::test::KeptLog lines;
    std::size_t points = 0; // the records of the point lists after the start
};

using Prepare = std::function<void(const std::filesystem::path& database, ChunkReadHook& chunkRead)>;

// The launcher's "bIgnivoRun" set to "Y" (its window is a LauncherEndpoint).
void SayLauncherRuns()
{
    registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram))
        ->set("bIgnivoRun", std::string("Y"));
}

// A point database of one process station in the program folder `home`.
void SaveOneStation(const std::filesystem::path& home)
{
    PointDatabase db;
    db.networkAddress = "10.20.3.0";
    db.listNodeProp.AddTail(std::make_shared<CNodeProp>());
    db.recordCounts[0] = 1;
    savePointDatabase(db, pointDatabasePath(home));
}

void StartTurvel(const Prepare& prepare, Started& s)
{
    ipctest::ScratchSession session;
    ipctest::LauncherEndpoint launcher;
    Areas areas;
    const std::filesystem::path home = session.dir() / "home";
    SayLauncherRuns();
    station::test::WriteTurvelProject(home, {});
    station::CPelmonApp app(s.boxes, s.lines);
    app.SetProgramFolder(home);
    app.SetReceivePictures(false);
    prepare(pointDatabasePath(home), app.Station().station.state.databaseChunkRead);
    s.ran = app.InitInstance();
    s.points = app.Station().station.state.database.listNodeProp.GetCount() +
               app.Station().station.state.database.listDataAI.GetCount();
}

void StartPelmonB(const Prepare& prepare, Started& s)
{
    ipctest::ScratchSession session;
    Areas areas;
    const std::filesystem::path home = session.dir() / "home";
    station::pelmonb::test::WriteProgramFolder(home);
    userstest::WriteUserTable(home, {{"op", 3}}, 5);
    userstest::SetLoggedOnUser("op");
    SaveOneStation(home);
    station::pelmonb::CPelmonBApp app(s.boxes, s.lines);
    app.SetProgramFolder(home);
    app.SetScreenSize(1280, 1024);
    prepare(pointDatabasePath(home), app.Station().state.databaseChunkRead);
    s.ran = app.InitInstance();
    s.points = app.Station().state.database.listNodeProp.GetCount() +
               app.Station().state.database.listDataAI.GetCount();
}

void StartProbex(const Prepare& prepare, Started& s)
{
    ipctest::ScratchSession session;
    ipctest::LauncherEndpoint launcher;
    Areas areas;
    const std::filesystem::path home = session.dir() / "home";
    SayLauncherRuns();
    SaveOneStation(home);
    diagnosis::CProbexApp app(s.boxes, s.lines);
    app.SetProgramFolder(home);
    prepare(pointDatabasePath(home), app.Model().databaseChunkRead);
    s.ran = app.InitInstance();
    s.points = app.Model().Database().listNodeProp.GetCount() + app.Model().Database().listDataAI.GetCount();
}

void Write(const std::filesystem::path& file, const Bytes& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(StationStart, APointDatabaseThatCannotBeReadIsToldInABoxNamingIt)
{
    const auto damaged = [](const std::filesystem::path& file) {
        return "点数据库文件" + file.string() + "不完整或已损坏，不能读取。";
    };
    const auto changed = [](const std::filesystem::path& file) {
        return "点数据库文件" + file.string() + "在读取时被改写，请稍后重试。";
    };
    const struct {
        const char* name;
        Prepare prepare;
        std::function<std::string(const std::filesystem::path&)> box;
        const char* account; // a word of the reader's own account on standard error ("": none beside the box)
    } rows[] = {
        {"empty", [](const std::filesystem::path& f, ChunkReadHook&) { Write(f, {}); }, damaged, "offset 0"},
        {"cut short",
         [](const std::filesystem::path& f, ChunkReadHook&) {
             Bytes bytes = readFile(f);
             bytes.resize(bytes.size() / 2);
             Write(f, bytes);
         },
         damaged, "truncated"},
        // The header's string count made 0x7FFE (the file holds no such number of bytes).
        {"damaged",
         [](const std::filesystem::path& f, ChunkReadHook&) {
             Bytes bytes = readFile(f);
             const std::string address = "10.20.3.0";
             const std::size_t count = 4 + 1 + address.size() + 4;
             ASSERT_GT(bytes.size(), count + 2);
             ASSERT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 5 + 9), address);
             ASSERT_EQ(bytes[count], 0);
             bytes[count] = 0xFE;
             bytes[count + 1] = 0x7F;
             Write(f, bytes);
         },
         damaged, "count"},
        // Copied over in place after its first chunk was read: the same bytes, a later time.
        {"written while it is read",
         [](const std::filesystem::path& f, ChunkReadHook& chunkRead) {
             chunkRead = [f, done = false](std::uint64_t) mutable {
                 if (std::exchange(done, true))
                     return;
                 const auto time = std::filesystem::last_write_time(f);
                 Write(f, readFile(f));
                 std::filesystem::last_write_time(f, time + std::chrono::seconds(2));
             };
         },
         changed, ""},
    };
    const struct {
        const char* name;
        void (*start)(const Prepare&, Started&);
    } stations[] = {{"Turvel", StartTurvel}, {"PelmonB", StartPelmonB}, {"Probex", StartProbex}};

    for (const auto& st : stations)
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(st.name) + ", " + r.name);
            std::filesystem::path file;
            Started s;
            st.start(
                [&](const std::filesystem::path& f, ChunkReadHook& hook) {
                    file = f;
                    r.prepare(f, hook);
                },
                s);
            EXPECT_TRUE(s.ran) << "the station runs on";
            EXPECT_EQ(s.points, 0u);
            std::vector<std::string> boxes;
            for (const Message& m : s.boxes.messages)
                if (m.text.find("Rdb_e.rdb") != std::string::npos) {
                    boxes.push_back(m.text);
                    EXPECT_EQ(m.kind, MessageKind::Error);
                }
            EXPECT_EQ(boxes, std::vector<std::string>{r.box(file)});
            EXPECT_EQ(s.boxes.shownAbove, std::vector<std::string>{}) << "the box is the top window while it is open";
            // The reader's account on standard error.
            if (*r.account)
                EXPECT_TRUE(s.lines.sawContaining(r.account));
        }
}

} // namespace
