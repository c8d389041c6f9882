// The animation property sheet.
#include "graphics/ui/dynamic_sheet.h"

#include "graphics/model/page_rules.h"
#include "graphics/ui/dialog_buttons.h"

#include <QVBoxLayout>

namespace dcs::graphics::ui {

DynamicPropertySheet::DynamicPropertySheet(DynamicSheet& data, const DialogServices& services,
                                           const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle(QString::fromStdString(data.title));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tabs");
    layout->addWidget(m_tabs);
    layout->addWidget(MakeOkCancel(this));
    m_basic = new CDynamicPage1(data, services, db, this);
    m_tabs->addTab(m_basic, "基本属性");
    m_basic->onBoxClicked = [this] { showLinkPages(); };
    // Boxes may already be ticked in the data, and the callback runs only after a click, so the
    // first set of link pages is built here.
    showLinkPages();
}

void DynamicPropertySheet::showLinkPages()
{
    // Tab 0 is page 219 and stays. The tabs behind it move down at each removal, so index 1 is the
    // next to go until one tab is left. removeTab does not delete the page, so its entries are
    // still there when its box is ticked again.
    while (m_tabs->count() > 1)
        m_tabs->removeTab(1);
    for (LinkPage page : LinkPagesOf(m_basic->changeColour(), m_basic->blink(), m_basic->hide(), m_basic->move())) {
        switch (page) {
        case LinkPage::Colour: m_tabs->addTab(m_basic->colourPage(), "改变颜色"); break;
        case LinkPage::Blink: m_tabs->addTab(m_basic->blinkPage(), "闪烁"); break;
        case LinkPage::HideMove: m_tabs->addTab(m_basic->hideMovePage(), "隐藏或移动"); break;
        }
    }
}

void DynamicPropertySheet::accept()
{
    // The pages write into a copy, so a refusal on a later page leaves m_data untouched although
    // earlier pages have been stored. A link page without a tab is not read, and its part keeps
    // the values of m_data.
    DynamicSheet taken = m_data;
    // Returns true so that it can follow && below: it runs only after a failed Store and brings
    // that page to the front.
    auto refused = [this](QWidget* page) {
        m_tabs->setCurrentWidget(page);
        return true;
    };
    if (!m_basic->Store(taken.basic) && refused(m_basic))
        return;
    for (int i = 1; i < m_tabs->count(); ++i) {
        QWidget* page = m_tabs->widget(i);
        bool ok = true;
        if (page == m_basic->colourPage())
            ok = m_basic->colourPage()->Store(taken.colour);
        else if (page == m_basic->blinkPage())
            ok = m_basic->blinkPage()->Store(taken.blink);
        else if (page == m_basic->hideMovePage())
            ok = m_basic->hideMovePage()->Store(taken.hideMove);
        if (!ok && refused(page))
            return;
    }
    // The summaries as the pages now stand.
    SummariseLinks(taken.basic, taken.colour, taken.blink, taken.hideMove);
    m_data = taken;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
