// Dialog units of a dialog's font: the stations' dialogs are laid out in them.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

namespace dcs::station::ui {

// A quarter of the font's average character width across, an eighth of its height down.
struct DialogUnits {
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics m(font);
        const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        baseX = (m.horizontalAdvance(letters) / 26 + 1) / 2;
        baseY = m.height();
    }
    QRect rect(int x, int y, int w, int h) const { return {x * baseX / 4, y * baseY / 8, w * baseX / 4, h * baseY / 8}; }
    int baseX = 0, baseY = 0;
};

} // namespace dcs::station::ui
