// The recall group dialog (140 "增加追忆记录组", "追忆记录组属性" when editing): group number
// (1018), description (1012, at most 20 characters) and the trigger list (1013) with "增加"
// (1015, only while fewer than eight), "修改" (1016) and "删除" (1017). Each row keeps the
// trigger's name and value as its data; the text shows the name with the value at byte 30.
#pragma once

#include "history/editor/record_dialog_rules.h"
#include "history/editor/ui/parvek_dialog.h"

#include <QListWidget>

namespace dcs::history {

class CRecallGroupDlg : public ParvekDialog {
public:
    static constexpr int kNameRole = Qt::UserRole;
    static constexpr int kValueRole = Qt::UserRole + 1;

    CRecallGroupDlg(CParvekDoc& doc, QWidget* parent = nullptr);
    // The initial step: fields and rows from the members; in properties mode the editing title
    // and the number before editing.
    void OnInitDialog();
    void OnAddTrigger();
    void OnModifyTrigger();
    void OnDeleteTrigger();
    void accept() override;

    // The group's values into a group record (number, description, triggers).
    void StoreInto(CMemStyle& group) const;

    bool m_bProperties = false;
    std::int32_t m_nGroup = 1;
    std::string m_strDesc;
    std::int32_t m_nGroupBefore = -1;
    TriggerList m_triggers;

    QListWidget* TriggerRows() const { return m_rows; }

private:
    void FillRows(int select);
    void EnableAdd();

    QLineEdit* m_group = nullptr;
    QLineEdit* m_desc = nullptr;
    QListWidget* m_rows = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace dcs::history
