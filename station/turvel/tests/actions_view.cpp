// The view of the operator-action tests.
#include "station/turvel/tests/actions_view.h"

#include "graphics/model/type_codes.h"

#include <QTest>

namespace dcs::station::test {

// Assembles a live view for clicking tests without going through the application's start-up. The
// short constructor supplies a recording link and a test clock and delegates to the full one,
// which sets up the station, builds the view over it and then moves the actions into the view. The
// raw pointers to actions and link reach into objects the view owns, so they are valid only while
// the view lives.
std::shared_ptr<CQVButton> MakeButton(int actionKind, const CRect& rect, const std::string& caption)
{
    auto b = std::make_shared<CQVButton>();
    b->typeCode = graphics::type_code::CQVButton;
    b->actionKind = actionKind;
    b->text = caption;
    b->faceColourStored = true;
    b->shapeRect = b->position = rect;
    return b;
}

ActionsView::ActionsView(const std::filesystem::path& programFolder)
    : ActionsView(programFolder, std::make_unique<commands::testing::RecordingLink>(),
                  std::make_unique<commands::testing::CountingClock>(std::chrono::system_clock::now()))
{
}

ActionsView::ActionsView(const std::filesystem::path& programFolder, std::unique_ptr<commands::CommandLink> commandLink,
                         std::unique_ptr<commands::CommandClock> clock)
{
    station.programFolder = programFolder;
    station.receivePictures = false;
    station.station.configuration.pictureFolder = programFolder / "Project" / "Graph";
    std::filesystem::create_directories(station.station.configuration.pictureFolder);
    station.station.currentOperatorLevel = 3;
    view = std::make_unique<CPelmonView>(station, document, boxes, lines);
    // Taken before the move below empties commandLink; any other kind of link gives null here.
    link = dynamic_cast<commands::testing::RecordingLink*>(commandLink.get());
    auto owned = std::make_unique<TurvelViewActions>(std::move(commandLink), std::move(clock));
    actions = owned.get();
    view->SetViewActions(std::move(owned));
    view->resize(600, 400);
}

ActionsView::~ActionsView() { view.reset(); }

void ActionsView::Click(const graphics::CDraw& o)
{
    const CRect& r = o.position;
    // For a rectangle of 100, 100, 200, 140 the click lands at 150, 120.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

} // namespace dcs::station::test
