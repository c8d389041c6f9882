// The standard status bar.
#include "platform/ui/status_bar.h"

#include <QFrame>
#include <QLabel>
#include <QStatusBar>

namespace dcs::ui {

void buildStandardStatusBar(QStatusBar& bar, const QString& idleText)
{
    bar.setObjectName("statusBar");
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(&bar);
        pane->setObjectName(QString("indicator") + indicator);
        // The pane has no text to give it a width, so it is sized for its indicator's name plus 12
        // pixels.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(indicator) + 12);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        bar.addPermanentWidget(pane);
    }
    bar.showMessage(idleText);
    QStatusBar* b = &bar;
    // An empty message means the last one was cleared or ran out. Showing the idle text emits
    // messageChanged again, now with text, and the chain stops there.
    QObject::connect(b, &QStatusBar::messageChanged, b, [b, idleText](const QString& message) {
        if (message.isEmpty())
            b->showMessage(idleText);
    });
}

} // namespace dcs::ui
