// The point row with its "?" button.
#include "graphics/ui/browse_row.h"

#include "graphics/ui/database_browse_dlg.h"

#include <QDialog>

namespace dcs::graphics::ui {

// Shows a bound point's tag and lets the user browse for another without touching the owner's
// state too early. Browsing works on the private copy m_browsed; the owner's state receives the
// result when the surrounding QDialog is accepted, or at once if the row's window is not a dialog.
// The state and database are captured by reference and must outlive the row.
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
    QObject::connect(m_button, &QPushButton::clicked, parent,
                     [this, &state, &db, parent, afterBrowse] { Browse(state, db, parent, afterBrowse); });
}

void BrowseRow::Browse(BrowseState& state, const PointDatabase& db, QWidget* parent,
                       const std::function<void()>& afterBrowse)
{
    // The window is looked up at the click and not in the constructor, when the parent may not yet
    // sit in its final window.
    auto* dialog = qobject_cast<QDialog*>(parent->window());
    if (!m_started) {
        // The first browse of this opening starts from the owner's point; the point browsed is
        // taken into the owner's state when the dialog is accepted.
        m_started = true;
        m_browsed = state;
        if (dialog)
            QObject::connect(dialog, &QDialog::accepted, parent, [this, &state] {
                // Accepting after nothing but cancelled browses leaves the owner's state alone.
                // The m_started test makes this connection once, however often the user browses.
                if (m_haveBrowsed)
                    TakeBrowsedPoint(state, m_browsed);
            });
    }
    // The filters are refreshed on every browse, since the owner may have changed them after the
    // copy was made.
    m_browsed.kindFilter = state.kindFilter;
    m_browsed.outputsOnly = state.outputsOnly;
    if (!RunPointBrowser(m_browsed, db, parent))
        return;
    m_haveBrowsed = true;
    if (!dialog)
        state = m_browsed;
    // The edit shows the new tag before the dialog is accepted, so until then it can differ from
    // the owner's state.
    m_edit->setText(QString::fromStdString(m_browsed.tag));
    if (afterBrowse)
        afterBrowse();
}

void BrowseRow::setIds(int labelId, int editId, int buttonId)
{
    if (labelId != 0)
        m_label->setObjectName(QString("c%1").arg(labelId));
    // These names replace "pointName" and "browse", so a lookup by the old names no longer finds
    // the controls.
    m_edit->setObjectName(QString("c%1").arg(editId));
    m_button->setObjectName(QString("c%1").arg(buttonId));
}

} // namespace dcs::graphics::ui
