// PelmonB started in the test process.
#include "station/pelmonb/app/testing/pelmonb_started.h"

#include "graphics/model/picture_file.h"
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "station/pelmonb/app/child_frame.h"
#include "station/pelmonb/app/main_frame.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/objects/pelmon_object.h"
#include "station/pelmonb/ui/pelmonb_view.h"

#include <QTest>

namespace dcs::station::pelmonb::test {

// Members initialise in declaration order, session then home then graph, so the path is complete
// when the body runs.
ScratchProgramFolder::ScratchProgramFolder()
{
    std::filesystem::create_directories(graph);
}

void WritePicture(const std::filesystem::path& file, const graphics::DrawObjectList& objects,
                  std::optional<std::uint32_t> backColour)
{
    graphics::PictureHeader header;
    header.marker = 1;
    if (backColour)
        header.properties.backColour = *backColour;
    writeFileAtomic(file, graphics::StorePicture(header, objects));
}

// Writes the layout only: the caller must already have put "a.grap" into "Project/Graph", or no
// picture window opens and the count check returns null.
CPelmonBView* StartWithOnePicture(CPelmonBApp& app, const std::filesystem::path& home)
{
    writeFileAtomic(home / "Project" / "InitShow.txt",
                    utf8ToGbk("RANGE1=0,0,1000,800\r\nRANGE2=0,0,1280,124\r\nTotal=6\r\n辅助菜单坐标=0,900\r\na.grap\r\n"
                              "END\r\n"));
    // Folder and screen size go in before InitInstance, which reads the layout and places the
    // windows by them.
    app.SetProgramFolder(home);
    app.SetScreenSize(1280, 1024);
    if (!app.InitInstance())
        return nullptr;
    CMainFrame* frame = app.MainFrame();
    if (frame->PictureViews().size() != 1)
        return nullptr;
    CPelmonBView* view = frame->PictureViews().front();
    // Pictures requested by "NR77" or a menu button go to the last-focused view, so it is set here
    // without relying on real focus.
    frame->SetLastFocusedView(view);
    CChildFrame::Of(view)->setGeometry(0, 0, 1000, 800);
    return QTest::qWaitForWindowExposed(frame) ? view : nullptr;
}

QPoint PointOfObject(CPelmonBView& view, QWidget& frame, int index)
{
    graphics::CDraw& object = *view.GetDocument().GetObjectList().at(static_cast<std::size_t>(index));
    // Brings deviceRect up to date with the view before it is read below.
    view.RefreshDeviceRect(object);
    const CRect r = AsPelmonObject(object)->deviceRect;
    // A deviceRect starting at (10, 20) gives (12, 22) in the view, and mapTo then adds the view's
    // offset in `frame`, which must be an ancestor of the view.
    return view.mapTo(&frame, QPoint(r.left + 2, r.top + 2));
}

} // namespace dcs::station::pelmonb::test
