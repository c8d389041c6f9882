// Page 219 "基本属性" (CDynamicPage1): fill and border colours, the pattern and line-width lists,
// left, top, width and height, the four link boxes "改变颜色", "闪烁", "隐藏", "移动" with each
// link's kind text and point name, and a summary of the fill ranges. A click on a box tells the
// sheet, which adds and removes the link pages.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/colour_swatch.h"
#include "graphics/ui/style_combos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

#include <functional>

namespace dcs::graphics::ui {

class CDynamicPage1 : public QWidget {
public:
    CDynamicPage1(const BasicPage& data, const DialogServices& services, QWidget* parent = nullptr);

    // Writes the page into `data`; false when a typed value is refused.
    bool Store(BasicPage& data) const;
    bool changeColour() const { return m_changeColour->isChecked(); }
    bool blink() const { return m_blink->isChecked(); }
    bool hide() const { return m_hide->isChecked(); }
    bool move() const { return m_move->isChecked(); }
    // Called after a click on one of the four boxes.
    std::function<void()> onBoxClicked;

private:
    struct LinkRow {
        QCheckBox* box;
        QLineEdit* kindText;
        QLineEdit* pointName;
    };
    LinkRow addLinkRow(QGridLayout* grid, int row, const QString& name, const QString& text);

    DialogServices m_services;
    BasicPage m_loaded;
    int m_pattern;
    ColourSwatch* m_fill;
    ColourSwatch* m_border;
    CFillStyleCombo* m_patternList;
    CLineStyleCombo* m_lineWidthList;
    QLineEdit* m_left;
    QLineEdit* m_top;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QCheckBox* m_changeColour;
    QCheckBox* m_blink;
    QCheckBox* m_hide;
    QCheckBox* m_move;
    LinkRow m_colourRow, m_blinkRow, m_hideRow, m_moveRow;
};

} // namespace dcs::graphics::ui
