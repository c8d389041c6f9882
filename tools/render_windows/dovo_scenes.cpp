// Pictures of Dovo's windows: the main window as it starts on the sample project's station 1 (with
// and without palettes), each block palette, the menus, the dialogs, the link buttons and the
// messages of the start-up, the station switch and the close.
#include "tools/render_windows/render.h"

#include "tools/render_windows/dovo_online_scenes.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/compiler/diagram_builder.h"
#include "diagram/compiler/free_ended_lines.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/page_drawing.h"
#include "diagram/model/page_list.h"
#include "diagram/model/qv_line.h"
#include "diagram/ui/about_dlg.h"
#include "diagram/ui/compile_option_dlg.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/jump_dialogs.h"
#include "diagram/ui/page_dialogs.h"
#include "diagram/ui/core/dovo_texts.h"
#include "diagram/ui/core/frame_tables.h"
#include "diagram/ui/core/station_rules.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/hyperlink_button.h"
#include "diagram/ui/main_frame.h"
#include "diagram/ui/palette_tool_bar.h"
#include "diagram/ui/project_name_dlg.h"
#include "diagram/ui/run_file_commands.h"
#include "diagram/ui/station_select_dlg.h"
#include "diagram/ui/step_output_desc_dlg.h"
#include "diagram/ui/zoom_combo_box.h"
#include "platform/bytes/bytes.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/window_socket.h"
#include "platform/log/box/message_box_log.h"
#include "platform/registry/registry.h"
#include "platform/ui/launcher_check.h"
#include "pointdb/point_database.h"
#include "sample_plant/point_lists/point_csv.h"
#include "sample_plant/diagrams/sample_diagrams.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace dcs::render {

namespace {

using namespace dcs::diagram;

// The sample project in a temporary program folder with its own registry, the launcher's values
// and window class held here, and Dovo started on station 1.
struct DovoSession {
    // Members are destroyed in reverse order, so the application goes first, then the log it was
    // given, then the launcher's window class, and the folder is deleted last, when no member is
    // left to use its files.
    QTemporaryDir dir;
    // Held for the whole session, not only for the start, so that the launcher's window class
    // exists as long as Dovo does.
    std::unique_ptr<ipc::WindowClass> launcher;
    StreamLog log;
    // Null when the start failed; frame() passes that on, and the session's pictures then come out
    // as null images.
    std::unique_ptr<CDovoApp> app;

    // The order matters: environment first, then the project files, the registry values and the
    // launcher's window class, and Dovo last, so that its start finds all of them in place.
    DovoSession()
    {
        // These variables are set for the whole process, overwrite earlier values and are not put
        // back when the session ends. The process id in the shared memory prefix, such as
        // render4711_, keeps two runs at the same time from using the same names.
        const std::string root = dir.path().toStdString();
        ::setenv("DCS_HOME", (root + "/home").c_str(), 1);
        ::setenv("DCS_REGISTRY", (root + "/registry.reg").c_str(), 1);
        ::setenv("DCS_SHM_PREFIX", ("render" + std::to_string(::getpid()) + "_").c_str(), 1);
        const std::filesystem::path home = root + "/home";
        // Creates the missing parents as well, so this one call also makes the home folder that
        // the later writes need.
        std::filesystem::create_directories(home / "Project" / "DataBase");
        // Two CNodeProp rows numbered 1 and 2 and one COSNodeProp row. Dovo is started below on
        // number 1, so that row has to stay.
        savePointDatabase(parsePointCsv("header,0,192.168.1.0,0,0\n"
                                        "CNodeProp,1,2,192.168.1.1,10,20,1号过程站\n"
                                        "CNodeProp,2,2,192.168.1.2,10,20,2号过程站\n"
                                        "COSNodeProp,1,0,192.168.1.101,10,工程师站\n"),
                          home / "Project" / "DataBase" / "Rdb_e.rdb");
        sample::WriteSampleDiagrams(home);
        // Label and value lines alternate, each ended by CR LF, and both values are the loopback
        // address. The stream is a temporary, so the file is flushed and closed at the end of the
        // statement.
        std::ofstream(home / "Zalto.txt") << "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.1\r\n";
        ByteWriter users;
        users.i32(1);
        // Length of the name that follows; it must be changed together with the text, as
        // "engineer" has exactly 8 characters and no terminator is written between the name and
        // the next field.
        users.u8(8);
        users.bytes(std::string_view("engineer"));
        users.u8(0);
        // Ten numbers of which only the second is not zero: 0, 2, 0, 0 and so on. With the fields
        // before them the record has 4 + 4 * 10 bytes of numbers, one length byte, 8 bytes of name
        // and one zero byte, 54 in all.
        for (int i = 0; i < 10; ++i)
            users.i32(i == 1 ? 2 : 0);
        const Bytes b = users.take();
        std::ofstream(home / "Project" / "PassWord.psd", std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        // The same name as in the user record written above; the two have to agree for the start
        // to find its user.
        registry::Key::create(registry::Hive::CurrentUser, "Software\\Local KR7700 DCS")
            ->set("UserName", std::string("engineer"));
        // The ClassName value and the window class created after it carry the same string. Change
        // both together, or the registry would name a window that does not exist.
        const auto key = registry::Key::create(registry::Hive::CurrentUser, ipc::programKeyPath(ipc::kLauncherProgram));
        key->set("ClassName", std::string("Ignivo"));
        key->set("bIgnivoRun", std::string("Y"));
        launcher = std::make_unique<ipc::WindowClass>("Ignivo");

        DovoOptions options;
        options.station = 1;
        options.monitorPort = 0; // not the fixed monitor port, which a test may hold
        app = std::make_unique<CDovoApp>(log, options);
        // A failed start is not reported here. The half-started application is dropped at once,
        // and frame() returns null from then on.
        if (!app->InitInstance())
            app.reset();
    }
    // The body runs before the members are destroyed, so the main window is closed while the
    // application, the log and the project files still exist.
    ~DovoSession()
    {
        if (app && app->MainFrame())
            app->MainFrame()->close();
    }
    // Stays null-safe for a Dovo that did not start; the scene functions test this result before
    // they touch the document or the view.
    CMainFrame* frame() { return app ? app->MainFrame() : nullptr; }
};

// The length is passed explicitly because a string_view need not end in a zero byte.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The box is built and handed to framed() without being run by exec() here, so no answer is
// awaited. The caption serves both the message and the last argument of makeMessageBox.
QImage box(const char* textUtf8, const char* caption, MessageKind kind, Buttons buttons)
{
    auto b = makeMessageBox(Message{textUtf8, caption, kind}, buttons, QString::fromUtf8(caption));
    return framed(*b);
}

// OnPaletteSwitch toggles, so the same commands before and after the picture show the palettes and
// hide them again. This relies on the listed palettes being hidden on entry and on no id appearing
// twice, as the second call would undo the first. An empty list gives the plain window.
QImage mainWindow(DovoSession& s, std::initializer_list<int> palettes)
{
    CMainFrame* f = s.frame();
    if (!f)
        return {};
    for (int id : palettes)
        f->OnPaletteSwitch(id);
    QImage picture = framed(*f);
    // The session is shared with the other scenes, so the palettes must not stay open after the
    // picture.
    for (int id : palettes)
        f->OnPaletteSwitch(id);
    return picture;
}

// Switches the palette on, grabs it, switches it off and paints a title strip above the grabbed
// part. Like mainWindow, it needs the palette to be hidden on entry.
QImage palette(DovoSession& s, int switchCommand)
{
    CMainFrame* f = s.frame();
    if (!f)
        return {};
    f->OnPaletteSwitch(switchCommand);
    // Lets the pending layout work run, so that the button geometry read below is that of the
    // shown palette.
    QApplication::processEvents();
    CPaletteToolBar* p = f->Palette(switchCommand);
    // The palette as far as its buttons go (the dock stretches it to the window's height).
    int bottom = 0;
    // Actions without a widget give null and are skipped; the lowest edge of the others wins,
    // whatever their order.
    for (QAction* a : p->actions())
        if (QWidget* w = p->widgetForAction(a))
            bottom = std::max(bottom, w->geometry().bottom());
    // QRect::bottom() is the last row inside the rectangle, so a lowest button ending at row 199
    // gives a grab of 203 rows, three of them below the button.
    const QImage body = p->grab(QRect(0, 0, p->width(), bottom + 4)).toImage();
    // The palette object is still asked for its title further down, so switching it off must only
    // hide it.
    f->OnPaletteSwitch(switchCommand);
    // Under a strip with the palette's window text, as when it floats.
    const int title = 22;
    // At least 90 pixels inside for the title, plus a one-pixel border left, right and below. A
    // body of 40 x 200 gives a picture of 92 x 223.
    QImage out(std::max(body.width(), 90) + 2, body.height() + title + 1, QImage::Format_RGB32);
    out.fill(QColor(90, 110, 140));
    QPainter painter(&out);
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 0, out.width() - 8, title), Qt::AlignVCenter | Qt::AlignLeft, p->windowTitle());
    // A body narrower than the 90-pixel minimum leaves a gap at its right; this fill gives the gap
    // the window colour instead of the title colour.
    painter.fillRect(QRect(1, title, out.width() - 2, body.height()), QApplication::palette().color(QPalette::Window));
    painter.drawImage(1, title, body);
    return out;
}

// Every popup of the main menu opened, side by side in two rows under the menu bar.
QImage menus(DovoSession& s)
{
    CMainFrame* f = s.frame();
    if (!f)
        return {};
    f->OnPaletteSwitch(32772); // one palette shown: its item carries the radio mark
    // Brings the menu items up to date with the palette just shown; it has to run before the menus
    // are pictured, or the mark would not be there to see.
    f->UpdateCommandUI();
    const std::vector<QImage> pictures = openedMenus(*f->menuBar());
    f->OnPaletteSwitch(32772);
    return menusUnderBar(f->menuBar()->grab().toImage(), pictures, 2);
}

// Puts four equal buttons into the states the window title lists, from left to right: untouched,
// hovered, pressed and disabled. The events are sent straight to the widgets, so the real mouse
// pointer plays no part.
QImage linkButtons()
{
    QWidget w;
    w.setWindowTitle(QString::fromUtf8("链接按钮：普通、悬停、按下、禁用"));
    auto* layout = new QHBoxLayout(&w);
    CHyperLinkButton* buttons[4];
    for (auto*& b : buttons) {
        b = new CHyperLinkButton(QString::fromUtf8("技术支持..."), &w);
        layout->addWidget(b);
    }
    // The window is shown and laid out first, so that the buttons have their final size and (5, 5)
    // lies inside them when the events arrive.
    w.show();
    QApplication::processEvents();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(buttons[1], &move);
    // The third button is hovered before it is pressed, the order a real mouse would produce.
    QApplication::sendEvent(buttons[2], &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // No release follows, so the button is still held down when the picture is taken.
    QApplication::sendEvent(buttons[2], &press);
    buttons[3]->setEnabled(false);
    return framed(w);
}

// The view alone at a zoom, with the grid and the frame as asked.
QImage viewPicture(DovoSession& s, double zoomPercent, bool grid, bool pageFrame)
{
    CMainFrame* f = s.frame();
    if (!f)
        return {};
    CDovoView& v = *f->View();
    // The two flags are written directly and set to 0 afterwards, not to their earlier values; the
    // session's pictures count on both being off between scenes.
    v.m_showGrid = grid ? 1 : 0;
    v.m_showFrame = pageFrame ? 1 : 0;
    // The zoom has to be an entry of the combo box, as findText gives -1 otherwise. For 50 the
    // text is "50%": arg() replaces %1 and the last percent sign stays.
    const int index = f->ZoomBox()->findText(QString("%1%").arg(zoomPercent));
    // Emitting the signal runs the connected zoom handler as a user's choice would, without
    // changing the box's own current entry.
    emit f->ZoomBox()->activated(index);
    QImage picture = v.grab().toImage();
    // Back to 100 %, which facesPage relies on, since it grabs the view in fixed pixel sizes.
    emit f->ZoomBox()->activated(f->ZoomBox()->findText("100%"));
    v.m_showGrid = 0;
    v.m_showFrame = 0;
    return picture;
}

// Page `page` of the station's diagram printed to PDF and turned into a picture by pdftoppm.
QImage printedPage(DovoSession& s, int page)
{
    CMainFrame* f = s.frame();
    if (!f)
        return {};
    // Each call uses the same file names in the session's folder, so a later print replaces the
    // earlier one and all of them vanish with the folder.
    const QString pdf = s.dir.filePath("print.pdf");
    if (!f->View()->PrintToPdf(pdf.toStdString()))
        return {};
    const QString prefix = s.dir.filePath("print");
    // execute() waits for the program to finish. Equal first and last page numbers pick one page,
    // and -singlefile leaves out the page number suffix, so the result is print.png, the name
    // loaded below. The picture has 80 dots per inch.
    QProcess::execute("pdftoppm", {"-png", "-r", "80", "-f", QString::number(page), "-l", QString::number(page),
                                   "-singlefile", pdf, prefix});
    return QImage(prefix + ".png");
}

// A page of every terminal and connector face, and a two-input block in its four orientations,
// lines attached to some pins.
QImage facesPage(DovoSession& s)
{
    CMainFrame* f = s.frame();
    if (!f)
        return {};
    CDovoDoc& doc = s.app->Document();
    CDovoView& v = *f->View();
    // Everything on this page is erased at the end, so it must be a page on which the sample
    // diagram has nothing of its own.
    const int page = 9;
    // x and y are the top left corner, and y grows upwards, so the bottom edge is y minus the
    // height. The shape must be one that KindByShape knows. The returned pointer stays good while
    // the document holds the block, that is until the erase at the end.
    auto place = [&](int shape, int x, int y, int orientation = 0) {
        const BlockKind* kind = KindByShape(shape);
        auto b = CreateBlock(shape, CRect{x, y, x + kind->width, y - kind->height});
        b->m_page = page;
        // Two different identities: the block number is taken per page and is what connectors name
        // in m_partnerRef, while rectCount comes from the document's sequence and is what lines
        // use for their ends.
        b->m_blockNumber = *doc.NextBlockNumber(page);
        b->rectCount = *doc.AllocateSequenceNumber();
        b->m_orientation = orientation;
        CQvObj* raw = b.get();
        doc.AddObject(b);
        return raw;
    };
    int x = 40;
    for (int shape : {24, 25, 26, 27, 28, 29, 30}) {
        place(shape, x, -40);
        x += 70;
    }
    CQvObj* out = place(36, 40, -130);
    CQvObj* dout = place(38, 200, -130);
    // Both inputs of each pair name the same output, so one output has two referrers. The page and
    // block number go into slots 1 and 2 for shape 35 but into slots 3 and 4 for shape 37.
    for (int k = 0; k < 2; ++k) {
        CQvObj* in = place(35, 40 + 70 * k, -220);
        in->m_partnerRef[1] = page;
        in->m_partnerRef[2] = out->m_blockNumber;
        CQvObj* din = place(37, 200 + 70 * k, -220);
        din->m_partnerRef[3] = page;
        din->m_partnerRef[4] = dout->m_blockNumber;
    }
    place(31, 420, -130);
    place(32, 420, -220);
    place(33, 620, -130);
    place(34, 620, -220);
    x = 40;
    // The same block four times, 120 apart, at x = 40, 160, 280 and 400.
    for (int orientation = 0; orientation < 4; ++orientation) {
        place(42, x, -330, orientation);
        x += 120;
    }
    // An analog line from an AI terminal into the AO terminal's input.
    CQvObj* ai = place(24, 560, -330);
    CQvObj* ao = place(25, 700, -330);
    // Starts with an empty rectangle; its course comes from the points appended once the line is
    // in the document.
    auto line = std::make_shared<CQvLine>(CRect{});
    line->m_page = page;
    line->m_lineNumber = *doc.NextLineNumber();
    line->m_fromBlock = ai->rectCount;
    line->m_fromPin = 1;
    line->m_toBlock = ao->rectCount;
    line->m_toPin = 1;
    // The link is kept on both sides: the line names the block and pin 1, and the block names the
    // line in slot 0. Pins count from 1 and slots from 0, so the two must be changed together.
    ao->m_inputLines[0] = line->m_lineNumber;
    CQvLine* raw = line.get();
    doc.AddObject(line);
    raw->AppendPoint({590, -345}, nullptr);
    raw->AppendPoint({695, -345}, nullptr);
    // Page and title are swapped in the view's fields for the grab and put back right after it, so
    // the scenes that follow see the page that was shown before.
    const int shownPage = v.m_currentPage;
    const std::string shownTitle = v.m_currentPageTitle;
    v.m_currentPage = page;
    v.m_currentPageTitle = "";
    QImage picture = v.grab(QRect(0, 0, 860, 420)).toImage();
    v.m_currentPage = shownPage;
    v.m_currentPageTitle = shownTitle;
    // Blocks and line alike carry the scratch page number, so one pass removes them all. The raw
    // pointers from place() must not be used after this.
    std::erase_if(doc.Objects(), [&](const auto& o) { return o->m_page == page; });
    // With the added objects gone the diagram is as it was, so it is marked unchanged again.
    doc.SetChanged(0);
    return picture;
}

// A compilation that stops at an unbound AI terminal near the far corner of page 2: the options
// dialog taken with "确定", then the main window with that page shown, the terminal selected and
// scrolled to, and the compiler's message box over it. The diagram is put back afterwards.
QImage failedCompile(DovoSession& s)
{
    CMainFrame* f = s.frame();
    if (!f)
        return {};
    CDovoDoc& doc = s.app->Document();
    DiagramBuilder b(doc);
    // The document owns the terminal; the reference is kept only to remove it again at the end.
    // Place it near the corner, or the picture would not show that the view scrolls.
    CIoAi& unbound = b.Place<CIoAi>(2, 960, -700);
    // OnCompile opens its options dialog modally and does not return until it is closed. The timer
    // still fires inside the dialog's event loop, every 10 ms, and accepts the dialog as soon as
    // it is the active one. Other modal windows are left alone.
    QTimer accept;
    QObject::connect(&accept, &QTimer::timeout, [] {
        if (auto* dlg = qobject_cast<CCompileOptionDlg*>(QApplication::activeModalWidget()))
            dlg->accept();
    });
    accept.start(10);
    RunFileCommands(*s.app).OnCompile();
    accept.stop();
    QImage picture = framed(*f);
    // The text is written out here and not taken from the compile run, so it has to follow the
    // compiler's wording if that changes.
    const QImage message = box("请将模拟量输入模块连接到数据库点上！", "错误", MessageKind::Warning, Buttons::Ok);
    QPainter p(&picture);
    // Centred on the frame: a box 300 wide on a picture 1000 wide starts at x = 350.
    p.drawImage((picture.width() - message.width()) / 2, (picture.height() - message.height()) / 2, message);
    // The painter must let go of the image before the image is returned.
    p.end();
    // Ends the life of the reference as far as this function goes; nothing may use the terminal
    // below this line.
    doc.RemoveObject(&unbound);
    doc.SetChanged(0);
    // The compilation left page 2 shown with the terminal selected, so the view is set up anew for
    // the scenes that follow.
    f->View()->OnInitialUpdate();
    return picture;
}

} // namespace

// The session starts here, but each picture is made only when its scene's function is called. The
// functions that need Dovo share ownership of the session, so it lives until the last of them is
// gone. They also share its state, which is why each of them puts back what it changed. The plain
// dialogs need no session.
std::vector<Scene> dovoScenes()
{
    auto s = std::make_shared<DovoSession>();
    std::vector<Scene> scenes = {
        {"dovo_main", [s] { return mainWindow(*s, {}); }},
        {"dovo_main_palettes", [s] { return mainWindow(*s, {32792, 32772, 32775}); }},
        {"dovo_menus", [s] { return menus(*s); }},
    };
    scenes.push_back({"dovo_view_station1_100", [s] { return viewPicture(*s, 100, false, true); }});
    scenes.push_back({"dovo_view_station1_50", [s] { return viewPicture(*s, 50, true, true); }});
    scenes.push_back({"dovo_view_faces", [s] { return facesPage(*s); }});
    scenes.push_back({"dovo_print_page1", [s] { return printedPage(*s, 1); }});
    scenes.push_back({"dovo_print_page2", [s] { return printedPage(*s, 2); }});
    scenes.push_back({"dovo_new_page", [] {
                          StreamLog log;
                          std::vector<std::string> entries(500);
                          CNewPageDlg dlg(log, entries);
                          dlg.m_page = 3;
                          // Load() comes after the fields are set, so that the controls show these
                          // values.
                          dlg.Load();
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_page_properties", [] {
                          StreamLog log;
                          CPagePropDlg dlg(log);
                          dlg.m_title = QString::fromUtf8("主汽温度控制");
                          dlg.m_sheet = 1;
                          dlg.m_designUnit = QString::fromUtf8("热工设计院");
                          dlg.m_userUnit = QString::fromUtf8("一号电厂");
                          dlg.m_designer = QString::fromUtf8("张工");
                          dlg.m_checker = QString::fromUtf8("李工");
                          dlg.Load();
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_page_info", [] {
                          CPageInfoDlg dlg(TitleBlockPreview{"热工设计院", "一号电厂", "张工", "李工", "主汽温度控制",
                                                             "2026 - 12 -  1", "共2张  第1张"});
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_page_list", [] {
                          CPageListDlg dlg;
                          // Most of the 500 entries stay empty. The position is not the page
                          // number: page 15 sits at index 2, and its number is known only from the
                          // formatted entry.
                          std::vector<std::string> entries(500);
                          entries[0] = FormatPageEntry(1, "主汽温度控制");
                          entries[1] = FormatPageEntry(2, "给水");
                          entries[2] = FormatPageEntry(15, "送风机联锁");
                          dlg.Open(2, "给水", entries);
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_jump_source", [] {
                          CJumpSourceDlg dlg({{2, 4}, {10, 1}, {7, 3}});
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_jump_target", [] {
                          CJumpToBlockDlg dlg({{9, 4}, {2, 11}});
                          return framed(dlg);
                      }});
    // The command is copied into the function, because the loop variable is gone by the time the
    // picture is made.
    for (const PaletteSpec& def : diagram::Palettes())
        scenes.push_back({"dovo_palette_" + text(def.windowText), [s, id = def.switchCommand] { return palette(*s, id); }});
    scenes.push_back({"dovo_station_select", [] {
                          CStationSelectDlg dlg({1, 2, 3, 7});
                          dlg.m_station = 3;
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_about", [] {
                          CAboutDlg dlg;
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_project_name", [] {
                          CProjectNameDlg dlg(QString::fromUtf8("一号机组"));
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_step_output_desc", [] {
                          CStepOutputDescDlg dlg;
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_link_buttons", linkButtons});
    // The text is a std::string because FormatText builds some of the messages, and the table has
    // to own them.
    const struct {
        const char* name;
        std::string text;
        const char* caption;
        MessageKind kind;
        Buttons buttons;
    } boxes[] = {
        {"dovo_message_launcher", ui::kLauncherMessage, kAppName, MessageKind::Error, Buttons::Ok},
        {"dovo_message_no_user", kUserNotFound, kAppName, MessageKind::Warning, Buttons::Ok},
        {"dovo_message_refused", kUserRefused, kAppName, MessageKind::Warning, Buttons::Ok},
        {"dovo_message_read_only", FormatText(kAskReadOnly, 3), kQuestionCaption, MessageKind::Question, Buttons::YesNo},
        {"dovo_message_unsaved", FormatText(kLockedUnsaved, 3), kAppName, MessageKind::Warning, Buttons::Ok},
        {"dovo_message_path", kPathError, kAppName, MessageKind::Warning, Buttons::Ok},
        {"dovo_message_zalto", kNoZalto, kAppName, MessageKind::Warning, Buttons::Ok},
        {"dovo_message_close", FormatText(kAskSaveOnClose, 3), kQuestionCaption, MessageKind::Question,
         Buttons::YesNoCancel},
        {"dovo_message_switch", FormatText(kAskSaveOnSwitch, 3), kQuestionCaption, MessageKind::Warning,
         Buttons::YesNoCancel},
        {"dovo_message_overwrite", FormatText(kAskOverwrite, 7), kQuestionCaption, MessageKind::Question,
         Buttons::YesNoCancel},
        {"dovo_message_save_failed", kCannotOpenFile, kAppName, MessageKind::Error, Buttons::Ok},
    };
    // Each function takes a copy of its row, as the table ends with this call while the picture is
    // made later.
    for (const auto& b : boxes)
        scenes.push_back({b.name, [b] { return box(b.text.c_str(), b.caption, b.kind, b.buttons); }});
    // The file, compile and upload commands.
    scenes.push_back({"dovo_save_other_station", [] {
                          CStationSelectDlg dlg({1, 2, 3, 7}); // no preset
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_compile_options", [] {
                          CCompileOptionDlg dlg;
                          return framed(dlg);
                      }});
    scenes.push_back({"dovo_compile_failed", [s] { return failedCompile(*s); }});
    scenes.push_back({"dovo_message_compiled", [] {
                          return box("经过 3 次努力，编译成功!", "恭喜!恭喜!", MessageKind::Information, Buttons::Ok);
                      }});
    scenes.push_back({"dovo_message_compiled_free_lines", [] {
                          // A named string, so that the pointer given to box() stays valid for the
                          // whole call.
                          const std::string text =
                              "经过 3 次努力，编译成功!\n" + FreeEndedLinesText({{1, 4}, {1, 9}, {3, 1}});
                          return box(text.c_str(), "恭喜!恭喜!", MessageKind::Information, Buttons::Ok);
                      }});
    scenes.push_back({"dovo_message_compile_read_only", [] {
                          return box(FormatText(kCannotCompileReadOnly, 3).c_str(), "错误", MessageKind::Warning,
                                     Buttons::Ok);
                      }});
    scenes.push_back({"dovo_message_upload", [] {
                          return box("请问是否真需要上传下位正在运行的文件？", kQuestionCaption, MessageKind::Question,
                                     Buttons::YesNoCancel);
                      }});
    // The online functions.
    for (Scene& scene : dovoOnlineScenes([s] { return s->app.get(); }))
        scenes.push_back(std::move(scene));
    return scenes;
}

} // namespace dcs::render
