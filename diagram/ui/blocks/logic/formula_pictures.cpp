// The dynamic blocks' formula pictures.
#include "diagram/ui/blocks/logic/formula_pictures.h"

#include "diagram/ui/blocks/code_picture.h"

namespace dcs::diagram {

namespace {

QFont formulaFont(int pixels, bool italic = true)
{
    QFont f("Times New Roman");
    f.setItalic(italic);
    f.setPixelSize(pixels);
    return f;
}

// A fraction: `top` over a bar over `bottom`, centred in `r`.
void fraction(QPainter& p, const QRect& r, const QString& top, const QString& bottom, int pixels)
{
    p.setFont(formulaFont(pixels));
    const int mid = r.center().y();
    p.drawText(QRect(r.left(), r.top(), r.width(), mid - r.top() - 2), Qt::AlignHCenter | Qt::AlignBottom, top);
    p.drawLine(r.left() + 2, mid, r.right() - 2, mid);
    p.drawText(QRect(r.left(), mid + 2, r.width(), r.bottom() - mid - 2), Qt::AlignHCenter | Qt::AlignTop, bottom);
}

} // namespace

QWidget* DelayPicture()
{
    return new CodePicture(QSize(95, 72), [](QPainter& p) {
        p.setFont(formulaFont(44));
        p.drawText(QRect(10, 14, 36, 52), Qt::AlignCenter, "e");
        p.setFont(formulaFont(22));
        p.drawText(QRect(44, 6, 50, 28), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("-τs"));
    });
}

QWidget* DiffPicture()
{
    return new CodePicture(QSize(54, 49), [](QPainter& p) { fraction(p, QRect(0, 0, 54, 49), "dx", "dt", 20); });
}

QWidget* IntegPicture()
{
    return new CodePicture(QSize(29, 75), [](QPainter& p) { fraction(p, QRect(0, 0, 29, 75), "k", "s", 26); });
}

QWidget* DtfPicture()
{
    return new CodePicture(QSize(236, 48), [](QPainter& p) {
        const QFont f = formulaFont(13);
        p.setFont(f);
        p.drawText(QRect(0, 0, 14, 48), Qt::AlignCenter, "k");
        p.drawText(QRect(16, 2, 220, 20), Qt::AlignCenter,
                   QString::fromUtf8("b0 + b1z⁻¹ + … + bm z⁻ᵐ"));
        p.drawLine(18, 24, 234, 24);
        p.drawText(QRect(16, 26, 220, 20), Qt::AlignCenter,
                   QString::fromUtf8("a0 + a1z⁻¹ + … + an z⁻ⁿ"));
    });
}

} // namespace dcs::diagram
