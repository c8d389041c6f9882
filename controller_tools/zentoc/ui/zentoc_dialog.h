// The configuration tool's dialog "DPU配置程序：": the address of the controller to configure
// (control 1000), the choice "初始化新站" (1001) or "配置备用站" (1002), "确定" and "取消". The
// right mouse button makes "\DPU\sysinit.1" from its template with dpu5; the context-menu key offers
// the about box.
#pragma once

#include "controller_tools/zentoc/core/configuration.h"
#include "platform/log/log.h"

#include <QDialog>

#include <memory>

class QMenu;
class QPushButton;
class QRadioButton;

namespace dcs::ui {
class IpAddressEdit;
}

namespace dcs::zentoc {

using ui::IpAddressEdit;

class ZentocDialog : public QDialog {
public:
    ZentocDialog(ZentocOptions options, Log& log, QWidget* parent = nullptr);
    ~ZentocDialog() override;

    IpAddressEdit* address() const { return m_address; }
    QRadioButton* newStation() const { return m_newStation; }
    QRadioButton* standbyStation() const { return m_standbyStation; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // "%d.%d.%d.%d" of the four fields.
    std::string addressText() const;

    void accept() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ZentocOptions m_options;
    Log& m_log;
    IpAddressEdit* m_address = nullptr;
    QRadioButton* m_newStation = nullptr;
    QRadioButton* m_standbyStation = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    std::unique_ptr<QMenu> m_aboutMenu;
};

// The program icon: a controller with its network link.
QIcon zentocIcon();

} // namespace dcs::zentoc
