// The hot spot's and the button's property sheets.
#include "graphics/ui/button_sheet.h"

#include "graphics/ui/dialog_buttons.h"

#include <QVBoxLayout>

namespace dcs::graphics::ui {

// Shows one or two property pages as tabs and writes their results to the caller's data only on
// OK. The sheet keeps a reference to that data, which must therefore outlive it, and each page
// edits its own copy until accept collects them.
ButtonPropertySheet::ButtonPropertySheet(ButtonSheet& data, const DialogServices& services,
                                         ButtonPageServices pageServices, const PointDatabase& db, QWidget* parent)
    : QDialog(parent), m_data(data)
{
    setWindowTitle(QString::fromStdString(data.title));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tabs");
    layout->addWidget(m_tabs);
    layout->addWidget(MakeOkCancel(this));
    m_basic = new CButtonProp1(data.basic, services, std::move(pageServices), db, this);
    m_tabs->addTab(m_basic, "基本属性");
    if (data.withDynamicPage) {
        m_dynamic = new CButtonProp2(data.dynamic, services, db, this);
        m_tabs->addTab(m_dynamic, "动态属性");
    }
}

void ButtonPropertySheet::accept()
{
    // Collecting into a copy leaves the caller's data whole when the first page refuses.
    ButtonSheet taken = m_data;
    if (!m_basic->Store(taken.basic)) {
        // The refused field may be on a hidden tab, so its page comes to the front.
        m_tabs->setCurrentWidget(m_basic);
        return;
    }
    // Without the second page the pointer is null and the copied dynamic part goes back unchanged.
    if (m_dynamic)
        m_dynamic->Store(taken.dynamic);
    m_data = taken;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
