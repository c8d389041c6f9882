// The configuration tool's dialog.
#include "controller_tools/zentoc/ui/zentoc_dialog.h"

#include "controller_tools/common/about_box.h"
#include "controller_tools/common/dialog_units.h"
#include "controller_tools/zentoc/core/sysinit_template.h"
#include "platform/ui/ip_address_edit.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace dcs::zentoc {

using controller_tools::dluRect;

// Builds the dialog and its icon in code and turns what the user enters into one configuration
// run. The constructor lays out the controls in dialog units and connects the buttons. OK passes
// the choice and the address to a Configuration, and the dialog closes only if its run succeeds. A
// right press makes the sysinit file in the folder that the options name. Both commands report to
// the caller's log, which is held by reference and must outlive the dialog.
QIcon zentocIcon()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 40), 1.5));
    g.setBrush(QColor(90, 110, 140));
    g.drawRoundedRect(QRectF(4, 3, 18, 24), 2, 2);
    g.setBrush(QColor(200, 210, 225));
    g.drawRect(QRectF(7, 7, 12, 4));
    g.drawRect(QRectF(7, 14, 12, 4));
    g.setPen(QPen(QColor(0, 110, 200), 2));
    g.drawLine(QPointF(22, 15), QPointF(29, 15));
    g.drawLine(QPointF(29, 8), QPointF(29, 22));
    return QIcon(p);
}

ZentocDialog::ZentocDialog(ZentocOptions options, Log& log, QWidget* parent)
    : QDialog(parent), m_options(std::move(options)), m_log(log)
{
    setWindowTitle(QString::fromUtf8("DPU配置程序："));
    setWindowIcon(zentocIcon());
    setFont(QFont(QString::fromUtf8("宋体"), 9));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* prompt = new QLabel(QString::fromUtf8("请输入需要配置的DPU的IP地址："), this);
    prompt->setGeometry(dluRect(23, 15, 125, 10));
    m_address = new IpAddressEdit(this);
    m_address->setObjectName("control1000");
    m_address->setGeometry(dluRect(25, 32, 100, 15));
    auto* group = new QGroupBox(QString::fromUtf8("配置选择："), this);
    group->setGeometry(dluRect(24, 55, 100, 60));
    // The radio buttons are children of the dialog, not of the group box, so their positions are
    // dialog coordinates. They are created after the box so that they lie above it and get the
    // clicks.
    m_newStation = new QRadioButton(QString::fromUtf8("初始化新站"), this);
    m_newStation->setObjectName("control1001");
    m_newStation->setGeometry(dluRect(48, 73, 60, 10));
    m_standbyStation = new QRadioButton(QString::fromUtf8("配置备用站"), this);
    m_standbyStation->setObjectName("control1002");
    m_standbyStation->setGeometry(dluRect(48, 94, 60, 10));
    auto* choice = new QButtonGroup(this);
    choice->addButton(m_newStation, 0);
    choice->addButton(m_standbyStation, 1);
    m_newStation->setChecked(true);
    m_ok = new QPushButton(QString::fromUtf8("确定"), this);
    m_ok->setGeometry(dluRect(18, 133, 40, 14));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &ZentocDialog::accept);
    m_cancel = new QPushButton(QString::fromUtf8("取消"), this);
    m_cancel->setGeometry(dluRect(94, 133, 40, 14));
    // Without this Cancel would become the default button on getting the focus; OK keeps that
    // role.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &ZentocDialog::reject);
    setFixedSize(controller_tools::dlu(152), controller_tools::dlu(161));
    m_address->setFocus();
    m_aboutMenu = controller_tools::makeAboutMenu("Zentoc", zentocIcon(), this);
}

// Defined here because the header only declares QMenu, and destroying the unique_ptr needs the
// complete type.
ZentocDialog::~ZentocDialog() = default;

std::string ZentocDialog::addressText() const
{
    const auto o = m_address->octets();
    return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." + std::to_string(o[3]);
}

// Both the OK button and the default key end here. When run returns false the base accept is not
// called, so the dialog stays open with its entries for another try.
void ZentocDialog::accept()
{
    const ConfigKind kind = m_standbyStation->isChecked() ? ConfigKind::StandbyStation : ConfigKind::NewStation;
    Configuration configuration(m_options, m_log);
    if (configuration.run(addressText(), kind))
        QDialog::accept();
}

// Acts on the press, not the release, and with fixed numbers whatever address is entered.
void ZentocDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        makeSysinitFromTemplate(m_options.folder, 5, 1, m_log);
    QDialog::mousePressEvent(event);
}

// popup returns at once, so the menu has to be a member that outlives this handler.
void ZentocDialog::contextMenuEvent(QContextMenuEvent* event)
{
    // The right mouse button has its own command; the keyboard's context-menu key opens the menu.
    if (event->reason() == QContextMenuEvent::Keyboard)
        m_aboutMenu->popup(mapToGlobal(QPoint(0, 0)));
}

} // namespace dcs::zentoc
