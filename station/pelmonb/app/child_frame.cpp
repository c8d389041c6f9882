// PelmonB's picture window.
#include "station/pelmonb/app/child_frame.h"

#include "station/pelmonb/app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>

namespace dcs::station::pelmonb {

// Holds one picture document and its view in an MDI sub-window. SetDocument ties the caption to
// the document's title; SetView installs the view's widget and filters its events, so that a press
// activates the window before the view handles it. A maximise is turned at once into a fixed
// geometry. On closing, the frame hears first and the document once the close is accepted; Qt then
// deletes the window.
CChildFrame::CChildFrame(CMainFrame& frame, QWidget* parent) : QMdiSubWindow(parent), m_frame(frame)
{
    setObjectName("CChildFrame");
    setAttribute(Qt::WA_DeleteOnClose);
    PreCreateWindow();
}

CChildFrame::~CChildFrame()
{
    // The view goes before the document it shows.
    delete m_widget.data();
}

void CChildFrame::SetDocument(std::unique_ptr<CPelmonBDoc> document)
{
    // The old document's listener captures this window, so it is cleared before the document is
    // replaced.
    if (m_document)
        m_document->SetTitleListener({});
    m_document = std::move(document);
    if (!m_document)
        return;
    const auto caption = [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); };
    m_document->SetTitleListener(caption);
    caption(m_document->GetTitle());
}

void CChildFrame::SetView(CPelmonBView* view, QWidget* widget)
{
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_view = view;
    m_widget = widget;
    setWidget(widget);
    if (widget)
        widget->installEventFilter(this);
}

void CChildFrame::Activate()
{
    if (QMdiArea* area = mdiArea(); area && area->activeSubWindow() != this)
        area->setActiveSubWindow(this);
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The focus a press gives activates the window only once the frame is the active top-level
    // window, which the window system may make it only after the press; a right press tracks the
    // menu at once, and its commands would reach the window clicked last.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && watched == m_widget)
        Activate();
    return QMdiSubWindow::eventFilter(watched, event);
}

CChildFrame* CChildFrame::Of(const QWidget* widget)
{
    // The search starts at the parent, so a CChildFrame passed in does not find itself.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* child = dynamic_cast<CChildFrame*>(w))
            return child;
    return nullptr;
}

QWidget* CChildFrame::ViewWidget() const { return m_widget.data(); }

// This class has no Q_OBJECT, so tr uses the context of QMdiSubWindow and the texts match the
// entries as Qt translated them.
void CChildFrame::PreCreateWindow()
{
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
    m_caption = true;
    // The system menu keeps move and close.
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->text() != tr("&Move") && action->text() != tr("&Close"))
                menu->removeAction(action);
}

void CChildFrame::RemoveCaption()
{
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    m_caption = false;
}

bool CChildFrame::KeptInFront() const { return m_frame.KeptInFrontFrame() == this; }

void CChildFrame::OnMaximize()
{
    const PelmonShell& shell = m_frame.Shell();
    const bool menu = m_frame.IsMenuWindow(*this);
    // With the maximised bit cleared, the state change this causes does not enter OnMaximize again
    // from changeEvent. For a picture width of 1280 and a menu top of 900, the window becomes 1277
    // by 900, at y 900 for the menu and 0 for others.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(0, menu ? shell.layout.menuTop : 0, shell.layout.pictureWidth - 3, shell.layout.menuTop);
}

void CChildFrame::OnKillFocus()
{
    CChildFrame* kept = m_frame.KeptInFrontFrame();
    if (kept && mdiArea() && mdiArea()->activeSubWindow() != kept)
        mdiArea()->setActiveSubWindow(kept);
}

void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        OnMaximize();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    m_frame.ChildClosing(*this);
    QMdiSubWindow::closeEvent(event);
    // m_closed limits OnCloseDocument to one call, even if another close event is accepted before
    // the deferred deletion.
    if (event->isAccepted() && m_document && !m_closed) {
        m_closed = true;
        m_document->OnCloseDocument();
    }
}

} // namespace dcs::station::pelmonb
