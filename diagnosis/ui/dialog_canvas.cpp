// The drawing layer of a dialog.
#include "diagnosis/ui/dialog_canvas.h"

namespace dcs::diagnosis {

// Holds a dialog's drawing function and runs it with a fresh painter at each paint event; the size
// is taken once, from the dialog at construction.
DialogCanvas::DialogCanvas(QWidget& dialog, const char* name, std::function<void(QPainter&)> paint)
    : QWidget(&dialog), m_paint(std::move(paint))
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, dialog.width(), dialog.height());
}

void DialogCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_paint(painter);
}

} // namespace dcs::diagnosis
