// CBlockStatDlg, the modeless module statistics window "模块统计" (335): the blocks of the open
// diagram counted by category and kind, built when the window opens. A double click on a block's
// entry asks the view to go to that block (and the debugging to follow the page). Neither Enter nor
// Esc closes it.
#pragma once

#include "diagram/model/dovo_doc.h"

#include <QDialog>
#include <QTreeWidget>

namespace dcs::diagram {

class CBlockStatDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBlockStatDlg(const CDovoDoc& doc, QWidget* parent = nullptr);

    // Shows the window with the tree of the diagram as it is now.
    void ShowCounts();

    QTreeWidget* Tree() const { return m_tree; }

signals:
    void statisticsTarget(int page, int block);
    void closed();

public slots:
    void accept() override {}
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const CDovoDoc& m_doc;
    QTreeWidget* m_tree;
};

} // namespace dcs::diagram
