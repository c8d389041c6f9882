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
    // The pages live as long as the sheet; the tabs show those the boxes ask for.
    // Page 219 sums up the links as the link pages hold them.
    BasicPage basic = data.basic;
    SummariseLinks(basic, data.colour, data.blink, data.hideMove);
    m_basic = new CDynamicPage1(basic, services, this);
    m_colour = new CDynamicPage2(data.colour, services, db, this);
    m_blink = new CDynamicPage3(data.blink, services, db, this);
    m_hideMove = new CDynamicPage4(data.hideMove, services, db, this);
    for (QWidget* page : {static_cast<QWidget*>(m_colour), static_cast<QWidget*>(m_blink), static_cast<QWidget*>(m_hideMove)})
        page->hide();
    m_tabs->addTab(m_basic, "基本属性");
    m_basic->onBoxClicked = [this] { showLinkPages(); };
    showLinkPages();
}

void DynamicPropertySheet::showLinkPages()
{
    while (m_tabs->count() > 1)
        m_tabs->removeTab(1);
    for (LinkPage page : LinkPagesOf(m_basic->changeColour(), m_basic->blink(), m_basic->hide(), m_basic->move())) {
        switch (page) {
        case LinkPage::Colour: m_tabs->addTab(m_colour, "改变颜色"); break;
        case LinkPage::Blink: m_tabs->addTab(m_blink, "闪烁"); break;
        case LinkPage::HideMove: m_tabs->addTab(m_hideMove, "隐藏或移动"); break;
        }
    }
}

void DynamicPropertySheet::accept()
{
    DynamicSheet taken = m_data;
    auto refused = [this](QWidget* page) {
        m_tabs->setCurrentWidget(page);
        return true;
    };
    if (!m_basic->Store(taken.basic) && refused(m_basic))
        return;
    for (int i = 1; i < m_tabs->count(); ++i) {
        QWidget* page = m_tabs->widget(i);
        bool ok = true;
        if (page == m_colour)
            ok = m_colour->Store(taken.colour);
        else if (page == m_blink)
            ok = m_blink->Store(taken.blink);
        else if (page == m_hideMove)
            ok = m_hideMove->Store(taken.hideMove);
        if (!ok && refused(page))
            return;
    }
    m_data = taken;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
