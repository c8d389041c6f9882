// Page 219 "基本属性" (CDynamicPage1): fill and border colours, the pattern and line-width lists,
// position and size, the four link boxes "改变颜色", "闪烁", "隐藏", "移动" with each link's kind
// and point as read-only summaries, the blink and hide conditions and a preview of the colour link.
// The page owns the three link pages; a click on a box tells the sheet, which shows those the
// boxes ask for. A timer started when the page shows and after every repaint refreshes the
// summaries from the link pages, so they follow the link pages while the sheet is open.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/colour_swatch.h"
#include "graphics/ui/link_pages.h"
#include "graphics/ui/style_combos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace dcs::graphics::ui {

class CDynamicPage1 : public QWidget {
public:
    CDynamicPage1(const DynamicSheet& data, const DialogServices& services, const PointDatabase& db,
                  QWidget* parent = nullptr);

    // Writes the page into `data`; false when a typed value is refused. The summaries are not
    // taken from the page: they follow the link pages.
    bool Store(BasicPage& data) const;
    bool changeColour() const { return m_changeColour->isChecked(); }
    bool blink() const { return m_blink->isChecked(); }
    bool hide() const { return m_hide->isChecked(); }
    bool move() const { return m_move->isChecked(); }
    CDynamicPage2* colourPage() const { return m_colourPage; }
    CDynamicPage3* blinkPage() const { return m_blinkPage; }
    CDynamicPage4* hideMovePage() const { return m_hideMovePage; }
    // The summaries as last refreshed.
    const BasicPage& summary() const { return m_summary; }
    // Called after a click on one of the four boxes.
    std::function<void()> onBoxClicked;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct LinkRow {
        QCheckBox* box;
        QLineEdit* kindText;
        QLineEdit* pointName;
    };
    LinkRow addLinkRow(int top, const QString& name, const QString& text);
    void refresh();
    void showSummary();

    DialogServices m_services;
    BasicPage m_summary;
    int m_pattern;
    int m_lineWidth;
    bool m_started = false;
    QTimer m_timer;
    CDynamicPage2* m_colourPage;
    CDynamicPage3* m_blinkPage;
    CDynamicPage4* m_hideMovePage;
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
