// Turvel's main view.
#include "station/turvel/pelmon_view.h"

#include "graphics/model/clickable.h"
#include "graphics/model/severn_num_pipe.h"
#include "graphics/model/type_codes.h"
#include "station/core/display_refresh.h"
#include "station/objects/display_tick.h"
#include "station/objects/hot_spot.h"
#include "station/objects/library_pictures.h"
#include "station/objects/qv_button.h"
#include "station/objects/station_object.h"
#include "station/turvel/picture_receive.h"
#include "station/turvel/turvel_texts.h"
#include "station/ui/after_handler.h"
#include "station/ui/station_picture_file.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimerEvent>

#include <algorithm>
#include <ctime>
#include <random>

namespace dcs::station {

namespace code = graphics::type_code;

namespace {

// The point lies in the object's rectangle (edges normalised; right and bottom edges outside).
bool Contains(const graphics::CDraw& o, QPoint p)
{
    // The edges may be stored in either order: with left 50 and right 10, x from 10 to 49 is
    // inside and 50 is not. Two objects that share an edge therefore never both contain a point on
    // it.
    const CRect& r = o.position;
    return p.x() >= std::min(r.left, r.right) && p.x() < std::max(r.left, r.right) &&
           p.y() >= std::min(r.top, r.bottom) && p.y() < std::max(r.top, r.bottom);
}

const graphics::ClickableObject* Clickable(const graphics::CDraw& o)
{
    // The type code decides first, so an object of another kind is not clickable here even if its
    // class derives from ClickableObject.
    if (o.typeCode != code::CQVButton && o.typeCode != code::CHot)
        return nullptr;
    return dynamic_cast<const graphics::ClickableObject*>(&o);
}

// The target a button's menu item names, by its action kind.
std::string ActionTarget(const graphics::ClickableObject& c)
{
    switch (c.actionKind) {
    case graphics::action::Picture:
        return c.pictureName;
    case graphics::action::Window:
        return c.windowName;
    case graphics::action::Program:
        return c.program;
    case graphics::action::Command:
        return c.command.text;
    default:
        return {};
    }
}

// The codes the full paint draws of the first picture: 1 to 29 but the alarm list.
bool PaintedByOnDraw(const graphics::CDraw& o)
{
    return o.typeCode >= 1 && o.typeCode <= 29 && o.typeCode != code::CAlarm;
}

// The start-up's messages: those the operator must see (the errors among them) go to the boxes,
// the rest to the lines.
class StartupLog : public Log {
public:
    StartupLog(Log& boxes, Log& lines) : m_boxes(boxes), m_lines(lines) {}
    void Show(const Message& m) override
    {
        // The two texts are compared whole, so a message that adds words to one of them is judged
        // by its kind alone.
        const bool box = m.text == kNoConfiguration || m.text == kUserInfoError || m.kind == MessageKind::Error;
        (box ? m_boxes : m_lines).Show(m);
    }

private:
    Log& m_boxes;
    Log& m_lines;
};

} // namespace

// Starts with default operator actions, so that m_actions can be called without a null test before
// SetViewActions is used.
CPelmonView::CPelmonView(TurvelStation& station, CPelmonDoc& document, Log& boxes, Log& lines, QWidget* parent)
    : StationCanvasWidget(parent), m_station(station), m_document(document), m_boxes(boxes), m_lines(lines),
      m_actions(std::make_unique<ViewActions>())
{
    setObjectName("CPelmonView");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Yields 0 to 32767, the range redrawSecondPicture divides by. The engine is kept inside the
    // function object and seeded once, hence the mutable lambda.
    m_random = [engine = std::minstd_rand(static_cast<unsigned>(std::time(nullptr)))]() mutable {
        return static_cast<int>(engine() % 32768u);
    };
}

CPelmonView::~CPelmonView()
{
    // The actions are told first, while the view and its pop-up windows still exist.
    m_actions->OnViewGone(*this);
    for (OpenPopup& p : m_popups)
        delete p.window.data();
}

void CPelmonView::SetViewActions(std::unique_ptr<ViewActions> actions)
{
    // A null argument puts the default actions back instead of leaving the pointer empty.
    m_actions = actions ? std::move(actions) : std::make_unique<ViewActions>();
}

StationInputs CPelmonView::Inputs() const
{
    return {m_station.station.state.points, m_station.station.state.tables};
}

int CPelmonView::OnCreate()
{
    m_repaintTimer.start(kRepaintMs, this);
    m_refreshTimer.start(kRefreshMs, this);
    if (!m_refreshTimer.isActive())
        m_boxes.message(std::string(kTimerFailed));
    return 0;
}

void CPelmonView::OnInitialUpdate()
{
    OperatorStation& s = m_station.station;
    StartupLog log(m_boxes, m_lines);
    // Must come first: the display pointers, the receive folder and the peer list below all use
    // what it loads into the station state.
    InitialUpdate(s, m_station.programFolder, log, m_lines);
    StationState& st = s.state;
    // Points at the document's list itself, not at its contents, so it stays valid when another
    // picture is moved into that list.
    m_station.display.mainObjects = &m_document.GetObjectList();
    m_station.display.alarms = {&st.database, &st.points, &st.newAlarms, &st.displayedAlarms};
    if (!m_station.receivePictures)
        return;
    // Received pictures land where the station opens its pictures from.
    ReceiveSettings settings;
    settings.folder = ReceiveFolder(m_station.programFolder);
    std::vector<std::string> stations;
    for (const auto& node : st.database.listOSNodeProp)
        if (node)
            stations.push_back(node->m_address);
    settings.peers = ReceivePeers(st.database.networkAddress, stations, m_lines);
    std::error_code ec;
    // The error code is not examined: an existing folder is no error, and the directory test that
    // follows decides.
    std::filesystem::create_directories(settings.folder, ec);
    if (!std::filesystem::is_directory(settings.folder)) {
        m_boxes.message(std::string(kFolderFailed));
        return;
    }
    // The settings are moved into the thread object and must not be read afterwards. If the
    // receiver cannot start, the operator is told and the view runs on without it.
    m_receiver = std::make_unique<PictureReceiveThread>(std::move(settings), m_lines);
    if (!m_receiver->Start())
        m_boxes.message(std::string(kSocketFailed));
}

void CPelmonView::sayAfterHandler(std::string text) { ShowAfterHandler(*this, m_boxes, std::move(text)); }

void CPelmonView::OpenConfiguredPictures()
{
    // Set before anything can fail, so that an unreadable first picture is reported once and not
    // again at every refresh. The open command can still call this function again.
    m_picturesOpened = true;
    const StationConfiguration& conf = Configuration();
    graphics::Picture first;
    try {
        // Read into a local first: when reading throws, the picture on show is left as it is.
        first = ReadStationPicture(conf.firstPicture);
    } catch (const PictureReadError& e) {
        m_lines.message(e.what());
        sayAfterHandler(std::string(kNoFirstPicture));
        return;
    }
    // Empties both lists, so a second picture that cannot be read below leaves none from an
    // earlier opening.
    m_document.ReleasePictureObjects();
    graphics::DrawObjectList& objects = m_document.GetObjectList();
    objects = std::move(first.objects);
    // The index must equal the position in the list: a pop-up window is recorded under its
    // trigger's index, and OnPopupClosed uses that number to find the window and clear the open
    // mark.
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i]->index = static_cast<std::int32_t>(i);
    m_document.SetTitle(conf.firstPicture.filename().string());
    m_pages.Start(conf.pageList[0]);
    m_currentPicture = conf.firstPicture;
    m_previousPicture = conf.firstPicture;
    m_backColour = first.header.properties.backColour;
    SetCanvasBackground(m_backColour);
    GiveBackground(objects, m_backColour);
    m_station.display.mainObjects = &objects;
    AttachObjects(objects, m_station.display);
    ResolveLibraryPictures(objects, m_station.programFolder);
    m_station.curves.RestoreCurves(objects);
    m_station.curves.KeepTrends(objects);
    if (conf.twoPictureMode) {
        try {
            graphics::Picture second = ReadStationPicture(conf.secondPicture);
            m_document.GetSecondObjectList() = std::move(second.objects);
            // Shown over the first picture's background, whose colour it takes.
            GiveBackground(m_document.GetSecondObjectList(), m_backColour);
            AttachObjects(m_document.GetSecondObjectList(), m_station.display);
            ResolveLibraryPictures(m_document.GetSecondObjectList(), m_station.programFolder);
        } catch (const PictureReadError& e) {
            m_lines.message(e.what());
            sayAfterHandler(std::string(kNoSecondPicture));
        }
    }
    Invalidate();
}

// Paints the whole picture into the canvas, in contrast to Refresh, which lets the tick table
// redraw single objects on what is already there. The second picture is drawn afterwards and
// without the type filter, so it lies on top.
void CPelmonView::OnDraw()
{
    if (Canvas().Size() != size())
        Canvas().Resize(size(), m_backColour);
    Canvas().Repaint(m_document.GetObjectList(), m_backColour, PaintedByOnDraw);
    if (!m_document.GetSecondObjectList().empty()) {
        StationCanvas::Session s(Canvas());
        for (const auto& o : m_document.GetSecondObjectList())
            o->Draw(s.dc());
    }
    // Starting a running timer begins its interval anew, so the extra refresh comes kRepaintMs
    // after the latest full paint, however many paints came before it.
    m_repaintTimer.start(kRepaintMs, this);
}

void CPelmonView::UpdateObjectValues()
{
    const StationInputs inputs = Inputs();
    const TickTable& table = StationTickTable();
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    dcs::station::UpdateObjectValues(m_document.GetObjectList(), inputs, table);
    if (Configuration().twoPictureMode)
        dcs::station::UpdateObjectValues(m_document.GetSecondObjectList(), inputs, table);
}

bool CPelmonView::openConditionPopups()
{
    // Walks the first picture's condition objects and opens the windows whose condition asks for
    // one. The count is taken again for each object, since a window opened earlier in the loop
    // uses up a place.
    for (const auto& o : m_document.GetObjectList()) {
        if (o->typeCode != code::CCondPopDlg)
            continue;
        auto* trigger = dynamic_cast<CCondPopDlg*>(o.get());
        if (!trigger)
            continue;
        const CondPopDecision decision = trigger->Decide(PopupCount());
        if (decision == CondPopDecision::Nothing)
            continue;
        // Noted for a window that is already open or refused as well as for a new one.
        m_popupTriggered = true;
        if (decision == CondPopDecision::AlreadyOpen)
            continue;
        if (decision == CondPopDecision::TooMany) {
            // Ends the walk: the remaining triggers wait for a later refresh, and the caller
            // leaves out the second picture for this one.
            sayAfterHandler(kTooManyPopups);
            return false;
        }
        PopupRequest request;
        request.rect = trigger->windowRect;
        request.windowFile = Configuration().pictureFolder / trigger->windowName;
        request.fileName = trigger->windowName;
        request.objectIndex = trigger->index;
        request.title = PopupWindowTitle(trigger->windowName);
        // Only a window that was really made marks its trigger; after a refusal the trigger stays
        // unmarked.
        if (OpenPopupWindow(request))
            trigger->MarkOpened();
    }
    return true;
}

bool CPelmonView::OpenPopupWindow(const PopupRequest& request)
{
    // The limit is tested here too, so that it also holds for a caller that has not asked Decide
    // first.
    if (PopupCount() >= kMaxOpenPopups) {
        sayAfterHandler(kTooManyPopups);
        return false;
    }
    // The operator actions decide what window is built. When they give none, nothing is recorded
    // and the count stays the same.
    QWidget* window = m_actions->CreatePopupWindow(*this, request);
    if (!window)
        return false;
    m_popups.push_back({request.objectIndex, window});
    return true;
}

void CPelmonView::redrawSecondPicture(DrawContext& dc)
{
    const TickTable& table = StationTickTable();
    for (const auto& o : m_document.GetSecondObjectList()) {
        // A case that breaks goes on to the redraw below the switch; one that continues leaves the
        // object alone.
        switch (o->typeCode) {
        case code::CLine:
        case code::CFoldLine:
        case code::CSolidRect:
        case code::CSolRoundRect:
        case code::CSolEllipse:
        case code::CSolSector:
        case code::CSolPolygon:
        case code::CData: {
            // Replaces the value by a random one from 0 to 1.6, and the digital state is 1 above
            // 1.0. A draw of 20479 gives 0.99998 and state 0; 20480 gives 1.00003 and state 1.
            const double r = m_random() * 1.6 / 32767.0;
            o->value = static_cast<float>(r);
            if (StationObject* so = AsStationObject(*o))
                so->digitalState = r > 1.0 ? 1 : 0;
            break;
        }
        case code::CText:
        case code::CXYCurve:
        case code::CQVButton:
        case code::CMyBitmap:
        case code::CCondPopDlg:
            continue; // not redrawn in the second picture
        default:
            break;
        }
        // A type without a table entry, or whose entry has no redraw function, is passed over.
        if (const TickAction* a = table.Find(o->typeCode); a && a->redraw)
            a->redraw(*o, dc);
    }
}

void CPelmonView::Refresh()
{
    // The pictures are opened by the first tick, not during the start-up, so OnInitialUpdate must
    // have loaded the configuration by then.
    if (!m_picturesOpened)
        OpenConfiguredPictures();
    StationState& st = m_station.station.state;
    // The order matters: live values reach the station state first, the objects take theirs from
    // it next, and only then are they drawn. Drawing earlier would show the values of the tick
    // before.
    RefreshLiveValues(st, RefreshViews::Of(m_station.areas), static_cast<std::int64_t>(std::time(nullptr)));
    UpdateObjectValues();
    ++m_refreshes;
    if (Canvas().Size() != size())
        Canvas().Resize(size(), m_backColour);
    {
        // The block closes the drawing session before the curve samples are taken and the widget
        // is asked to repaint.
        StationCanvas::Session s(Canvas());
        // In the condition below, the pop-up check stands to the left of the mode test so that it
        // also runs with a single picture; swapping the two would stop condition pop-ups there.
        RedrawObjects(m_document.GetObjectList(), s.dc(), StationTickTable());
        // A window refused ends the tick's drawing; the curve copies still take their sample,
        // so that their histories keep time.
        if (openConditionPopups() && Configuration().twoPictureMode)
            redrawSecondPicture(s.dc());
    }
    m_station.curves.AddSample(Inputs());
    update();
}

void CPelmonView::OnTimer(int id)
{
    if (id == kRepaintTimer) {
        // Makes the repaint timer a one-shot; the next full paint starts it again. The refresh
        // timer keeps running, and an id that is neither goes to the operator actions.
        m_repaintTimer.stop();
        Refresh();
    } else if (id == kRefreshTimer) {
        Refresh();
    } else {
        m_actions->OnTimer(*this, id);
    }
}

bool CPelmonView::TimerRunning(int id) const
{
    if (id == kRefreshTimer)
        return m_refreshTimer.isActive();
    if (id == kRepaintTimer)
        return m_repaintTimer.isActive();
    const auto it = m_actionTimers.find(id);
    return it != m_actionTimers.end() && it->second.isActive();
}

void CPelmonView::SetActionTimer(int id, int ms)
{
    // The view's own two ids are refused, so the actions cannot change the station's refresh rate.
    // Setting an id that already runs restarts it with the new interval.
    if (id != kRefreshTimer && id != kRepaintTimer)
        m_actionTimers[id].start(ms, this);
}

void CPelmonView::KillActionTimer(int id)
{
    // The timer is stopped but its entry stays, ready for the next start; an unknown id is
    // ignored.
    if (const auto it = m_actionTimers.find(id); it != m_actionTimers.end())
        it->second.stop();
}

void CPelmonView::timerEvent(QTimerEvent* event)
{
    // Qt's timer ids are translated into the view's own here. A stopped QBasicTimer has id 0,
    // which matches no event.
    if (event->timerId() == m_refreshTimer.timerId()) {
        OnTimer(kRefreshTimer);
        return;
    }
    if (event->timerId() == m_repaintTimer.timerId()) {
        OnTimer(kRepaintTimer);
        return;
    }
    for (auto& [id, timer] : m_actionTimers)
        if (timer.timerId() == event->timerId()) {
            // Returns straight after the call, because the handler may set a new action timer and
            // so change the map being walked.
            OnTimer(id);
            return;
        }
    StationCanvasWidget::timerEvent(event);
}

void CPelmonView::paintEvent(QPaintEvent* event)
{
    if (m_needsPaint) {
        // Cleared before painting, so an Invalidate made while drawing is kept for the next paint.
        // When the flag is not set, the canvas is shown as the last refresh left it.
        m_needsPaint = false;
        OnDraw();
    }
    StationCanvasWidget::paintEvent(event);
}

void CPelmonView::resizeEvent(QResizeEvent* event)
{
    StationCanvasWidget::resizeEvent(event);
    // The canvas still has its old size; the paint that follows a resize makes the new one and
    // fills it.
    m_needsPaint = true;
}

void CPelmonView::OnMouseMove(QPoint logical)
{
    m_actions->OnMouseMove(*this, logical);
    bool hand = false;
    const auto& first = m_document.GetObjectList();
    // Goes from the end of the list, because objects drawn later lie on top. Objects that are not
    // clickable do not block those beneath, but the first clickable one settles the matter, even
    // when its action gives no hand.
    for (auto it = first.rbegin(); it != first.rend(); ++it) {
        if (!Contains(**it, logical))
            continue;
        if (const auto* c = Clickable(**it)) {
            // The upper limit depends on the type: a button counts up to Acknowledge, a hot spot
            // up to Keypad.
            const int last = (*it)->typeCode == code::CQVButton ? graphics::action::Acknowledge : graphics::action::Keypad;
            hand = c->actionKind >= graphics::action::Picture && c->actionKind <= last;
            break;
        }
    }
    // The second picture is searched only when the first gave no hand. There only buttons count,
    // and their accepted actions are listed one by one, with Command not among them.
    if (!hand && Configuration().twoPictureMode) {
        const auto& second = m_document.GetSecondObjectList();
        for (auto it = second.rbegin(); it != second.rend(); ++it) {
            if ((*it)->typeCode != code::CQVButton || !Contains(**it, logical))
                continue;
            if (const auto* c = Clickable(**it)) {
                const int k = c->actionKind;
                hand = k == graphics::action::Picture || k == graphics::action::Window || k == graphics::action::Program ||
                       k == graphics::action::Silence || k == graphics::action::Acknowledge;
                break;
            }
        }
    }
    m_hand = hand;
    if (hand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

ContextMenuChoice CPelmonView::ContextMenuAt(QPoint logical) const
{
    // Searches from the start of the list, so where objects overlap the earlier one decides,
    // unlike in OnMouseMove. Objects that are neither values, switches nor buttons with a target
    // are passed over; a point that meets none of these gets the picture menu.
    for (const auto& o : m_document.GetObjectList()) {
        if (!Contains(*o, logical))
            continue;
        // A value or a switch gets no menu at all, not even the picture's.
        if (o->typeCode == code::CData || o->typeCode == code::CSwitch)
            return {ContextMenuChoice::Kind::None, {}};
        // The range test also protects the label table, which the action kind indexes. A button of
        // kind Window shows that kind's label followed by its window name.
        if (const auto* c = Clickable(*o); c && c->actionKind >= graphics::action::Picture &&
                                            c->actionKind <= graphics::action::Command)
            return {ContextMenuChoice::Kind::Button,
                    std::string(kButtonMenuLabels[static_cast<std::size_t>(c->actionKind)]) + ActionTarget(*c)};
    }
    return {ContextMenuChoice::Kind::Picture, {}};
}

// Null means that no menu is to be shown. Otherwise the caller owns the menu, even when a parent
// is given.
QMenu* CPelmonView::BuildContextMenu(QPoint logical, QWidget* parent)
{
    const ContextMenuChoice choice = ContextMenuAt(logical);
    if (choice.kind == ContextMenuChoice::Kind::None)
        return nullptr;
    auto* menu = new QMenu(parent);
    if (choice.kind == ContextMenuChoice::Kind::Button) {
        menu->setTitle(QText(kButtonMenuTitle));
        QAction* a = menu->addAction(QText(choice.label));
        a->setData(cmd::kButtonTarget); // shows what the object does; no command
        return menu;
    }
    menu->setTitle(QText(kPictureMenuTitle));
    for (const PictureMenuItem& item : kPictureMenu) {
        // A negative id in the table stands for a separator line.
        if (item.id < 0) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QText(item.text));
        a->setData(item.id);
        const int id = item.id;
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    return menu;
}

void CPelmonView::OnContextMenu(QPoint logical, QPoint global)
{
    // Deleted when this function returns; exec waits until the operator has chosen or dismissed
    // the menu, and the chosen command runs within it.
    std::unique_ptr<QMenu> menu(BuildContextMenu(logical, this));
    if (menu)
        menu->exec(global);
}

long CPelmonView::OnPopupClosed(int index)
{
    // The open mark is cleared in both lists even when no window is recorded under the index, so
    // that the trigger can open its window again.
    ClearWindowOpen(m_document.GetObjectList(), index);
    ClearWindowOpen(m_document.GetSecondObjectList(), index);
    const auto it = std::find_if(m_popups.begin(), m_popups.end(), [index](const OpenPopup& p) { return p.objectIndex == index; });
    if (it != m_popups.end()) {
        // The pointer is copied before the entry is erased, since erasing ends the entry. The
        // window is deleted later from the event loop, because this call may come from one of its
        // own handlers.
        QWidget* window = it->window.data();
        m_popups.erase(it);
        if (window)
            window->deleteLater();
    }
    return 0;
}

void CPelmonView::PostPopupClosed(int index)
{
    // Queued, so the caller returns before the entry and the window are taken away. Because the
    // view is the context object, a call still waiting when the view is destroyed is dropped.
    QMetaObject::invokeMethod(this, [this, index] { OnPopupClosed(index); }, Qt::QueuedConnection);
}

void CPelmonView::Invalidate()
{
    // The flag makes the next paint a full one; update() alone would only show the canvas again.
    m_needsPaint = true;
    update();
}

void CPelmonView::RedrawBlinkingObjects()
{
    const auto& objects = m_document.GetObjectList();
    // Looks only at the first picture; with no blinking object in it, no repaint is asked for.
    if (std::any_of(objects.begin(), objects.end(), [](const auto& o) { return o->blink == 1; }))
        Invalidate();
}

void CPelmonView::OnCommand(int id)
{
    // The operator actions come first and can replace any command below by returning true.
    if (m_actions->OnCommand(*this, id))
        return;
    switch (id) {
    case cmd::kOpenFile:
        OpenConfiguredPictures();
        break;
    case cmd::kRefresh:
        Invalidate();
        break;
    case cmd::kPreviousPage:
        OnPreviousPage();
        break;
    case cmd::kBrowse:
        OnBrowsePictures();
        break;
    case cmd::kNavigation:
        OnNavigationMap();
        break;
    case cmd::kBack:
        // Takes the same way as the Home key, so menu and keyboard cannot drift apart.
        OnShortcutKey(Qt::Key_Home);
        break;
    case cmd::kAlarm:
    case cmd::kDiagnosis:
    case cmd::kTrend:
    case cmd::kDatabase:
    case cmd::kDovo:
    case cmd::kStart:
        StartMenuProgram(id);
        break;
    case cmd::kQuit:
        QCoreApplication::exit(0);
        break;
    case cmd::kNextPage:
    case cmd::kShortcuts:
        break; // no action
    case ui::cmd::kPrint:
    case cmd::kPrintDirect:
        OnFilePrint();
        break;
    case cmd::kPrintPreview:
        OnFilePrintPreview();
        break;
    default:
        break;
    }
}

void CPelmonView::PrintTo(QPrinter& printer)
{
    QPainter p(&printer);
    const QImage& image = Canvas().Image();
    const QRect page = p.viewport();
    QSize size = image.size();
    // Scaled to fit the page without distortion and placed at its top left: an image of 1920 by
    // 1080 on a page of 1000 by 1400 becomes 1000 by 562. The canvas is printed as last drawn,
    // without a new paint.
    size.scale(page.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(page.topLeft(), size), image);
}

void CPelmonView::OnFilePrint()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void CPelmonView::OnFilePrintPreview()
{
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    // The preview can ask for its page more than once; each time it gets the canvas as it stands
    // at that moment.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p); });
    preview.exec();
}

void CPelmonView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_actions->OnLButtonDown(*this, static_cast<unsigned>(event->modifiers().toInt()), event->position().toPoint());
    else
        StationCanvasWidget::mousePressEvent(event);
}

void CPelmonView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_actions->OnLButtonUp(*this, static_cast<unsigned>(event->modifiers().toInt()), event->position().toPoint());
    else
        StationCanvasWidget::mouseReleaseEvent(event);
}

void CPelmonView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class is not called, since Qt's default treats a double click as another press and
    // would send OnLButtonDown a second time.
    if (event->button() == Qt::LeftButton)
        m_actions->OnLButtonDblClk(*this, static_cast<unsigned>(event->modifiers().toInt()),
                                   event->position().toPoint());
}

void CPelmonView::mouseMoveEvent(QMouseEvent* event) { OnMouseMove(event->position().toPoint()); }

void CPelmonView::contextMenuEvent(QContextMenuEvent* event) { OnContextMenu(event->pos(), event->globalPos()); }

void CPelmonView::keyPressEvent(QKeyEvent* event)
{
    // The view's shortcut keys have priority; the operator actions see only the keys OnShortcutKey
    // did not take.
    if (!OnShortcutKey(event->key()))
        m_actions->OnKeyDown(*this, event->key());
}

} // namespace dcs::station
