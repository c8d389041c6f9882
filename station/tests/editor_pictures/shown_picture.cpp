// A picture file shown by Turvel and by PelmonB.
#include "station/tests/editor_pictures/shown_picture.h"

#include "platform/file/file.h"
#include "station/core/testing/area_images.h"
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"
#include "station/turvel/pelmon_doc.h"
#include "station/turvel/pelmon_view.h"
#include "station/commands/tests/road_fakes.h"
#include "station/turvel/tests/turvel_fixture.h"
#include "station/turvel/view_popup_actions.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace dcs::station::seam {

namespace {

// The record type is deduced from the list, so one function fills lists of different point types.
// The station and tag are set through the reference to the record already in the list; "AI" with n
// = 3 gives the tag "AI-3".
template <class T>
void AddPoints(CTypedObList<T>& list, const char* kind)
{
    for (int n = 1; n <= 8; ++n) {
        T& p = station::test::AddPoint(list, n);
        p.m_station = 1;
        p.m_tag = std::string(kind) + "-" + std::to_string(n);
    }
}

// Decides which live field SetValue writes in Turvel: the integer state for these four kinds, the
// floating value for the others.
bool Digital(int kind) { return kind == 4 || kind == 5 || kind == 7 || kind == 8; }

// Runs the Turvel view on a station assembled by hand in a scratch folder. Pictures and library
// files are copied into that folder, points are changed directly in the station's state, and
// frames sent by clicks are read back from a recording link. The view is declared after the
// station, logs and document it is given, so it is destroyed before them.
class Turvel : public ShownAtStation {
public:
    Turvel()
    {
        m_station.receivePictures = false;
        m_station.programFolder = m_folder.path();
        StationConfiguration& c = m_station.station.configuration;
        // The picture folder is the scratch folder itself, where AddPicture puts its files, so a
        // pop-up picture is found by its bare name.
        c.pictureFolder = m_folder.path();
        c.firstPicture = m_folder.path() / "start.grap";
        c.secondPicture = m_folder.path() / "second.grap";
        m_station.station.state.database = StationOnePoints();
        // The live points are loaded from the database, so it has to be filled on the line before.
        m_station.station.state.points.Load(m_station.station.state.database);
        for (std::size_t k = 0; k < kPointKinds; ++k)
            for (StationPoint& p : m_station.station.state.points.Of(static_cast<PointKind>(k)))
                p.live.alarmAcknowledged = 1;
        m_station.station.state.tables.statusRecords[1].online = 1;
        // What the view's start-up gives the objects besides the picture (the rest of the
        // start-up reads a project's files).
        StationState& st = m_station.station.state;
        // These are addresses of members of m_station, which therefore has to stay in place while
        // the display uses them.
        m_station.display.alarms = {&st.database, &st.points, &st.newAlarms, &st.displayedAlarms};
        // Station 1 answers at 127.0.0.1, network A; the operator has level 3.
        StationTables& tables = st.tables;
        tables.baseAddress = "127.0.0.0";
        tables.networkAOctet = 0;
        tables.networkBOctet = 1;
        tables.statusRecords[1].addressNumber = 1;
        tables.statusRecords[1].networkAUp = tables.statusRecords[1].networkBUp = 1;
        m_station.station.currentOperatorLevel = 3;
        auto link = std::make_unique<commands::testing::RecordingLink>();
        auto clock = std::make_unique<commands::testing::CountingClock>(std::chrono::system_clock::now());
        // The link gets a plain pointer to the clock before both are moved into the view's
        // actions. Moving a unique_ptr leaves the object where it is, so this pointer and m_link
        // stay valid as long as the actions keep the two objects.
        link->clock = clock.get();
        // Only network A's address is accepted, made of the base address, octet 0 and address
        // number 1. SentFrames asks for the same port, so the two numbers must be changed
        // together.
        link->Accept("127.0.0.1", 6301);
        m_link = link.get();
        m_view = std::make_unique<CPelmonView>(m_station, m_document, m_boxes, m_lines);
        m_view->SetViewActions(std::make_unique<TurvelViewActions>(std::move(link), std::move(clock)));
        // One picture unit is one pixel only at this size, and Click and PixelAt both use picture
        // points as pixel positions.
        m_view->resize(kShownWidth, kShownHeight);
    }
    std::string Name() const override { return "Turvel"; }
    void AddPicture(const std::string& name, const std::filesystem::path& file) override
    {
        // Without overwrite_existing, copy_file throws when a file of that name is already there,
        // and a test could not replace a picture.
        std::filesystem::copy_file(file, m_folder.path() / name, std::filesystem::copy_options::overwrite_existing);
    }
    void AddLibraryFile(const std::string& name, const Bytes& bytes) override
    {
        // An existing folder is no error here, so any number of library files can be added.
        std::filesystem::create_directories(m_folder.path() / "GraphLib");
        writeFileAtomic(m_folder.path() / "GraphLib" / name, bytes);
    }
    // The view opens what the configuration names, so the file is copied over the configured first
    // picture before the view is told to open. A further call replaces that copy and opens again.
    void Open(const std::filesystem::path& picture) override
    {
        std::filesystem::copy_file(picture, m_station.station.configuration.firstPicture,
                                   std::filesystem::copy_options::overwrite_existing);
        m_view->OpenConfiguredPictures();
        m_view->OnDraw();
    }
    // An unknown kind or number fails the assertion, which leaves only this function; the test
    // itself goes on. A digital value is cut to an integer, so 1.0 becomes state 1. Nothing is
    // painted here: the change is there for the next Tick or Repaint to show.
    void SetValue(int kind, int number, double value) override
    {
        const auto k = StationPoints::KindOf(kind);
        StationPoint* p = k ? m_station.station.state.points.Find(*k, number) : nullptr;
        ASSERT_TRUE(p) << "no point of kind " << kind << " number " << number;
        if (Digital(kind))
            p->live.state = static_cast<std::int32_t>(value);
        else
            p->live.value = value;
    }
    void SetAcknowledged(int kind, int number, bool acknowledged) override
    {
        const auto k = StationPoints::KindOf(kind);
        StationPoint* p = k ? m_station.station.state.points.Find(*k, number) : nullptr;
        ASSERT_TRUE(p) << "no point of kind " << kind << " number " << number;
        p->live.alarmAcknowledged = acknowledged ? 1 : 0;
    }
    void Repaint() override { m_view->OnDraw(); }
    QImage Tick() override
    {
        m_view->Refresh();
        // The deep copy keeps the returned image independent of later paints, so a test can
        // compare two ticks.
        return m_view->Grab().copy();
    }
    void Click(CPoint at) override { QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(at.x, at.y)); }
    // Reads the pop-ups the view holds now and their present sizes, skipping entries whose window
    // is gone. PelmonB's version returns a record of requests instead.
    std::vector<QSize> OpenedWindows() override
    {
        std::vector<QSize> sizes;
        for (const OpenPopup& p : m_view->OpenPopups())
            if (p.window)
                sizes.push_back(p.window->size());
        return sizes;
    }
    // An empty list means that nothing was sent, which differs from the nullopt of PelmonB, where
    // frames cannot be observed.
    std::optional<std::vector<Bytes>> SentFrames() override
    {
        std::vector<Bytes> frames;
        for (const auto& sent : m_link->SentTo(6301))
            frames.push_back(sent.bytes);
        return frames;
    }
    const graphics::DrawObjectList& Objects() override { return m_document.GetObjectList(); }

private:
    station::test::ScratchFolder m_folder;
    TurvelStation m_station;
    station::test::KeptLog m_boxes, m_lines;
    CPelmonDoc m_document;
    std::unique_ptr<CPelmonView> m_view;
    commands::testing::RecordingLink* m_link = nullptr;
};

// Runs a PelmonB picture window through its test fixture, which owns the station and the view.
// Open must come before Repaint, Tick, Click and Objects, because they use m_view, which is null
// until then.
class PelmonB : public ShownAtStation {
public:
    std::string Name() const override { return "PelmonB"; }
    void AddPicture(const std::string& name, const std::filesystem::path& file) override
    {
        std::filesystem::copy_file(file, m_fixture.GraphFolder() / name, std::filesystem::copy_options::overwrite_existing);
    }
    void AddLibraryFile(const std::string& name, const Bytes& bytes) override
    {
        std::filesystem::create_directories(m_fixture.Home() / "GraphLib");
        writeFileAtomic(m_fixture.Home() / "GraphLib" / name, bytes);
    }
    void Open(const std::filesystem::path& picture) override
    {
        std::filesystem::copy_file(picture, m_fixture.GraphFolder() / "shown.grap",
                                   std::filesystem::copy_options::overwrite_existing);
        m_view = &m_fixture.Open("shown.grap", QSize(kShownWidth, kShownHeight));
        // The windows B the view opens (for a click or a condition), by their size.
        m_view->SetActionWindowOpener([this](pelmonb::CPelmonBView& owner, const pelmonb::ActionWindowRequest& r) {
            // The size is the difference of the rectangle's edges: left 100, right 400, top 50 and
            // bottom 250 are noted as 300 x 200.
            m_opened.emplace_back(r.rect.right - r.rect.left, r.rect.bottom - r.rect.top);
            // The owner as parent deletes the window with the view, while Qt::Window keeps it a
            // separate window and not a part of the view's surface.
            auto* window = new QWidget(&owner, Qt::Window);
            // Set before show(), so the window counts as visible to the program but never appears
            // on the screen.
            window->setAttribute(Qt::WA_DontShowOnScreen);
            window->resize(m_opened.back());
            window->show();
            return window;
        });
        // The operator level is set before the repaint, so the full paint already runs with level
        // 3 and with the opener in place.
        m_fixture.station.CurrentUserRights = 3;
        m_view->repaint();
    }
    void SetValue(int kind, int number, double value) override
    {
        m_fixture.Write(static_cast<PointKind>(kind), number, 0, value);
    }
    void SetAcknowledged(int kind, int number, bool acknowledged) override
    {
        const auto k = StationPoints::KindOf(kind);
        StationPoint* p = k ? m_fixture.station.state.points.Find(*k, number) : nullptr;
        ASSERT_TRUE(p) << "no point of kind " << kind << " number " << number;
        p->live.alarmAcknowledged = acknowledged ? 1 : 0;
    }
    void Repaint() override { m_view->repaint(); }
    QImage Tick() override
    {
        m_fixture.Tick();
        return m_view->Grab().copy();
    }
    // A modal box holds up the mouse call that opened it, so the answer has to come from a timer
    // started beforehand, which fires inside the box's own event loop. The timer repeats every 5
    // ms until this function returns, and does nothing while no visible dialog is modal.
    void Click(CPoint at) override
    {
        // The box a button's press shows (its command code) is closed with OK.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()); box && box->isVisible())
                box->accept();
        });
        answer.start(5);
        // A unit is a pixel: the window shows the picture's 1000 x 800 at that size.
        QTest::mousePress(m_view, Qt::LeftButton, {}, QPoint(at.x, at.y));
        QTest::mouseRelease(m_view, Qt::LeftButton, {}, QPoint(at.x, at.y));
    }
    // Sizes are added as windows are requested and never removed, so closed windows and those of
    // an earlier Open still count.
    std::vector<QSize> OpenedWindows() override { return m_opened; }
    std::optional<std::vector<Bytes>> SentFrames() override { return std::nullopt; }
    const graphics::DrawObjectList& Objects() override { return m_view->GetDocument().GetObjectList(); }

private:
    pelmonb::test::PelmonViewFixture m_fixture;
    pelmonb::CPelmonBView* m_view = nullptr;
    std::vector<QSize> m_opened;
};

} // namespace

// Builds one node for station 1 and nine lists of eight points, 72 in all. Each call makes a new
// database, so tests do not share points.
PointDatabase StationOnePoints()
{
    PointDatabase db;
    auto node = std::make_shared<CNodeProp>();
    node->m_station = 1;
    db.listNodeProp.AddTail(node);
    AddPoints(db.listDataAI, "AI");
    AddPoints(db.listDataTC, "TC");
    AddPoints(db.listDataRT, "RT");
    AddPoints(db.listDataAO, "AO");
    AddPoints(db.listDataDI, "DI");
    AddPoints(db.listDataDO, "DO");
    AddPoints(db.listDataAM, "AM");
    AddPoints(db.listDataDM, "DM");
    AddPoints(db.listDataTM, "TM");
    return db;
}

std::unique_ptr<ShownAtStation> ShownAtTurvel() { return std::make_unique<Turvel>(); }
std::unique_ptr<ShownAtStation> ShownAtPelmonB() { return std::make_unique<PelmonB>(); }

// The point must lie inside the image. The colour is rebuilt from its red, green and blue parts,
// so the result does not depend on how QRgb packs them, and alpha is dropped.
Color PixelAt(const QImage& image, CPoint at)
{
    const QRgb c = image.pixel(at.x, at.y);
    return Rgb(qRed(c), qGreen(c), qBlue(c));
}

} // namespace dcs::station::seam
