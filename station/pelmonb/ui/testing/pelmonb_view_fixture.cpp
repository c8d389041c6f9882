// A PelmonB picture view on a temporary project.
#include "station/pelmonb/ui/testing/pelmonb_view_fixture.h"

#include "graphics/model/picture_file.h"
#include "platform/file/file.h"
#include "station/pelmonb/core/live_value_scan.h"

#include <cstdlib>

namespace dcs::station::pelmonb::test {

PelmonLayout TestLayout()
{
    PelmonLayout l;
    // A view maps this logical extent onto its client area: in a 500 x 400 window both scales are
    // 0.5, so the rectangle (100, 100, 200, 300) lands on device (50, 50, 100, 150).
    l.pictureWidth = 1000;
    l.pictureHeight = 800;
    l.menuPictureWidth = 1000;
    l.menuPictureHeight = 100;
    l.pictureLimit = 6;
    l.menuLeft = 0;
    l.menuTop = 900;
    return l;
}

namespace {

std::filesystem::path makeHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmonb-view-XXXXXX").string();
    // mkdtemp replaces the X's inside the string's own buffer and returns a pointer into it, so
    // the path must be built before `pattern` goes out of scope.
    if (char* made = mkdtemp(pattern.data()))
        return made;
    // An empty path stands for failure; the destructor then removes nothing.
    return {};
}

} // namespace

// Members are initialised in the order the class declares them: `station` and `boxes` must stay
// declared before `shell`, which is built from them.
PelmonViewFixture::PelmonViewFixture(int pointsPerKind, PelmonLayout layout)
    : shell(station, boxes, {}), areas(station::test::kFullBlockAreas), m_home(makeHome())
{
    shell.programFolder = m_home;
    shell.layout = layout;
    std::filesystem::create_directories(GraphFolder());
    PointDatabase& db = station.state.database;
    for (int i = 1; i <= pointsPerKind; ++i) {
        using station::test::AddPoint;
        AddPoint(db.listDataAI, i).m_station = 1;
        AddPoint(db.listDataTC, i).m_station = 1;
        AddPoint(db.listDataRT, i).m_station = 1;
        AddPoint(db.listDataAO, i).m_station = 1;
        AddPoint(db.listDataDI, i).m_station = 1;
        AddPoint(db.listDataDO, i).m_station = 1;
        AddPoint(db.listDataAM, i).m_station = 1;
        AddPoint(db.listDataDM, i).m_station = 1;
        AddPoint(db.listDataTM, i).m_station = 1;
    }
    // The lists must be full before they are loaded, and the acknowledge flags below are set on
    // the loaded points, not on the lists.
    station.state.points.Load(db);
    station.IndexPoints();
    station.state.tables.PresetBlockTables();
    for (auto k : {PointKind::AI, PointKind::TC, PointKind::RT, PointKind::DI, PointKind::AM, PointKind::DM})
        for (auto& p : station.state.points.Of(k))
            p.live.alarmAcknowledged = 1;
    // Every record carries its number from the start, as the writer's areas do.
    for (std::size_t k = 0; k < kPointKinds; ++k)
        for (int i = 1; i <= pointsPerKind; ++i)
            Write(static_cast<PointKind>(k), i, 0, 0);
    // Index 1 is the station given to the points above; a test sets this to 0 to take their
    // displays off line.
    station.state.tables.statusRecords[1].online = 1;
}

PelmonViewFixture::~PelmonViewFixture()
{
    // Views go before the documents they were built on, and both before the folder is deleted.
    m_views.clear();
    m_documents.clear();
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    if (!m_home.empty())
        std::filesystem::remove_all(m_home, ec);
}

std::filesystem::path PelmonViewFixture::WritePicture(const std::string& name, const graphics::DrawObjectList& objects,
                                                      Color background)
{
    graphics::PictureHeader header;
    header.marker = 1;
    header.properties.backColour = background;
    const std::filesystem::path file = GraphFolder() / name;
    writeFileAtomic(file, graphics::StorePicture(header, objects));
    return file;
}

CPelmonBView& PelmonViewFixture::Open(const std::string& pictureName, QSize client, bool menuView)
{
    auto document = std::make_unique<CPelmonBDoc>(shell);
    document->OnNewDocument();
    document->LoadPicture(GraphFolder() / pictureName);
    document->SetTitle(pictureName);
    auto view = std::make_unique<CPelmonBView>(*document);
    view->m_pictureName = pictureName;
    view->m_menuView = menuView;
    // Must be set before show(), or a real window would appear.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(client);
    view->show();
    view->OnInitialUpdate();
    // Only the pointers move into the vectors, so references returned by earlier calls stay valid
    // as more pictures are opened.
    m_documents.push_back(std::move(document));
    m_views.push_back(std::move(view));
    return *m_views.back();
}

void PelmonViewFixture::Write(PointKind kind, std::int32_t number, std::int32_t status, double value)
{
    // Points count from 1 and records from 0: point 3 goes to record 2. A number of 0 would wrap
    // to a huge index.
    areas.record(kind, static_cast<std::size_t>(number - 1), number, status, value);
}

void PelmonViewFixture::WriteBlock(std::size_t kind, std::size_t entry, std::int32_t value)
{
    areas.blockValue(kind, entry, value);
}

void PelmonViewFixture::Scan() { ScanOnce(areas.views(), station); }

// Calls the timer handler directly, so tests need no waiting; views opened earlier are ticked too,
// all on the same scanned values.
void PelmonViewFixture::Tick()
{
    Scan();
    for (auto& view : m_views)
        view->OnTimer(kUpdateTimer);
}

} // namespace dcs::station::pelmonb::test
