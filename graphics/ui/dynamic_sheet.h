// The animation property sheet of the line, the group and the filled shapes: page 219 "基本属性"
// first, then the link pages its boxes ask for, always in the order 220 "改变颜色", 221 "闪烁",
// 222 "隐藏或移动", rebuilt as the boxes change. OK stores every page into the sheet's data with
// page 219's summaries rewritten from the link pages; a refused value keeps the sheet open; Cancel
// leaves the data as it was.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/dynamic_page1.h"

#include <QDialog>
#include <QTabWidget>

namespace dcs::graphics::ui {

class DynamicPropertySheet : public QDialog {
public:
    DynamicPropertySheet(DynamicSheet& data, const DialogServices& services, const PointDatabase& db,
                         QWidget* parent = nullptr);
    void accept() override;

    QTabWidget* tabs() const { return m_tabs; }
    CDynamicPage1* basicPage() const { return m_basic; }

private:
    void showLinkPages();

    DynamicSheet& m_data;
    QTabWidget* m_tabs;
    CDynamicPage1* m_basic;
};

} // namespace dcs::graphics::ui
