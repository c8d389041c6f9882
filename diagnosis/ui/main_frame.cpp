// Probex's frame and document.
#include "diagnosis/ui/main_frame.h"

#include "diagnosis/ui/about_dlg.h"
#include "diagnosis/ui/probex_texts.h"
#include "platform/ui/command_action.h"
#include "platform/ui/help.h"
#include "platform/ui/single_instance.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace dcs::diagnosis {

// The title is set only after the base class has accepted the new document. On false m_title keeps
// its former value, and the two callers act on it: the start deletes the frame and ends, the New
// command leaves the view as it was.
bool CProbexDoc::OnNewDocument()
{
    if (!EmptyDocument::OnNewDocument())
        return false;
    m_title = std::string(kDocumentTitle);
    return true;
}

// Qt::CustomizeWindowHint drops the default title bar buttons, so only those listed appear. The
// view is a child of the frame and is deleted with it; m_view is a plain pointer that nobody here
// deletes.
CMainFrame::CMainFrame(ProbexModel& model, const ProbexAreas& areas, Log& boxes, Log& lines)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_model(model), m_areas(areas), m_boxes(boxes), m_lines(lines),
      m_view(new CProbexView(model, areas, boxes, lines, this))
{
    setObjectName("CMainFrame");
    setWindowTitle(QText(kFrameTitle));
    setWindowIcon(ProbexIcon());
    setCentralWidget(m_view);
    buildMenu();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::buildMenu()
{
    const auto onCommand = [this](int id) { OnCommand(id); };
    for (const ui::MenuPopup& popup : {kProbexFileMenu, kProbexHelpMenu}) {
        QMenu* menu = menuBar()->addMenu(QText(popup.text));
        for (const ui::MenuItem& item : popup.items) {
            // An id of 0 ends the popup's items and a negative one is a separator: the help menu's
            // -1 draws a line and gets no entry in m_actions.
            if (item.id == 0)
                break;
            if (item.id < 0) {
                menu->addSeparator();
                continue;
            }
            QAction* a = ui::makeCommandAction(*this, item.id, QText(item.text), QIcon(), QString(), onCommand);
            menu->addAction(a);
            m_actions[item.id] = a;
        }
    }
    // The class library's default keys that mean something here: new (the view loads again) and
    // print.
    const std::pair<int, QKeySequence> keys[] = {{ui::cmd::kFileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
                                                 {ui::cmd::kPrint, QKeySequence(Qt::CTRL | Qt::Key_P)}};
    for (const auto& [id, key] : keys) {
        QAction* a = ui::makeCommandAction(*this, id, QString(), QIcon(), QString(), onCommand);
        a->setShortcut(key);
        // These actions stand in no menu, so they must be added to the frame itself: a shortcut
        // works only for an action that belongs to a widget.
        addAction(a);
        m_actions[id] = a;
    }
}

// Null for an id that buildMenu gave no action; the lookup uses find so that asking adds no entry.
QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

bool CMainFrame::OnCreate()
{
    try {
        m_windowClass = ui::publishMainWindow(kAppName, std::string(kMainWindowClass), *this);
    } catch (const ipc::IpcError& e) {
        m_lines.message(std::string("Probex: cannot take its window class: ") + e.what());
        return false;
    }
    // Connected only after the publishing has succeeded, since m_windowClass is still null when it
    // throws. Messages with other names are passed over, and the handlers' return values are
    // dropped.
    connect(m_windowClass.get(), &ipc::WindowNotifier::messageReceived, this, [this](const ipc::WindowMessage& m) {
        if (m.name == kMsgGetData)
            OnGetData(m.wParam, m.lParam);
        else if (m.name == kMsgNSGetData)
            OnNSGetData(m.wParam, m.lParam);
    });
    return true;
}

long CMainFrame::OnGetData(std::int64_t, std::int64_t) { return 0; }

// The message is only a signal: its parameters are ignored and the state is read from the shared
// area.
long CMainFrame::OnNSGetData(std::int64_t, std::int64_t)
{
    m_model.OnNSGetData(m_areas.NetworkState());
    return 0;
}

void CMainFrame::OnCommand(int id)
{
    switch (id) {
    case ui::cmd::kExit:
        // CProbexApp sets WA_DeleteOnClose, so closing also deletes the frame.
        close();
        break;
    case cmd::kLegend:
        m_view->OnLegend();
        break;
    case cmd::kHelpFinder:
        ui::showHelp(kHelpFile, m_boxes);
        break;
    case ui::cmd::kAbout: {
        CAboutDlg about(this);
        about.exec();
        break;
    }
    case ui::cmd::kFileNew:
        // New reloads the lists, clears the chosen station and returns to the overview, even from
        // a card view.
        if (m_document.OnNewDocument())
            m_view->OnInitialUpdate();
        break;
    case ui::cmd::kPrint:
        m_view->OnFilePrint();
        break;
    case cmd::kFilePrintPreview:
        m_view->OnFilePrintPreview();
        break;
    default:
        break;
    }
}

} // namespace dcs::diagnosis
