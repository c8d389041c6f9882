// A dialog's drawing over its group boxes (whose frames fill their inside) and below its buttons:
// a widget over the whole dialog that takes no mouse and paints in the dialog's pixel coordinates.
#pragma once

#include <QPainter>
#include <QWidget>

#include <functional>

namespace dcs::diagnosis {

class DialogCanvas : public QWidget {
public:
    // Made after the group boxes and before the buttons.
    DialogCanvas(QWidget& dialog, const char* name, std::function<void(QPainter&)> paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QPainter&)> m_paint;
};

} // namespace dcs::diagnosis
