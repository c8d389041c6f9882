// The jump dialogs: choosing the connector to jump from when several are selected
// (CJumpSourceDlg, 253 "请选择需要跳转的模块", sorted list) and the input connector to jump to when
// several name an output (CJumpToBlockDlg, 252 "请选择跳转到哪个模块", list in document order).
// Each line reads "Page  %d            Block  %d"; a double click chooses; OK without a chosen line
// acts as Cancel.
#pragma once

#include "diagram/model/diagram_editor.h"

#include <QDialog>
#include <QListWidget>

#include <optional>
#include <vector>

namespace dcs::diagram {

class CJumpListDlg : public QDialog {
    Q_OBJECT
public:
    CJumpListDlg(const char* objectName, const char* title, const char* listName, bool sorted,
                 const std::vector<PageBlock>& entries, QWidget* parent);

    // The line chosen last; nothing before a line was chosen.
    std::optional<PageBlock> m_chosen;
    QListWidget* List() const { return m_list; }

    void accept() override;

private:
    QListWidget* m_list;
};

class CJumpSourceDlg : public CJumpListDlg {
    Q_OBJECT
public:
    CJumpSourceDlg(const std::vector<PageBlock>& entries, QWidget* parent = nullptr);
};

class CJumpToBlockDlg : public CJumpListDlg {
    Q_OBJECT
public:
    CJumpToBlockDlg(const std::vector<PageBlock>& entries, QWidget* parent = nullptr);
};

// "Page  %d            Block  %d".
QString JumpLine(const PageBlock& entry);

} // namespace dcs::diagram
