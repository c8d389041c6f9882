// The point row of the display objects' dialogs: a label, the read-only edit 1207 with the bound
// point's tag (object name "pointName") and the "?" button 1208 ("browse") that opens the point
// browse dialog on the dialog's browse state. A point browsed here is the dialog's only once the
// dialog ends with OK: a cancelled dialog leaves its owner's browse state as it opened.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "pointdb/point_database.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>

namespace dcs::graphics::ui {

class BrowseRow : public QHBoxLayout {
public:
    // After a browse that ends with OK the edit shows the browsed tag and `afterBrowse` runs; the
    // point goes into `state` when the dialog around the row is accepted.
    BrowseRow(const QString& label, const std::string& tag, BrowseState& state, const PointDatabase& db,
              QWidget* parent, std::function<void()> afterBrowse = {});
    QLineEdit* edit() const { return m_edit; }
    QLabel* label() const { return m_label; }
    QPushButton* button() const { return m_button; }
    // Names the label (unless its id is 0), the edit and the button "c" + their control ids.
    void setIds(int labelId, int editId, int buttonId);

private:
    void Browse(BrowseState& state, const PointDatabase& db, QWidget* parent, const std::function<void()>& afterBrowse);

    BrowseState m_browsed; // the point browsed in this opening
    bool m_started = false;     // browsed at least once in this opening
    bool m_haveBrowsed = false; // a browse ended with OK
    QLabel* m_label;
    QLineEdit* m_edit;
    QPushButton* m_button;
};

} // namespace dcs::graphics::ui
