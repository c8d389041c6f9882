// Dialog 196 "数据库浏览：".
#include "graphics/ui/database_browse_dlg.h"

#include "graphics/ui/dialog_buttons.h"
#include "platform/log/box/message_box_log.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace dcs::graphics::ui {

// Lets the user pick a database point by station and kind, working on a copy of the caller's state
// until OK. Station and kind choices change m_work, listPoints fills the list and m_shown row for
// row, and pointChosen copies the selected record into m_work. accept then passes m_work to the
// caller's state through TakeBrowsedPoint. RunPointBrowser wraps one run of the dialog, and
// WithPointBrowser hangs it on the dialog services, whose callbacks need the database to outlive
// them.
CDatabaseBrowseDlg::CDatabaseBrowseDlg(BrowseState& state, const PointDatabase& db, const std::vector<int>& stations,
                                       QWidget* parent)
    : QDialog(parent), m_state(state), m_work(state), m_db(db)
{
    setWindowTitle("数据库浏览：");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("变量站号：", this), 0, 0);
    m_stations = new QListWidget(this);
    m_stations->setObjectName("stations");
    m_stations->setMaximumWidth(110);
    grid->addWidget(m_stations, 1, 0);
    auto* kindBox = new QGroupBox("变量类型", this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    QStringList kindTexts;
    for (const char* t : kPointKindTexts)
        kindTexts << t;
    m_kinds = new ChoiceRow("kind", kindTexts, Qt::Vertical, kindBox);
    kindLayout->addWidget(m_kinds);
    grid->addWidget(kindBox, 0, 1, 2, 1);
    grid->addWidget(new QLabel("可选变量：", this), 0, 2);
    m_points = new QListWidget(this);
    m_points->setObjectName("points");
    m_points->setMinimumWidth(260);
    grid->addWidget(m_points, 1, 2);
    layout->addLayout(grid);
    auto* descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(new QLabel("所选变量描述：", this));
    m_description = new QLineEdit(QString::fromStdString(m_work.description), this);
    m_description->setObjectName("description");
    m_description->setReadOnly(true);
    descriptionRow->addWidget(m_description);
    layout->addLayout(descriptionRow);
    layout->addWidget(MakeOkCancel(this));

    const auto enabled = EnabledKinds(m_work.kindFilter, m_work.outputsOnly, m_work.kind);
    // k is both the button's index and the kind number, so the texts, the enabled flags and the
    // kind constants must keep one order.
    for (int k = 0; k < point_kind::kCount; ++k)
        m_kinds->button(k)->setEnabled(enabled[static_cast<std::size_t>(k)]);
    // A kind outside 0 to kCount - 1 is passed as -1, so no button index out of range is asked
    // for.
    m_kinds->setValue(m_work.kind >= 0 && m_work.kind < point_kind::kCount ? m_work.kind : -1);

    for (int station : stations)
        m_stations->addItem(QString::fromStdString(StationText(station)));
    // The preset is turned into text by the same function as the entries, and the first entry that
    // starts with it is selected.
    const QString presetStation = QString::fromStdString(StationText(m_work.station));
    for (int row = 0; row < m_stations->count(); ++row)
        if (m_stations->item(row)->text().startsWith(presetStation)) {
            m_stations->setCurrentRow(row);
            break;
        }
    // A preset station that is not listed (a row that holds no point yet) opens on the first
    // station, listed at once: left without a current entry, the list would take its first entry
    // when it gets the keyboard and empty the point list.
    if (m_stations->currentRow() < 0 && m_stations->count() > 0) {
        m_stations->setCurrentRow(0);
        // The station is taken over by hand, since currentRowChanged is not connected yet and
        // stationChosen will not run for this row.
        if (const auto station = StationOfText(m_stations->item(0)->text().toStdString()))
            m_work.station = *station;
    }
    listPoints(true);

    // The signals are connected after the lists are filled. Otherwise the selections made above
    // would run stationChosen, which empties the point list.
    connect(m_stations, &QListWidget::currentRowChanged, this, [this](int row) { stationChosen(row); });
    connect(m_points, &QListWidget::currentRowChanged, this, [this](int row) { pointChosen(row); });
    // A kind click is what fills the list again after a station change. No point is selected then,
    // so OK refuses until one is chosen.
    m_kinds->onChosen = [this](int kind) {
        m_work.kind = kind;
        listPoints(false);
    };
}

// Lists the points of m_work's kind and station. With selectTag it also selects the first one
// whose tag equals m_work.tag; if none matches, nothing is selected and the description stays.
// Signals are blocked, so pointChosen does not run and the description is set here instead.
void CDatabaseBrowseDlg::listPoints(bool selectTag)
{
    const QSignalBlocker block(m_points);
    m_points->clear();
    // Row n of the list is m_shown[n]; pointChosen and accept rely on this, so the two must be
    // refilled or cleared together.
    m_shown = PointsOfKind(m_db, m_work.kind, m_work.station);
    for (const BrowsePoint& p : m_shown)
        m_points->addItem(QString::fromStdString(PointEntryText(p)));
    if (!selectTag)
        return;
    for (std::size_t k = 0; k < m_shown.size(); ++k)
        if (m_shown[k].tag == m_work.tag) {
            m_points->setCurrentRow(static_cast<int>(k));
            m_description->setText(QString::fromStdString(m_shown[k].description));
            break;
        }
}

// Takes the station of the row and empties the point list, which stays empty until a kind is
// clicked. The kind and the last chosen tag in m_work are kept.
void CDatabaseBrowseDlg::stationChosen(int row)
{
    // Qt reports row -1 when the list has no current entry.
    if (row < 0)
        return;
    // Text that yields no station number leaves the old station in place, but the points are
    // cleared all the same.
    if (const auto station = StationOfText(m_stations->item(row)->text().toStdString()))
        m_work.station = *station;
    // Without the blocker, clearing the list could report row changes to pointChosen while m_shown
    // still holds the old station's records.
    const QSignalBlocker block(m_points);
    m_points->clear();
    m_shown.clear();
}

void CDatabaseBrowseDlg::pointChosen(int row)
{
    // The upper bound guards against a row that has no record in m_shown.
    if (row < 0 || row >= static_cast<int>(m_shown.size()))
        return;
    // The entry's own record: its station and tag, never another station's point of that tag.
    const BrowsePoint& p = m_shown[static_cast<std::size_t>(row)];
    m_work.tag = p.tag;
    m_work.number = p.number;
    m_work.station = p.station;
    m_work.description = p.description;
    m_description->setText(QString::fromStdString(p.description));
}

void CDatabaseBrowseDlg::accept()
{
    // OK binds the point chosen in the list; with none chosen it binds nothing and says so.
    if (m_points->currentRow() < 0 || m_points->currentRow() >= static_cast<int>(m_shown.size())) {
        MessageBoxLog(this).Show({kNoPointChosen, "", MessageKind::Warning});
        return;
    }
    // The caller's state is written only here, which is why Cancel leaves it as preset.
    TakeBrowsedPoint(m_state, m_work);
    QDialog::accept();
}

// Runs the dialog to its end and builds the answer from the state that accept has updated. On
// Cancel the state is unchanged and the answer is empty.
std::optional<PointChoice> RunPointBrowser(BrowseState& state, const PointDatabase& db, QWidget* parent)
{
    const std::vector<int> stations = StationNumbersOf(db);
    CDatabaseBrowseDlg dialog(state, db, stations, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PointChoice{state.tag, state.station, state.kind, state.number};
}

DialogServices WithPointBrowser(DialogServices services, const PointDatabase& db)
{
    // The state is held by a shared pointer, so it outlives this function and copies of the
    // services share it. The next run of browsePoint opens on the point last taken with OK.
    auto state = std::make_shared<BrowseState>();
    state->kindFilter = kind_filter::All;
    services.browsePoint = [state, &db](QWidget* parent) { return RunPointBrowser(*state, db, parent); };
    // Here each call builds its own state from the preset, so nothing is remembered between runs
    // and the shared state above is not touched.
    services.browsePointAs = [&db](const PointChoice& preset, int kindFilter, QWidget* parent) {
        BrowseState browse = BrowseOf(preset.station, preset.number, preset.kind, preset.name);
        browse.kindFilter = kindFilter;
        return RunPointBrowser(browse, db, parent);
    };
    return services;
}

} // namespace dcs::graphics::ui
