// The progress of a long frame command in the status bar.
#include "simulator/ui/command_progress.h"
#include "simulator/ui/main_frame.h"
#include "simulator/ui/percent_progress_ctrl.h"

#include <QApplication>
#include <QLayout>
#include <QStatusBar>

namespace dcs::simulator {

// Ties the wait cursor and the status bar display to the lifetime of one object, so leaving the
// command's scope by any return undoes both. Override cursors form a stack, so the one pushed here
// is matched by one restore in the destructor.
CommandProgress::CommandProgress(CMainFrame& frame, const char* text) : m_frame(frame)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    status(text);
}

CommandProgress::~CommandProgress()
{
    if (m_control) {
        m_frame.statusBar()->removeWidget(m_control);
        delete m_control;
    }
    m_frame.statusBar()->clearMessage();
    QApplication::restoreOverrideCursor();
}

void CommandProgress::status(const char* text)
{
    m_frame.statusBar()->showMessage(QString::fromUtf8(text));
    m_frame.statusBar()->repaint();
}

CPercentProgressCtrl& CommandProgress::control(int lower, int upper, int step)
{
    // A temporary message hides widgets added with addWidget, so the text must go before the
    // control can show.
    m_frame.statusBar()->clearMessage();
    m_control = new CPercentProgressCtrl(m_frame.statusBar());
    m_control->SetRange(lower, upper);
    m_control->SetStep(step);
    m_frame.statusBar()->addWidget(m_control, 1);
    m_control->show();
    // Layout and drawing are forced here, without waiting for the event loop to handle them.
    if (QLayout* layout = m_frame.statusBar()->layout())
        layout->activate();
    m_control->repaint();
    return *m_control;
}

} // namespace dcs::simulator
