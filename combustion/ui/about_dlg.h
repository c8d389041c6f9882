// CAboutDlg, Kalq's about box (dialog 100, "关于 Kalq"): the program icon, "Kalq 5.1 版", the
// physical memory (text 1002) and the free space of the current folder's file system (text 1003).
#pragma once

#include <QDialog>
#include <QLabel>

namespace dcs::combustion {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* MemoryText() const { return m_memory; }
    QLabel* DiskText() const { return m_disk; }

private:
    QLabel* m_memory;
    QLabel* m_disk;
};

} // namespace dcs::combustion
