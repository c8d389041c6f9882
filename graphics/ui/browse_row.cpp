// The point row with its "?" button.
#include "graphics/ui/browse_row.h"

#include "graphics/ui/database_browse_dlg.h"

#include <QLabel>
#include <QPushButton>

namespace dcs::graphics::ui {

BrowseRow::BrowseRow(const QString& label, const std::string& tag, BrowseState& state, const PointDatabase& db,
                     QWidget* parent, std::function<void()> afterBrowse)
{
    addWidget(new QLabel(label, parent));
    m_edit = new QLineEdit(QString::fromStdString(tag), parent);
    m_edit->setObjectName("pointName");
    m_edit->setReadOnly(true);
    m_edit->setMinimumWidth(150);
    addWidget(m_edit);
    auto* browse = new QPushButton("?", parent);
    m_button = browse;
    browse->setObjectName("browse");
    browse->setFixedWidth(30);
    addWidget(browse);
    QObject::connect(browse, &QPushButton::clicked, parent, [this, &state, &db, parent, afterBrowse] {
        if (!RunPointBrowser(state, db, parent))
            return;
        m_edit->setText(QString::fromStdString(state.tag));
        if (afterBrowse)
            afterBrowse();
    });
}

} // namespace dcs::graphics::ui
