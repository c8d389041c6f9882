// Pictures of Graphic's windows on the sample pictures: the main window with its tool box over a
// picture of every static shape, the menus, the tool box alone, the picture at 96 and 120 dots per
// inch, the palette window, the colour combo box, the tip of the day, the about box, the save, open
// and bitmap dialogs, the messages of the drawing tools and the document, and a new picture's view
// as the screen holds it after a data object was bound to a longer tag through its dialog.
#include "tools/render_windows/render.h"

#include "graphic_editor/doc/bitmap_file.h"
#include "graphic_editor/doc/editing_texts.h"
#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/doc/graphic_doc.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/doc/tips_file.h"
#include "graphic_editor/ui/about_dlg.h"
#include "graphics/ui/color_combo_box.h"
#include "graphic_editor/ui/color_palette_dlg.h"
#include "graphic_editor/ui/file_dialogs.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"
#include "graphic_editor/ui/main_frame.h"
#include "graphic_editor/ui/tip_dlg.h"
#include "graphics/model/data_object.h"
#include "platform/log/box/message_box_log.h"
#include "platform/ui/qt_translations.h"
#include "sample_plant/pictures/sample_pictures.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QPainter>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace dcs::render {

namespace {

using namespace dcs::graphics;

// Graphic started in a temporary working folder holding the sample pictures, with its own registry
// and runtime folder; made when the first of its pictures is drawn.
struct GraphicSession {
    QTemporaryDir dir;
    StreamLog log;
    std::unique_ptr<CGraphicApp> app;

    GraphicSession()
    {
        // Qt's file dialogs in Chinese, as Graphic shows them (the scenes before have been drawn).
        dcs::ui::installQtTranslations();
        const std::filesystem::path root = dir.path().toStdString();
        ::setenv("DCS_REGISTRY", (root / "registry.reg").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        ::setenv("DCS_SHM_PREFIX", ("graphic" + std::to_string(::getpid()) + "_").c_str(), 1);
        const std::filesystem::path home = root / "work";
        sample::WriteSamplePictures(home);
        std::filesystem::current_path(home);
        app = std::make_unique<CGraphicApp>(log);
        app->chooseFile = [](const FileDialogRequest&) { return std::optional<std::filesystem::path>(); };
        const QString picture = QString::fromStdString((home / "Project" / "Graph" / "main.grap").string());
        if (!app->InitInstance({picture})) {
            app.reset();
            return;
        }
        CMainFrame* f = app->MainFrame();
        f->showNormal();
        f->setGeometry(0, 0, 1180, 760);
        QApplication::processEvents();
        f->ToolBox()->move(ToolBoxStartPoint(f->MdiArea()->rect()));
    }
    ~GraphicSession()
    {
        if (app && app->MainFrame())
            app->MainFrame()->CloseWithoutQuestions();
    }
    CMainFrame* frame() { return app ? app->MainFrame() : nullptr; }
};

// The session made when the first picture needs it (the scenes before have drawn by then), kept
// by the scenes and gone with them.
class Lazy {
public:
    GraphicSession* operator->() const
    {
        if (!*m_session)
            *m_session = std::make_unique<GraphicSession>();
        return m_session->get();
    }

private:
    std::shared_ptr<std::unique_ptr<GraphicSession>> m_session = std::make_shared<std::unique_ptr<GraphicSession>>();
};

// The main window with the floating tool box and the active picture's palette drawn where they
// stand.
QImage MainWindow(Lazy s)
{
    CMainFrame* f = s->frame();
    if (!f)
        return {};
    QImage picture = framed(*f);
    QPainter p(&picture);
    // A floating window's position is that of its title bar, which lies under the frame's.
    const int title = picture.height() - f->height();
    const auto drawFloating = [&](QWidget& window) {
        const QImage image = framed(window);
        const QPoint at = window.pos() - f->pos() + QPoint(0, title);
        p.drawImage(std::clamp(at.x(), 0, picture.width() - image.width()),
                    std::clamp(at.y(), 0, picture.height() - image.height()), image);
    };
    drawFloating(*f->ToolBox());
    if (CGraphicView* view = s->app->ActiveView(); view && view->Palette()->isVisible())
        drawFloating(*view->Palette());
    return picture;
}

QImage ToolBox(Lazy s)
{
    return s->frame() ? framed(*s->frame()->ToolBox()) : QImage();
}

// Every popup of the main menu opened, side by side under the menu bar.
QImage Menus(Lazy s)
{
    CMainFrame* f = s->frame();
    if (!f)
        return {};
    const std::vector<QImage> pictures = openedMenus(*f->menuBar());
    return menusUnderBar(f->menuBar()->grab().toImage(), pictures, 1);
}

QImage Picture(Lazy s, int dpi)
{
    CGraphicView* view = s->app ? s->app->ActiveView() : nullptr;
    if (!view)
        return {};
    const int side = 1000 * dpi / 96;
    return view->Render(QSize(side, side * 6 / 10), dpi);
}

QImage Palette(Lazy s)
{
    CGraphicView* view = s->app ? s->app->ActiveView() : nullptr;
    if (!view)
        return {};
    CColorPaletteDlg* palette = view->Palette();
    palette->m_crForeground = Rgb(204, 0, 0);
    palette->m_crFill = Rgb(255, 204, 0);
    const bool shown = palette->isVisible();
    palette->show();
    QApplication::processEvents();
    QImage picture = framed(*palette);
    palette->setVisible(shown);
    return picture;
}

QImage ColourCombo()
{
    QWidget w;
    w.setWindowTitle("颜色组合框：选中第12项（蓝色）");
    auto* layout = new QHBoxLayout(&w);
    auto* box = new CColorComboBox(12, &w);
    layout->addWidget(new QLabel("填充颜色：", &w));
    layout->addWidget(box);
    w.resize(260, 50);
    QImage closed = framed(w);
    // The opened list of its 17 entries beside it.
    QListView list;
    list.setModel(box->model());
    list.setItemDelegate(box->itemDelegate());
    list.resize(100, 17 * 20 + 4);
    list.setCurrentIndex(list.model()->index(12, 0));
    list.selectionModel()->select(list.model()->index(12, 0), QItemSelectionModel::Select);
    const QImage open = list.grab().toImage();
    QImage out(closed.width() + open.width() + 24, std::max(closed.height(), open.height()) + 12, QImage::Format_RGB32);
    out.fill(QColor(200, 205, 215));
    QPainter p(&out);
    p.drawImage(0, 0, closed);
    p.drawImage(closed.width() + 12, 6, open);
    return out;
}

QImage Tip(Lazy s)
{
    CTipDlg dlg(TipsFilePath(), s->frame());
    dlg.OnNextTip();
    return framed(dlg);
}

QImage About()
{
    CAboutDlg dlg;
    return framed(dlg);
}

QImage Dialog(const FileDialogRequest& request)
{
    auto dlg = MakeFileDialog(request, nullptr);
    dlg->resize(640, 400);
    dlg->show();
    // The folder's files are listed a moment after the dialog shows.
    QEventLoop wait;
    QTimer::singleShot(400, &wait, &QEventLoop::quit);
    wait.exec();
    QImage picture = framed(*dlg);
    dlg->hide();
    return picture;
}

QImage SaveDialog(Lazy s)
{
    s->app.get();
    return Dialog(PictureSaveDialog());
}

QImage OpenDialog(Lazy s)
{
    return Dialog(PictureOpenDialog(s->frame() ? s->frame()->m_pictureFolder : PictureFolder()));
}

QImage BitmapDialog(Lazy s)
{
    s->app.get();
    return Dialog(BitmapOpenDialog());
}

QImage Box(const std::string& text, MessageKind kind, Buttons buttons)
{
    auto b = makeMessageBox(Message{text, "", kind}, buttons, QString::fromUtf8(kAppName));
    return framed(*b);
}

// A data object drawn on a new picture, given a longer tag and accepted in its dialog (a double
// click, whose release goes to the dialog): the view as its window holds it after the repaint that
// followed, not painted afresh, so that a part left out of the repaint would show.
// A press of the left button on the widget, or its release, or the second press of a double click.
void Mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

QImage DataRebound(Lazy s)
{
    CMainFrame* f = s->frame();
    if (!f)
        return {};
    f->Dispatch(cmd::kNew);
    CGraphicView* view = s->app->ActiveView();
    CGraphicDoc* doc = s->app->ActiveDocument();
    if (!view || !doc)
        return {};
    f->Dispatch(32801);
    Mouse(view, QEvent::MouseButtonPress, QPoint(120, 100));
    Mouse(view, QEvent::MouseButtonRelease, QPoint(120, 100));
    auto* data = doc->m_objects.empty() ? nullptr : dynamic_cast<CData*>(doc->m_objects.back().get());
    if (!data)
        return {};
    f->Dispatch(cmd::kSelect);
    Mouse(view, QEvent::MouseButtonPress, QPoint(122, 105));
    Mouse(view, QEvent::MouseButtonRelease, QPoint(122, 105));
    QApplication::processEvents();
    auto* accept = new QTimer;
    QObject::connect(accept, &QTimer::timeout, accept, [accept, data] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            accept->deleteLater();
            accept->stop();
            data->dialog.browse.tag = "LAB10CP001"; // as the point browser answers
            dialog->accept();
        }
    });
    accept->start(10);
    Mouse(view, QEvent::MouseButtonDblClick, QPoint(122, 105));
    QApplication::processEvents();
    const QImage window = f->screen()->grabWindow(f->winId()).toImage();
    const QPoint at = view->mapTo(f, QPoint(0, 0));
    return window.copy(at.x(), at.y(), 400, 200);
}

} // namespace

std::vector<Scene> graphicEditorScenes()
{
    const Lazy s;
    return {
        {"graphic_main", [s] { return MainWindow(s); }},
        {"graphic_menus", [s] { return Menus(s); }},
        {"graphic_tool_box", [s] { return ToolBox(s); }},
        {"graphic_picture_96dpi", [s] { return Picture(s, 96); }},
        {"graphic_picture_120dpi", [s] { return Picture(s, 120); }},
        {"graphic_palette", [s] { return Palette(s); }},
        {"graphic_colour_combo", [] { return ColourCombo(); }},
        {"graphic_tip", [s] { return Tip(s); }},
        {"graphic_about", [] { return About(); }},
        {"graphic_save_dialog", [s] { return SaveDialog(s); }},
        {"graphic_open_dialog", [s] { return OpenDialog(s); }},
        {"graphic_bitmap_dialog", [s] { return BitmapDialog(s); }},
        {"graphic_message_duplicate", [] { return Box(kDuplicateOnSave, MessageKind::Warning, Buttons::Ok); }},
        {"graphic_message_vertices", [] { return Box(kTooManyPolygonVertices, MessageKind::Warning, Buttons::Ok); }},
        {"graphic_message_group_size", [] { return Box(kGroupTooLarge, MessageKind::Warning, Buttons::Ok); }},
        {"graphic_message_save", [] { return Box("是否保存对Graphi1的修改？", MessageKind::Question, Buttons::YesNoCancel); }},
        {"graphic_data_rebound", [s] { return DataRebound(s); }},
    };
}

} // namespace dcs::render
