// A picture that a dialog draws in code at a fixed size (formulas, letters), standing where the
// dialog shows an image.
#pragma once

#include <QPainter>
#include <QWidget>

#include <functional>

namespace dcs::diagram {

class CodePicture : public QWidget {
    Q_OBJECT
public:
    using Paint = std::function<void(QPainter&)>;
    CodePicture(QSize size, Paint paint, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint m_paint;
};

} // namespace dcs::diagram
