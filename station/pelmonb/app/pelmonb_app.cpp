// PelmonB's start.
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/core/frame_messages.h"

#include "platform/file/file.h"
#include "platform/log/log.h"
#include "platform/paths/paths.h"
#include "station/core/file_names.h"
#include "platform/ui/single_instance.h"
#include "station/pelmonb/app/pelmon_layout.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "station/pelmonb/ui/view_action_windows.h"
#include "station/ui/thread_delivery_waiter.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>

namespace dcs::station::pelmonb {

namespace {

// The explicit length matters: a string_view need not end in a zero byte, so passing data() alone
// could read past the text.
QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

CPelmonBView* viewOf(const CChildFrame& child) { return child.View(); }

} // namespace

// m_station is declared before m_shell, so it already exists when it is handed to the shell. The
// shell's programFolder gets its value only in InitInstance.
CPelmonBApp::CPelmonBApp(Log& boxes, Log& lines)
    : m_boxes(boxes), m_lines(lines), m_shell(m_station, boxes, {}),
      m_waiter(std::make_unique<ui::ThreadDeliveryWaiter>())
{
}

CPelmonBApp::~CPelmonBApp()
{
    // The frame goes before the members do, because it was given m_shell, m_areas and m_lines and
    // its callbacks capture this. Closing the frame may already have deleted it; the QPointer is
    // then null and the delete does nothing.
    delete m_frame.data();
    // The areas close only once the frame that was given them is gone.
    m_areas.views.Close();
}

// The order counts: the folder and the areas come before the frame, the hooks before its OnCreate,
// and the screen size before LoadLayoutFile, which asks the frame for it. When false is returned
// the areas are already open, and the destructor closes them.
bool CPelmonBApp::InitInstance()
{
    m_shell.programFolder = m_programFolder ? *m_programFolder : programFolder();
    // The point, status and block areas read-only, "GraphName" read and write.
    m_areas.Open(m_boxes);
    // One running copy: a later start brings it to the front and ends.
    if (dcs::ui::activateRunningInstance(kApplicationName, ipc::ShowMode::Foreground))
        return false;

    auto* frame = new CMainFrame(m_shell, m_areas, m_lines);
    // Closing the window deletes the frame, so m_frame is a QPointer and the methods that use it
    // later test it for null.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(qText(kApplicationName));
    CMainFrame::ViewHooks hooks;
    hooks.pictureName = [](const CChildFrame& c) { return viewOf(c) ? viewOf(c)->m_pictureName : std::string(); };
    hooks.isMenuView = [](const CChildFrame& c) { return viewOf(c) && viewOf(c)->m_menuView; };
    hooks.command = [](CChildFrame& c, int id) { return viewOf(c) && viewOf(c)->OnCommand(id); };
    // Without a view the answer is nullopt, which stays distinct from false, a view's own answer
    // that the command is disabled.
    hooks.commandEnabled = [](const CChildFrame& c, int id) -> std::optional<bool> {
        if (!viewOf(c))
            return std::nullopt;
        return viewOf(c)->IsCommandEnabled(id);
    };
    hooks.invalidateBlinkingObjects = [](CChildFrame& c) {
        if (viewOf(c))
            viewOf(c)->InvalidateBlinkingObjects();
    };
    hooks.showRequestedPicture = [](CChildFrame& c) {
        if (viewOf(c))
            viewOf(c)->PostShowPicture({});
    };
    frame->SetViewHooks(std::move(hooks));
    frame->SetApplicationCommands([this](int id) { return command(id); });
    if (!frame->OnCreate()) {
        // m_frame is not set yet, so the destructor will not delete this frame a second time.
        delete frame;
        return false;
    }
    m_frame = frame;
    // The station states as the status area holds them now, so that the first scan does not show a
    // running plant offline until the next "NSGetData".
    if (m_areas.views.NetworkStateMapped())
        OnNSGetData(m_shell.station, m_areas.views.NetworkState());
    // The keys: Ctrl+O, Ctrl+N, Ctrl+P.
    for (const auto& [id, keys] : {std::pair{kCmdFileOpen, QKeySequence::Open}, std::pair{kCmdFileNew, QKeySequence::New},
                                   std::pair{kCmdFilePrint, QKeySequence::Print}}) {
        auto* action = new QAction(frame);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::ApplicationShortcut);
        // The id is copied because the loop variable is gone by the time a key is pressed. With
        // the frame as context, the connection ends when the frame does.
        QObject::connect(action, &QAction::triggered, frame, [this, id = id] { command(id); });
        frame->addAction(action);
    }

    // Two screens wide at (0, 0), as high as the primary screen.
    int width = 0;
    int height = 0;
    // A size set through SetScreenSize wins over the platform's. With neither, both values stay 0.
    if (m_screenSize) {
        std::tie(width, height) = *m_screenSize;
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        width = screen->geometry().width();
        height = screen->geometry().height();
    }
    // This is the size of one screen, not of the doubled frame: on 1920 x 1080 the frame becomes
    // 3840 wide, while the layout still works with 1920.
    frame->SetScreenSize(width, height);
    if (QGuiApplication::platformName().startsWith("wayland"))
        m_lines.message("PelmonB: under Wayland the windows cannot be placed where the layout puts them; "
                        "QT_QPA_PLATFORM=xcb gives the layout as planned");
    frame->setGeometry(0, 0, 2 * width, height);
    frame->show();

    // LoadLayoutFile returns early when the file cannot be read and leaves the count alone, so it
    // has to start at 0. Its result is not tested: the start goes on without pictures.
    m_shell.openPictures = 0;
    LoadLayoutFile();
    return true;
}

bool CPelmonBApp::LoadLayoutFile()
{
    Bytes text;
    try {
        text = readFile(resolvePath(m_shell.programFolder, "\\Project\\InitShow.txt"));
    } catch (const FileError&) {
        m_boxes.message(kNoLayoutFile);
        return false;
    }
    const LayoutFile file = ParseLayoutFile(text);
    for (const std::string& note : file.notes)
        m_lines.message("PelmonB: " + note);
    // Stored before the loop, since makeWindow reads the picture extent from the shell for each
    // window's pop-ups.
    m_shell.layout = file.layout;
    const int width = m_frame ? m_frame->ScreenWidth() : 0;
    const int height = m_frame ? m_frame->ScreenHeight() : 0;
    // Names that later fail still count here, so the tiling follows the list: with three names and
    // one unreadable, the other two keep half-size places.
    const std::size_t listed = std::min(file.pictures.size(), kLayoutPicturesOpened);
    int opened = 0; // ordinary pictures opened so far: a picture that cannot be opened takes no place
    int failures = 0;
    for (std::size_t i = 0; i < listed; ++i) {
        const std::string& name = file.pictures[i];
        if (!IsPlainFileName(name)) {
            m_lines.message("PelmonB: InitShow.txt names no plain picture file: " + escapeBytes(name));
            ++failures;
            continue;
        }
        const bool menu = IsMenuPicture(name);
        CChildFrame* child = OpenDocumentFile(resolvePath(m_shell.programFolder, "\\Project\\Graph\\" + name), name, menu);
        if (!child) {
            ++failures;
            continue;
        }
        // With a 1920 x 1080 screen, menu top 900, menu left 0 and four names, the third ordinary
        // picture (opened = 2) lands at (0, 450) sized 960 x 450, and the menu picture at (0, 900)
        // sized 1920 x 180.
        const LayoutRect r = LayoutPlace(menu, opened, listed, file.layout, width, height);
        if (!menu)
            ++opened;
        child->setGeometry(r.x, r.y, r.width, r.height);
    }
    // Unlike `opened`, this count includes the menu picture: five listed names with one failure
    // give 4, which OnFileOpen compares with the limit.
    m_shell.openPictures = static_cast<int>(listed) - failures;
    return true;
}

// A document that cannot be read is destroyed on return, before any window has been made for it.
CChildFrame* CPelmonBApp::OpenDocumentFile(const std::filesystem::path& file, const std::string& pictureName,
                                           bool menuView)
{
    auto document = std::make_unique<CPelmonBDoc>(m_shell);
    if (!document->OnOpenDocument(file, m_lines))
        return nullptr;
    document->SetTitle(file.filename().string());
    return makeWindow(std::move(document), pictureName, menuView);
}

CChildFrame* CPelmonBApp::makeWindow(std::unique_ptr<CPelmonBDoc> document, const std::string& pictureName,
                                     bool menuView)
{
    if (!m_frame)
        return nullptr;
    auto* child = new CChildFrame(*m_frame);
    auto* view = new CPelmonBView(*document);
    view->m_pictureName = pictureName;
    view->m_menuView = menuView;
    // The pop-ups get the waiter as a plain pointer that the application still owns, and the
    // picture extent as it stands now; a layout loaded later does not change it for this window.
    view->SetActionWindowOpener(MakeActionWindowOpener(
        PelmonPopupServices{m_station, m_shell.programFolder, PelmonCommandServices{m_link, m_clock, m_lines, m_waiter.get()},
                            CPoint{m_shell.layout.pictureWidth, m_shell.layout.pictureHeight}}));
    // Moving the unique_ptr hands over ownership but leaves the document at its address, so the
    // reference the view was built with stays valid.
    child->SetDocument(std::move(document));
    child->SetView(view, view);
    if (menuView)
        child->RemoveCaption();
    m_frame->MdiArea()->addSubWindow(child);
    view->OnCreate();
    view->OnInitialUpdate();
    child->show();
    return child;
}

void CPelmonBApp::OnFileOpen()
{
    // A "Total" without digits gives limit 0, and then even the first File Open is refused, since
    // 0 >= 0.
    if (m_shell.openPictures >= m_shell.layout.pictureLimit) {
        m_boxes.message(OpenLimitMessage(m_shell.layout.pictureLimit));
        return;
    }
    std::optional<std::filesystem::path> chosen;
    if (m_chooseFile) {
        chosen = m_chooseFile();
    } else {
        const QString folder = QString::fromStdString((m_shell.programFolder / "Project" / "Graph").string());
        QFileDialog dialog(m_frame, qText(kOpenDialogTitle), folder, qText(kOpenDialogFilter));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix("grap");
        dialog.selectFile("*.grap");
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = std::filesystem::path(dialog.selectedFiles().front().toStdString());
    }
    if (chosen)
        OpenChosenPicture(*chosen);
}

// The limit is tested in OnFileOpen, not here, so another caller has to test it first. The count
// rises only after the window exists; an unreadable file uses up no place.
CChildFrame* CPelmonBApp::OpenChosenPicture(const std::filesystem::path& file)
{
    CChildFrame* child = OpenDocumentFile(file, file.filename().string());
    if (!child)
        return nullptr;
    child->setGeometry(50, 50, 900, 600);
    ++m_shell.openPictures;
    return child;
}

CChildFrame* CPelmonBApp::OnFileNew()
{
    auto document = std::make_unique<CPelmonBDoc>(m_shell);
    if (!document->OnNewDocument()) {
        // The refused document closes at once, which takes the count back.
        document->OnCloseDocument();
        return nullptr;
    }
    // The number is read after OnNewDocument has accepted the document, so it reflects the count
    // at that point.
    document->SetTitle("Pelmo" + std::to_string(m_shell.openPictures));
    return makeWindow(std::move(document), {}, false);
}

void CPelmonBApp::OnFilePrint()
{
    if (!m_frame || !m_frame->ActiveChildFrame())
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, m_frame);
    if (dialog.exec() == QDialog::Accepted)
        PrintActivePicture(printer);
}

// Prints what the view shows, as a pixmap at its widget size, enlarged or reduced to the page.
bool CPelmonBApp::PrintActivePicture(QPrinter& printer)
{
    CChildFrame* child = m_frame ? m_frame->ActiveChildFrame() : nullptr;
    QWidget* view = child ? child->ViewWidget() : nullptr;
    if (!view)
        return false;
    const QPixmap picture = view->grab();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    // A 900 x 600 view on a 4500 x 6000 page becomes 4500 x 3000, drawn from the top left with the
    // rest left blank.
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    return painter.end();
}

// Serves both the key actions and the frame's application commands. True means the id belongs
// here, even if the user cancelled or the limit refused the picture.
bool CPelmonBApp::command(int id)
{
    switch (id) {
    case kCmdFileNew:
        OnFileNew();
        return true;
    case kCmdFileOpen:
        OnFileOpen();
        return true;
    case kCmdFilePrint:
        OnFilePrint();
        return true;
    default:
        return false;
    }
}

} // namespace dcs::station::pelmonb
