// The point row with its "?" button.
#include "graphics/ui/browse_row.h"

#include "graphics/ui/database_browse_dlg.h"

namespace dcs::graphics::ui {

BrowseRow::BrowseRow(const QString& label, const std::string& tag, BrowseState& state, const PointDatabase& db,
                     QWidget* parent, std::function<void()> afterBrowse)
{
    m_label = new QLabel(label, parent);
    addWidget(m_label);
    m_edit = new QLineEdit(QString::fromStdString(tag), parent);
    m_edit->setObjectName("pointName");
    m_edit->setReadOnly(true);
    m_edit->setMinimumWidth(150);
    addWidget(m_edit);
    m_button = new QPushButton("?", parent);
    m_button->setObjectName("browse");
    m_button->setFixedWidth(30);
    addWidget(m_button);
    QObject::connect(m_button, &QPushButton::clicked, parent, [this, &state, &db, parent, afterBrowse] {
        if (!RunPointBrowser(state, db, parent))
            return;
        m_edit->setText(QString::fromStdString(state.tag));
        if (afterBrowse)
            afterBrowse();
    });
}

void BrowseRow::setIds(int labelId, int editId, int buttonId)
{
    if (labelId != 0)
        m_label->setObjectName(QString("c%1").arg(labelId));
    m_edit->setObjectName(QString("c%1").arg(editId));
    m_button->setObjectName(QString("c%1").arg(buttonId));
}

} // namespace dcs::graphics::ui
