// The window of a picture.
#include "graphic_editor/ui/child_frame.h"

#include "graphic_editor/doc/graphic_doc.h"
#include "graphic_editor/ui/about_dlg.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"

#include <QCloseEvent>

namespace dcs::graphics {

// Puts one picture's view into a scroll area inside an MDI subwindow. The frame shares ownership
// of the document because the view is built on a plain reference to it. A close is first put to
// the application, which may refuse; an accepted one is reported back through FrameClosed.
CChildFrame::CChildFrame(CGraphicApp& app, std::shared_ptr<CGraphicDoc> doc) : m_app(app), m_doc(std::move(doc))
{
    setObjectName("childFrame");
    setWindowIcon(GraphicIcon());
    // Closing must not delete the frame by itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("pictureScroll");
    // The view keeps its own size, and scroll bars appear when it exceeds the window.
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new CGraphicView(app, *m_doc);
    m_scroll->setWidget(m_view);
    setWidget(m_scroll);
}

CChildFrame::~CChildFrame()
{
    // The view goes before the picture it shows.
    delete widget();
}

void CChildFrame::UpdateTitle(int number)
{
    QString title = QString::fromStdString(m_doc->GetTitle());
    if (number > 0)
        title += QString(":%1").arg(number);
    setWindowTitle(title);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (!m_app.CanCloseFrame(*this)) {
        event->ignore();
        return;
    }
    event->accept();
    m_app.FrameClosed(*this);
}

} // namespace dcs::graphics
