// Dialog 139.
#include "simulator/ui/match_stations_dialog.h"
#include "simulator/ui/dialog_buttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dcs::simulator {

MatchStationsDialog::MatchStationsDialog(CMatchStationsDlg& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setObjectName("CMatchStationsDlg");
    setWindowTitle(QString::fromUtf8(CMatchStationsDlg::kCaption));
    m_all = new QRadioButton(QString::fromUtf8(CMatchStationsDlg::kAllText), this);
    m_all->setObjectName(QString("radio%1").arg(CMatchStationsDlg::kAll));
    m_given = new QRadioButton(QString::fromUtf8(CMatchStationsDlg::kGivenText), this);
    m_given->setObjectName(QString("radio%1").arg(CMatchStationsDlg::kGiven));
    // The field accepts no more characters than the logic class allows for the list.
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QString("edit%1").arg(CMatchStationsDlg::kEdit));
    m_edit->setMaxLength(static_cast<int>(CMatchStationsDlg::kMaxText));
    auto* explanation = new QLabel(QString::fromUtf8(CMatchStationsDlg::kExplanation), this);
    explanation->setObjectName("explanation");
    explanation->setWordWrap(true);

    auto* grid = new QGridLayout;
    grid->addWidget(m_all, 0, 0);
    grid->addWidget(m_given, 1, 0);
    grid->addWidget(m_edit, 1, 1);
    grid->addWidget(explanation, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelButtons(this));
    setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromUtf8(CMatchStationsDlg::kExplanation)) + 120);

    // The start state is set by hand for both the radio and the field: setChecked does not emit
    // clicked, so the handlers below do not run for it.
    m_all->setChecked(true);
    m_edit->setEnabled(false);
    // Both radios have the dialog as parent and so exclude each other. clicked comes from the
    // user's choice, and each handler passes its own number, 0 for all stations and 1 for given
    // ones.
    connect(m_all, &QRadioButton::clicked, this, [this] { m_edit->setEnabled(CMatchStationsDlg::editEnabled(0)); });
    connect(m_given, &QRadioButton::clicked, this, [this] { m_edit->setEnabled(CMatchStationsDlg::editEnabled(1)); });
}

void MatchStationsDialog::accept()
{
    // The same numbers as in the click handlers.
    const std::int32_t choice = m_given->isChecked() ? 1 : 0;
    const std::string cleaned = m_data.OnOK(choice, m_edit->text().toStdString());
    // The field is rewritten only when its list was chosen; with all stations chosen the typed
    // text stays as it was.
    if (choice == 1)
        m_edit->setText(QString::fromStdString(cleaned));
    // The dialog closes whatever the text held, so a caller takes the outcome from the data
    // object.
    QDialog::accept();
}

} // namespace dcs::simulator
