// Pictures of PelmonB's pop-up windows: window B over the value sample with a pressed button in
// its red frame, and window B with the nested window A that one of its buttons opened (A's value
// display on a coloured area, in that area's colour).
#include "tools/render_windows/render.h"

#include "graphics/model/picture_file.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "station/commands/command_link.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/testing/pelmon_value_sample.h"
#include "station/pelmonb/popups/popup_action_dlg.h"
#include "station/pelmonb/popups/popup_view_dlg.h"

#include <QPainter>
#include <QTemporaryDir>

namespace dcs::render {

namespace {

using namespace dcs::station::pelmonb;
namespace code = graphics::type_code;

std::shared_ptr<CQVButton> SceneButton(int index, int kind, const CRect& r, const std::string& caption)
{
    auto b = std::make_shared<CQVButton>();
    b->typeCode = code::CQVButton;
    b->index = index;
    b->actionKind = kind;
    b->shapeRect = b->position = r;
    b->text = caption;
    b->faceColour = Rgb(192, 192, 192);
    return b;
}

// Window A's picture: a value display on a green area.
graphics::DrawObjectList ValvePicture()
{
    // The value's rectangle, 40..120 by 30..50, lies wholly inside the area's 10..190 by 10..70,
    // so the area's colour shows all round the number.
    auto area = std::make_shared<CSolidRect>();
    area->typeCode = code::CSolidRect;
    area->linkKind = -1;
    area->shapeRect = area->position = area->moveOrigin = {10, 10, 190, 70};
    area->fillColour = area->borderColour = Rgb(0, 140, 60);
    auto value = std::make_shared<CData>();
    value->typeCode = code::CData;
    value->station = 1;
    value->pointKind = 0;
    value->pointNumber = 1;
    value->textOrigin = {40, 30};
    value->shapeRect = value->position = {40, 30, 120, 50};
    value->valueFormat = "%6.2f";
    value->textColour = Rgb(255, 255, 0);
    value->transparent = 1;
    return {area, value};
}

// Writes both windows' pictures to a temporary project, opens window B from there and drives it by
// direct calls to its handlers. With nested set, a second press opens window A, whose picture is
// then painted into B's.
QImage popupScene(bool nested)
{
    // Declared first and so destroyed last: the folder is removed after the dialog and the
    // services that use it are gone.
    QTemporaryDir home;
    const std::filesystem::path folder = home.path().toStdString();
    const std::filesystem::path pictures = folder / "Project" / "Graph";
    std::filesystem::create_directories(pictures);
    graphics::DrawObjectList objects = test::PelmonValuePicture();
    auto pressed = SceneButton(90, graphics::action::Picture, {560, 330, 650, 360}, "总貌图");
    auto opener = SceneButton(91, graphics::action::Window, {660, 330, 750, 360}, "阀门");
    opener->windowName = "阀门.wnd";
    // The rectangle is 200 by 80, which leaves a margin of 10 on each side of the area in
    // ValvePicture.
    opener->popupRect = {420, 120, 620, 200};
    objects.push_back(pressed);
    objects.push_back(opener);
    // Both files must be on disk before a window opens, because windows are named by file. The
    // opener's windowName has to match the second name here.
    writeFileAtomic(pictures / "给水泵.wnd", graphics::StorePicture({}, objects));
    writeFileAtomic(pictures / "阀门.wnd", graphics::StorePicture({}, ValvePicture()));

    station::test::PointFixture points;
    auto pelmon = std::make_unique<PelmonStation>();
    pelmon->CurrentUserRights = 3;
    station::commands::TcpCommandLink link;
    station::commands::SystemCommandClock clock;
    StreamLog log;
    const PelmonPopupServices services{*pelmon, folder, PelmonCommandServices{link, clock, log}};
    // Changes the fixture and then hands its points and tables to the station. Both steps are
    // needed, since the station does not read the fixture itself.
    auto tick = [&](int n) {
        test::SetValueSampleTick(points, n);
        pelmon->state.points = points.points;
        pelmon->state.tables = *points.tables;
    };
    tick(0);
    CPopupActionDlg b(nullptr, pictures, "给水泵.wnd", {0, 0, test::kValueSampleWidth, test::kValueSampleHeight}, 3,
                      services);
    b.Create();
    // Called for the painting it forces; the picture it returns is dropped.
    b.grab();
    for (int n = 1; n <= 3; ++n) {
        tick(n);
        b.OnTimer(2);
    }
    // The point 600, 345 lies in the first button, 560..650 by 330..360. No release follows, so
    // the button is still down when the picture is taken.
    b.OnLButtonDown(600, 345);
    if (nested)
        b.OnLButtonDown(700, 345);
    QImage image = framed(b);
    // Without a nested window this is null and B's picture is returned alone. Otherwise A is
    // placed by the difference of the two window positions.
    if (CPopupViewDlg* a = b.Nested()) {
        a->grab();
        a->OnTimer(2);
        const QImage inner = framed(*a);
        QPainter p(&image);
        p.drawImage(a->pos() - b.pos(), inner);
    }
    b.close();
    return image;
}

} // namespace

std::vector<Scene> pelmonbPopupScenes()
{
    return {{"pelmonb_popup_window_b_pressed", [] { return popupScene(false); }},
            {"pelmonb_popup_window_b_nested_a", [] { return popupScene(true); }}};
}

} // namespace dcs::render
