// The about box.
#include "diagram/ui/about_dlg.h"

#include "diagram/ui/command_icons.h"
#include "diagram/ui/core/dovo_texts.h"
#include "diagram/ui/dialog_buttons.h"
#include "platform/registry/registry.h"
#include "platform/ui/programs.h"
#include "platform/ui/single_instance.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

// Builds the about box and wires its two link buttons to addresses read from the profile. The
// addresses are read once, in the constructor, so a changed profile value shows only in a newly
// made dialog. An empty address disables its button; otherwise a click hands the address to the
// system, with "mailto:" put in front of the mail address.
std::string aboutValue(const char* entry)
{
    return registry::profileString(ui::kRegistryKey, kAppName, "About", entry, "");
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CAboutDlg");
    setWindowTitle(QString::fromUtf8("关于 dovo"));
    auto* icon = new QLabel(this);
    icon->setObjectName("iconLabel");
    icon->setPixmap(DovoIcon().pixmap(32, 32));
    auto* version = new QLabel(QString::fromUtf8("dovo 1.0 版"), this);
    version->setObjectName("versionLabel");
    m_contact = new CHyperLinkButton(QString::fromUtf8("请联系我们..."), this);
    m_contact->setObjectName("contactButton");
    m_support = new CHyperLinkButton(QString::fromUtf8("技术支持..."), this);
    m_support->setObjectName("supportButton");

    const std::string mail = aboutValue("ContactMail");
    const std::string page = aboutValue("SupportPage");
    m_contact->setEnabled(!mail.empty());
    m_support->setEnabled(!page.empty());
    // The lambdas capture the strings by value, because the locals are gone by the time a button
    // is clicked.
    connect(m_contact, &QPushButton::clicked, this, [mail] { ui::openUrl("mailto:" + mail); });
    connect(m_support, &QPushButton::clicked, this, [page] { ui::openUrl(page); });

    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons, false, false);
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(version, 0, 1);
    auto* links = new QHBoxLayout;
    links->addWidget(m_contact);
    links->addWidget(m_support);
    links->addStretch();
    grid->addLayout(links, 1, 1);
    // The button column spans both rows, beside the version text and the links.
    grid->addLayout(buttons, 0, 2, 2, 1);
    // Extra width goes to the middle column, which keeps the buttons at the right edge.
    grid->setColumnStretch(1, 1);
}

} // namespace dcs::diagram
