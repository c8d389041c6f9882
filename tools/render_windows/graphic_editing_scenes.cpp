// Pictures of Graphic's editing windows: the download dialog, the folder picker and new-folder
// dialog, the layer table, the cursor-position window, the library browser with its preview, and
// a picture with selected objects showing their handles and an area being selected.
#include "tools/render_windows/render.h"

#include "graphic_editor/doc/picture_library.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/ui/download_dlg.h"
#include "graphic_editor/ui/folder_pick_dlg.h"
#include "graphic_editor/ui/graph_lib_dlg.h"
#include "graphic_editor/ui/layer_table_dlg.h"
#include "graphics/model/hol_ellipse.h"
#include "graphics/model/line.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/solid_rect.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/file/file.h"
#include "platform/ui/ip_address_edit.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

namespace dcs::render {

namespace {

using namespace dcs::graphics;

// Lets the folder tree list its folders.
void Settle()
{
    // A nested event loop keeps events running for 400 ms, then the timer ends it. This is a fixed
    // wait; nothing checks that the listing has finished.
    QEventLoop wait;
    QTimer::singleShot(400, &wait, &QEventLoop::quit);
    wait.exec();
}

QImage Download()
{
    CDownloadDlg dlg;
    dlg.AddressCtrl()->setOctets({192, 168, 1, 21});
    dlg.m_folder = "/home/engineer/Project/Graph";
    // The folder text is a label apart from m_folder, so both are set here. Without a child of
    // that name the dialog is drawn as it stands.
    if (auto* label = dlg.findChild<QLabel*>("folderText"))
        label->setText(dlg.m_folder);
    return framed(dlg);
}

QImage FolderPick()
{
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    // The folders must exist before the dialog is made and a folder is selected in it.
    for (const char* f : {"Project/Graph", "Project/Database", "Project/Fbd", "Graphlib"})
        std::filesystem::create_directories(root / f);
    CFolderPickDlg dlg;
    dlg.show();
    dlg.SelectFolder(QString::fromStdString((root / "Project" / "Graph").string()));
    Settle();
    // Selected a second time because the first call came before the tree had time to list its
    // folders.
    dlg.SelectFolder(QString::fromStdString((root / "Project" / "Graph").string()));
    QImage picture = framed(dlg);
    dlg.hide();
    return picture;
}

QImage NewFolder()
{
    CNewProjectDlg dlg;
    if (auto* edit = dlg.findChild<QLineEdit*>("name"))
        edit->setText("Station2");
    return framed(dlg);
}

QImage LayerTableWindow()
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    // A tree four levels deep, linked by the parent's file name: pump.grap at level 3 names
    // feed.grap, which names boiler.grap, which names main.grap at level 0. The top picture has a
    // single space as its parent, not an empty name.
    const struct {
        const char* name;
        int level;
        const char* parent;
    } pictures[] = {{"main.grap", 0, " "},         {"boiler.grap", 1, "main.grap"}, {"turbine.grap", 1, "main.grap"},
                    {"drum.grap", 2, "boiler.grap"}, {"feed.grap", 2, "boiler.grap"}, {"pump.grap", 3, "feed.grap"},
                    {"lube.grap", 2, "turbine.grap"}};
    // The table needs only the level and the parent from the header, so the pictures are stored
    // without objects.
    for (const auto& p : pictures) {
        PictureHeader h;
        h.properties.level = p.level;
        h.properties.parentName = p.parent;
        writeFileAtomic(folder / p.name, StorePicture(h, {}));
    }
    CLayerTableDlg dlg;
    // The folder is set and its files are written before OnInitDialog, which is called directly
    // since the dialog is not run.
    dlg.m_folder = folder;
    dlg.OnInitDialog();
    return framed(dlg);
}

QImage CursorPosition()
{
    CCursorPosDlg dlg;
    dlg.SetPosition(1234, 567);
    return framed(dlg);
}

// Two members side by side: a filled rectangle and an outline ellipse, grouped and stored.
QImage Library()
{
    QTemporaryDir dir;
    const std::filesystem::path home = dir.path().toStdString();
    std::filesystem::create_directories(home / "Graphlib");
    // g_workingFolder is shared by the whole program. It points at the temporary folder while the
    // dialog is filled and drawn, and is put back before returning so that later scenes find their
    // own folder.
    const std::filesystem::path kept = g_workingFolder;
    g_workingFolder = home;
    auto rect = std::make_shared<CSolidRect>(CRect{0, 0, 100, 60}, Rgb(0, 0, 0), Rgb(0, 128, 255), 1);
    auto ellipse = std::make_shared<CHolEllipse>(CRect{100, 0, 200, 60}, Rgb(200, 0, 0), 2);
    CGroup group;
    // The box encloses both members exactly: x from 0 to 100 and from 100 to 200, y from 0 to 60.
    group.TakeMembers({rect, ellipse}, {0, 0, 200, 60}, 0xFFFFFF);
    // Both files hold the same group. The first name has a dot inside it besides the one before
    // the extension.
    writeFileAtomic(home / "Graphlib" / "pump.valve.dra", StoreLibraryBytes(group));
    writeFileAtomic(home / "Graphlib" / "tank.dra", StoreLibraryBytes(group));
    CGraphLibDlg dlg;
    dlg.OnInitDialog();
    dlg.List()->setCurrentRow(0);
    QImage picture = framed(dlg);
    g_workingFolder = kept;
    return picture;
}

// Selected objects draw their handles; the dotted area of an area selection over them.
QImage Selection()
{
    QImage image(420, 220, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterContext dc(painter, Mapping{0, 0, 1, 1});
    CSolidRect a(CRect{30, 40, 150, 120}, Rgb(0, 0, 0), Rgb(255, 204, 0), 1);
    CHolEllipse b(CRect{190, 50, 300, 140}, Rgb(0, 0, 200), 2);
    CLine c(60, 170, 360, 190, Rgb(200, 0, 0), 2);
    // The state is set before the loop draws the objects. The line stays unselected, to show an
    // object without handles beside two with them.
    a.selected = 1;
    b.selected = 1;
    for (CDraw* o : std::initializer_list<CDraw*>{&a, &b, &c})
        o->Draw(dc);
    // The null brush leaves the inside of the area unfilled, so the objects drawn before it stay
    // visible. The area encloses the rectangle (30 to 150, 40 to 120) and the ellipse (190 to 300,
    // 50 to 140), while the line lies below its lower edge at 155.
    dc.SetPen(LogPen{PS_DOT, {1, 1}, 0});
    dc.SetNullBrush();
    dc.Rectangle(CRect{15, 25, 320, 155});
    return image;
}

} // namespace

std::vector<Scene> graphicEditingScenes()
{
    return {
        {"graphic_download", [] { return Download(); }},
        {"graphic_folder_pick", [] { return FolderPick(); }},
        {"graphic_new_folder", [] { return NewFolder(); }},
        {"graphic_layer_table", [] { return LayerTableWindow(); }},
        {"graphic_cursor_position", [] { return CursorPosition(); }},
        {"graphic_library", [] { return Library(); }},
        {"graphic_selection", [] { return Selection(); }},
    };
}

} // namespace dcs::render
