// The manager's dialog: layout, button commands and closing.
#include "controller_tools/zalto/ui/zalto_dialog.h"

#include "controller_tools/common/about_box.h"
#include "controller_tools/common/dialog_units.h"
#include "controller_tools/zalto/core/station_buttons.h"
#include "controller_tools/zalto/core/station_list.h"
#include "controller_tools/zalto/core/station_memories.h"
#include "controller_tools/zalto/core/station_messages.h"
#include "controller_tools/zalto/ui/zalto_icons.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace dcs::zalto {

using controller_tools::dlu;
using controller_tools::dluRect;

namespace {

// Builds a fixed grid of station buttons and passes their clicks to the station manager, which
// reports back through setStationButtons() to enable or disable them. The constructor only lays
// out the widgets; initialize() then reads the station list, creates the memories and sets the
// first button states. Closing goes through closeEvent(), which lets the station manager decide
// unless m_closingAtOnce is set; Escape and a stop request set it first. The positions here are in
// dialog units, which dluRect() converts.
constexpr int kColumnLeft[7] = {15, 79, 143, 208, 272, 336, 400};
constexpr int kRowTop[7] = {10, 59, 107, 158, 210, 261, 312};

} // namespace

// m_stations is given this panel before m_buttons, declared after it, is constructed, so the
// manager's constructor may keep the reference but must not call setStationButtons().
ZaltoDialog::ZaltoDialog(Log& log, ManagerOptions options, QWidget* parent)
    : QDialog(parent), m_log(log), m_stations(log, *this, std::move(options))
{
    build();
}

// Defined here because the header only declares QMenu, and the unique_ptr needs the complete type
// to delete it.
ZaltoDialog::~ZaltoDialog() = default;

void ZaltoDialog::build()
{
    setWindowTitle("Zalto");
    setWindowIcon(programIcon());
    setFont(QFont(QString::fromUtf8("宋体"), 9));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Enters a button in the map that button() searches. Ids must be unique: a second button with
    // the same id would replace the first.
    const auto keep = [this](QAbstractButton* b, int id) {
        b->setObjectName(QString("button%1").arg(id));
        b->setProperty("controlId", id);
        m_buttons[id] = b;
    };
    for (int k = kFirstStation; k <= kLastStation; ++k) {
        // Stations fill the grid row by row. Station 9 has index 8, so column 8 % 7 = 1 and row 8
        // / 7 = 1, at (79, 59). Station 49 takes the last cell, (400, 312); a station 50 would
        // read past the end of kRowTop.
        const int x = kColumnLeft[(k - 1) % 7];
        const int y = kRowTop[(k - 1) / 7];
        // The buttons are children of the dialog and not of this box, so their positions count
        // from the dialog's corner. The box is created first and therefore lies beneath them.
        auto* box = new QGroupBox(this);
        box->setGeometry(dluRect(x, y, 59, 40));
        const StationButtonIds ids = stationButtonIds(k);
        auto* start = new QToolButton(this);
        start->setGeometry(dluRect(x + 6, y + 11, 22, 22));
        start->setIcon(startIcon());
        start->setIconSize(QSize(dlu(14), dlu(14)));
        start->setToolTip(QString::fromUtf8("启动过程站%1").arg(k));
        keep(start, ids.start);
        // k is captured by value, so each button keeps its own station after the loop has moved
        // on.
        connect(start, &QToolButton::clicked, this, [this, k] { m_stations.startStation(k); });
        auto* stop = new QToolButton(this);
        stop->setGeometry(dluRect(x + 31, y + 11, 22, 22));
        stop->setIcon(stopIcon());
        stop->setIconSize(QSize(dlu(14), dlu(14)));
        stop->setToolTip(QString::fromUtf8("关闭过程站%1").arg(k));
        keep(stop, ids.stop);
        connect(stop, &QToolButton::clicked, this, [this, k] { m_stations.stopStation(k); });
        auto* label = new QLabel(QString::fromUtf8(" 过程站%1").arg(k), this);
        label->setGeometry(dluRect(x, y + 41, 59, 9));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    auto* startAll = new QPushButton(QString::fromUtf8("全  启"), this);
    startAll->setGeometry(dluRect(142, 372, 51, 19));
    startAll->setDefault(true);
    keep(startAll, kStartAllId);
    connect(startAll, &QPushButton::clicked, this, [this] { m_stations.startAll(); });
    auto* closeAll = new QPushButton(QString::fromUtf8("全  关"), this);
    closeAll->setGeometry(dluRect(214, 372, 51, 19));
    // Push buttons in a dialog are auto-default, and a focused one would take Enter away from the
    // start-all button.
    closeAll->setAutoDefault(false);
    keep(closeAll, kCloseAllId);
    connect(closeAll, &QPushButton::clicked, this, [this] { m_stations.closeAll(StationManager::Origin::Dialog); });
    auto* exit = new QPushButton(QString::fromUtf8("退  出"), this);
    exit->setGeometry(dluRect(285, 372, 51, 19));
    exit->setAutoDefault(false);
    keep(exit, kExitId);
    // The close request is posted, so the question comes after the click has finished.
    connect(exit, &QPushButton::clicked, this, [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });

    m_aboutMenu = controller_tools::makeAboutMenu("Zalto", programIcon(), this);
    // The window of 700 x 630 pixels at (200, 80), less the window manager's frame.
    setFixedSize(694, 601);
    move(200, 80);
}

bool ZaltoDialog::initialize(const std::filesystem::path& folder)
{
    const StationList list = readProcessStations(stationListFile(folder));
    if (list.status != StationList::Status::Read) {
        // Only a failed opening shows the plain text; another failure adds the reader's error on a
        // second line.
        m_log.Show({list.status == StationList::Status::CannotOpen ? std::string(kCannotOpenDatabase)
                                                                   : std::string(kCannotOpenDatabase) + "\n" + list.error,
                    {}, MessageKind::Warning});
        return false;
    }
    m_memories = createStationMemories(list.stations, m_log);
    // Must come before the loop, which asks present(k). Every stop button is disabled there, so
    // initialize() belongs before the first start: a station already running would lose its stop
    // button.
    m_stations.setPresent(list.stations);
    for (int k = kFirstStation; k <= kLastStation; ++k)
        setStationButtons(k, m_stations.present(k), false);
    return true;
}

QAbstractButton* ZaltoDialog::button(int id) const
{
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

// Called by the station manager. An id without a button is skipped.
void ZaltoDialog::setStationButtons(int station, bool startEnabled, bool stopEnabled)
{
    const StationButtonIds ids = stationButtonIds(station);
    if (auto* b = button(ids.start))
        b->setEnabled(startEnabled);
    if (auto* b = button(ids.stop))
        b->setEnabled(stopEnabled);
}

void ZaltoDialog::reject()
{
    // Escape: the dialog ends without the question and leaves every controller running.
    m_closingAtOnce = true;
    QDialog::reject();
}

void ZaltoDialog::closeOnStopRequest()
{
    m_stations.stopStartedStations();
    m_closingAtOnce = true;
    QDialog::done(QDialog::Accepted);
}

void ZaltoDialog::closeEvent(QCloseEvent* event)
{
    // The flag is tested first, so closeForExit() and its question are skipped when the end is
    // already decided. When it returns false the event is ignored and the dialog stays open.
    if (m_closingAtOnce || m_stations.closeForExit()) {
        event->accept();
        QDialog::done(QDialog::Accepted);
        return;
    }
    event->ignore();
}

void ZaltoDialog::contextMenuEvent(QContextMenuEvent* event) { m_aboutMenu->popup(event->globalPos()); }

} // namespace dcs::zalto
