// The report program's view CTabuloView: picture 151 (347 x 135) stretched into the middle of the
// view, a quarter of the width and height in from the top left, half the width wide and half the
// height high; nothing else.
#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>

namespace dcs::reports {

// Picture 151, drawn here: a report sheet beside the program's name.
QImage TabuloPicture();
// The program's icon: the sheet of the picture.
QIcon TabuloIcon();

class CTabuloView : public QWidget {
public:
    explicit CTabuloView(QWidget* parent = nullptr);

    // Where the picture goes in a view of that size.
    static QRect PictureRect(const QSize& view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace dcs::reports
