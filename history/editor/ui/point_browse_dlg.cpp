// The station database browse dialog.
#include "history/editor/ui/point_browse_dlg.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace dcs::history {

// Lets the user pick a point by station and kind, and keeps the widgets in step with a
// PointBrowseModel that holds the actual choice. A change of station or kind goes to the model,
// and ShowModel then redraws everything from it; a change of point renews only the description.
// The stations are listed once here, before the first ShowModel selects among them. Callers read
// the result through the accessors, which ask the model and not the widgets.
CPointBrowseDlg::CPointBrowseDlg(CParvekDoc& doc, BrowseMode mode, std::int32_t presetStation,
                                 const std::string& presetName, QWidget* parent)
    : ParvekDialog(doc, parent, "196"), m_model(doc.StationDatabase(), doc.BrowseMemory(), mode, presetStation, presetName)
{
    setWindowTitle(qs(m_model.Title()));

    auto* stationBox = new QGroupBox(QString::fromUtf8("站号："), this);
    m_stations = new QListWidget(stationBox);
    m_stations->setObjectName("1192");
    m_stations->setFixedWidth(110);
    (new QVBoxLayout(stationBox))->addWidget(m_stations);

    auto* kindBox = new QGroupBox(QString::fromUtf8("变量类型"), this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    for (int k = 0; k < kHistoryPointKindCount; ++k) {
        auto* radio = new QRadioButton(qs(m_model.KindLabel(k)), kindBox);
        radio->setObjectName(kKindIds[static_cast<std::size_t>(k)]);
        kindLayout->addWidget(radio);
        m_kinds[static_cast<std::size_t>(k)] = radio;
        connect(radio, &QRadioButton::toggled, this, [this, k](bool on) {
            // A change of kind toggles two buttons, one off and one on; only the one going on
            // reaches the model, so each change is handled once.
            if (on && !m_filling) {
                m_model.OnKindChange(k);
                ShowModel();
            }
        });
    }
    m_time = new QRadioButton(QString::fromUtf8("时间量"), kindBox);
    m_time->setObjectName("1309");
    m_time->setEnabled(false);
    kindLayout->addWidget(m_time);
    kindLayout->addStretch(1);

    auto* pointBox = new QGroupBox(QString::fromUtf8("可选变量："), this);
    m_points = new QListWidget(pointBox);
    m_points->setObjectName("1203");
    m_points->setMinimumWidth(230);
    (new QVBoxLayout(pointBox))->addWidget(m_points);

    auto* descLabel = new QLabel(QString::fromUtf8("所选变量描述："), this);
    m_desc = new QLineEdit(this);
    m_desc->setObjectName("1204");
    m_desc->setReadOnly(true);

    auto* lists = new QHBoxLayout;
    lists->addWidget(stationBox);
    lists->addWidget(kindBox);
    lists->addWidget(pointBox, 1);
    auto* desc = new QHBoxLayout;
    desc->addWidget(descLabel);
    desc->addWidget(m_desc, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(desc);
    layout->addLayout(makeButtonRow({}));

    connect(m_stations, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means no current station, and there is nothing to look up for it.
        if (m_filling || row < 0)
            return;
        m_model.OnStationChange(row);
        ShowModel();
    });
    connect(m_points, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling)
            return;
        m_model.OnPointChange(row);
        // Only the description is renewed. ShowModel would clear and refill the very list whose
        // signal is being handled.
        m_desc->setText(qs(m_model.Description()));
    });
    connect(m_points, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    for (const auto& s : m_model.Stations())
        m_stations->addItem(qs(s.text));
    ShowModel();
}

// Copies the model's state into the widgets, never the other way round.
void CPointBrowseDlg::ShowModel()
{
    // Setting rows and buttons below fires the same signals as the user's clicks. The flag makes
    // the handlers ignore them, so the refill does not change the model or call itself again.
    m_filling = true;
    m_stations->setCurrentRow(m_model.StationIndex());
    for (int k = 0; k < kHistoryPointKindCount; ++k) {
        QRadioButton* radio = m_kinds[static_cast<std::size_t>(k)];
        radio->setEnabled(m_model.KindEnabled(k));
        radio->setChecked(m_model.Kind() == k);
    }
    m_points->clear();
    for (const auto& p : m_model.Points())
        m_points->addItem(qs(p.name));
    // Has to follow the refill, as a row can be made current only once it exists.
    m_points->setCurrentRow(m_model.PointIndex());
    m_desc->setText(qs(m_model.Description()));
    m_filling = false;
}

// Reached from the OK button and from a double click on a point. The model finishes its part
// before the dialog closes and callers read the result.
void CPointBrowseDlg::accept()
{
    m_model.OnOK();
    QDialog::accept();
}

} // namespace dcs::history
