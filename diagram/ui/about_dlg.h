// The about box, "关于 dovo": the program's icon, "dovo 1.0 版", "确定" and two link buttons
// that open the maker's contact mail address and support page. The addresses are the profile
// values "ContactMail" and "SupportPage" of section "About"; a link without an address is disabled.
#pragma once

#include "diagram/ui/hyperlink_button.h"

#include <QDialog>

namespace dcs::diagram {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    CHyperLinkButton* contactButton() const { return m_contact; }
    CHyperLinkButton* supportButton() const { return m_support; }

private:
    CHyperLinkButton* m_contact;
    CHyperLinkButton* m_support;
};

} // namespace dcs::diagram
