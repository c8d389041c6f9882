// Dialog 134 CCommInfoDlg "通信信息显示": the communication message list (list 1018) of the main
// frame, modeless. It shows the lines of the frame's CommInfoList; closing it only hides it.
#pragma once

#include "simulator/messages/comm_info_list.h"

#include <QDialog>

#include <cstdint>

class QListWidget;

namespace dcs::simulator {

class CCommInfoDlg : public QDialog {
public:
    static constexpr int kDialog = 134;
    static constexpr int kList = 1018;

    CCommInfoDlg(CommInfoList& lines, QWidget* parent);

    // Appends the lines that came since the last look, drops those the list let go, selects the
    // last, and shows or hides the dialog as the list says.
    void Refresh();
    QListWidget* list() const { return m_list; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    CommInfoList& m_lines;
    QListWidget* m_list = nullptr;
    std::uint64_t m_shown = 0; // the list's appended count when it was last looked at
};

} // namespace dcs::simulator
