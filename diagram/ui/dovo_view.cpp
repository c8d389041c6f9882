// The diagram view.
#include "diagram/ui/dovo_view.h"

#include "diagram/model/dovo_doc.h"
#include "diagram/model/drawing_tools.h"
#include "diagram/model/page_drawing.h"
#include "diagram/model/page_list.h"
#include "diagram/online/controller_link.h"
#include "diagram/ui/blocks/block_properties.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/frame_tables.h"
#include "diagram/ui/core/insertion_commands.h"
#include "diagram/ui/core/zoom_text.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/hext_list_box.h"
#include "diagram/ui/jump_dialogs.h"
#include "diagram/ui/online_commands.h"
#include "diagram/ui/page_dialogs.h"
#include "diagram/ui/zoom_combo_box.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/paths/paths.h"
#include "pointdb/point_database.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>

#include <algorithm>

namespace dcs::diagram {

namespace {

// Joins Qt to the diagram editor: mouse and key events become flags and device points for the
// editor's handlers, and the editor's requests for repainting, cursors and dialogs are answered
// with Qt's means. Screen and printer share OnDraw and differ in the mapping and the printing
// flag. Commands from menus and keys meet in OnCommand, while HandlesCommand, CommandEnabled and
// CommandChecked tell how to show them; commandStateChanged announces that those answers may have
// changed. Page extent and zoom together fix the widget's size, so a change of either has to go
// through ExtentChanged. The grid switch belongs to the view, but block numbers, point names and
// the current shape are globals.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Builds the MK_ bit set the editor's handlers take; for example, a left drag with Ctrl held gives
// MK_LBUTTON | MK_CONTROL.
int Flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    int f = 0;
    if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
    if (buttons & Qt::RightButton) f |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier) f |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

// The position is relative to the widget and rounded to whole pixels; zoom is not taken out here.
CPoint DevicePoint(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
}

// A paper command and the page extent it sets, in logical units at 100 % zoom.
struct Paper {
    int id, width, height;
};
// CommandChecked recognises the current paper by its extent, so each pair of width and height must
// be unique. The height alone is not enough: A3 and 11.7 x 17.7 are both 1086 high.
constexpr Paper kPapers[] = {
    {cmd::kPaperA4, 1024, 768}, {cmd::kPaperA3, 1448, 1086}, {cmd::kPaper11x17, 1488, 1021},
    {cmd::kPaper117x177, 1584, 1086}, {cmd::kPaperB5, 886, 665},
};

// The result points into the constant table and stays valid; nullptr also serves callers as the
// test that an id is no paper command.
const Paper* FindPaper(int id)
{
    for (const auto& p : kPapers)
        if (p.id == id)
            return &p;
    return nullptr;
}

// The view's commands that change the document: refused while this instance may not edit (a
// station shown read-only, or a user without editing rights).
constexpr int kEditingCommands[] = {
    cmd::kCut, cmd::kPaste, cmd::kDelete, cmd::kNewPage, cmd::kDeletePage, cmd::kPageProperties,
    cmd::kPaperA4, cmd::kPaperA3, cmd::kPaper11x17, cmd::kPaper117x177, cmd::kPaperB5,
};

// Both CommandEnabled and OnCommand rely on this list. A new command that changes the document
// must be added to it, or it will run without the MayEdit check.
bool ChangesDocument(int id)
{
    return std::find(std::begin(kEditingCommands), std::end(kEditingCommands), id) != std::end(kEditingCommands);
}

// The commands served by the switch in OnCommand. An id missing here, and not an online, paper or
// shape command, counts as not handled and is greyed in the context menu.
constexpr int kViewCommands[] = {
    cmd::kCut, cmd::kCopy, cmd::kPaste, cmd::kDelete, cmd::kUndo, cmd::kSelectAll, cmd::kJump, cmd::kGrid,
    cmd::kBlockNumbers, cmd::kPointNames, cmd::kRefresh, cmd::kPageList, cmd::kNewPage, cmd::kDeletePage,
    cmd::kPageProperties, cmd::kPageInfo, cmd::kPrint, cmd::kPrintPreview, cmd::kPrintSetup,
};

} // namespace

// Qt's Windows clipboard maps a MIME name of this form to the native clipboard format given as its
// value, so the bytes travel under kClipboardFormat itself. Copying, pasting and the paste check
// must all use this same name.
QString DiagramClipboardMime()
{
    return QString("application/x-qt-windows-mime;value=\"%1\"").arg(kClipboardFormat);
}

// The editor base binds to app.Document(), so the application must have made its document before
// the view is constructed.
CDovoView::CDovoView(CDovoApp& app, QWidget* parent)
    : QWidget(parent), DiagramEditor(app.Document(), app.log()), m_app(app)
{
    setObjectName("CDovoView");
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt would send moves only while a button is down, and the editor would miss
    // the pointer's plain movement.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The view is the Qt parent and deletes the list; it is made once and afterwards hidden and
    // shown.
    m_pageList = new CPageListDlg(this);
    connect(m_pageList, &CPageListDlg::pageChosen, this,
            [this](int page, const QString& title) { OnPageChosen(page, title.toStdString()); });
    connect(m_pageList, &ToolWindow::closed, this, &CDovoView::commandStateChanged);
    m_online = std::make_unique<OnlineCommands>(app, *this, app.Options().monitorPort);
}

// Defined here, where OnlineCommands and QPrinter are complete types, as the unique_ptr members
// need for deletion.
CDovoView::~CDovoView() = default;

void CDovoView::OnInitialUpdate()
{
    InitialUpdate();
    emit commandStateChanged();
}

QSize CDovoView::ScrollSize() const
{
    // The scroll range never becomes smaller than the page at 100 %.
    const double s = std::max(m_zoom, 1.0);
    // With a page of 1024 x 768, zoom 1.5 gives 1536 x 1152, while zoom 0.5 still gives 1024 x
    // 768. Fractions are cut off.
    return {static_cast<int>(m_pageWidth * s), static_cast<int>(m_pageHeight * s)};
}

QSize CDovoView::sizeHint() const { return ScrollSize(); }

// The widget is held at exactly the scroll size, so this must run after m_zoom or the page extent
// has changed.
void CDovoView::ExtentChanged() { setFixedSize(ScrollSize()); }

int CDovoView::Rights() const { return m_app.Rights(); }
bool CDovoView::ReadOnly() const { return g_readOnly != 0; }
bool CDovoView::IsOnline() const { return g_debugRunning != 0; }
bool CDovoView::ShowBlockNumbers() const { return g_showBlockNumbers != 0; }
bool CDovoView::ShowPointNames() const { return g_showPointNames != 0; }

void CDovoView::InvalidateDevice(const DeviceRect& r)
{
    // A QRect made from two points includes both corners, so the right and bottom edges are
    // repainted too: 10 to 20 covers 11 pixels.
    update(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
}

void CDovoView::InvalidateAll(bool) { update(); }

void CDovoView::ShowCoordinates(CPoint logical)
{
    emit coordinatesChanged(QString("x=%1    y=%2").arg(logical.x).arg(logical.y));
}

// ---------------------------------------------------------------------------------------------
// Painting and printing.

void CDovoView::OnDraw(DrawContext& dc, bool printing)
{
    // The order is the stacking: grid, then frame, then the diagram on top.
    if (m_showGrid)
        DrawGrid(dc);
    // Print always carries the frame and title block, even when the screen does not show them.
    if (m_showFrame || printing) {
        TitleBlock block;
        block.width = m_pageWidth;
        block.height = m_pageHeight;
        // Texts 0 to 3 are design unit, designer, checker and user unit. OnPageInfo reads them by
        // the same numbers, so the two must stay in step.
        block.designUnit = Document().TitleBlockText(m_currentPage, 0);
        block.designer = Document().TitleBlockText(m_currentPage, 1);
        block.checker = Document().TitleBlockText(m_currentPage, 2);
        block.userUnit = Document().TitleBlockText(m_currentPage, 3);
        block.pageTitle = m_currentPageTitle;
        block.date = TitleBlockDate();
        block.sheets = SheetText();
        block.printing = printing;
        DrawFrame(dc, block);
    }
    Document().Draw(dc, *this);
}

void CDovoView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Stands in for the background Qt does not erase; without it old pixels would show between the
    // lines.
    painter.fillRect(event->rect(), Qt::white);
    // The vertical scale is negative because logical y grows upwards: at zoom 2, logical y -100
    // lands on device y 200.
    PainterContext dc(painter, Mapping{0, 0, m_zoom, -m_zoom});
    OnDraw(dc, false);
    if (m_focusRect) {
        // The rectangle may have been dragged up or to the left, so its corners are put in order
        // first. It is in device pixels and drawn after the page, on top of it.
        const DeviceRect r = m_focusRect->Normalized();
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
    }
}

void CDovoView::PrintPages(QPrinter& printer)
{
    QPainter painter;
    // If the printer cannot be opened, nothing is printed and no page is visited.
    if (!painter.begin(&printer))
        return;
    const int px = printer.logicalDpiX(), py = printer.logicalDpiY();
    // The device extent of 1024 x 768 units at 96 per inch. At 600 dpi this is 6400 x 4800 pixels,
    // or 6.25 pixels a unit. The product comes before the division so that less is lost to whole
    // numbers.
    const int vx = px * 1024 / 96, vy = py * 768 / 96;
    const bool portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    // Portrait shrinks the whole drawing by the paper's width over its height, about 0.707 for A4;
    // landscape keeps 1. The height test avoids dividing by zero.
    const double r = portrait && paper.height() > 0 ? paper.width() / paper.height() : 1.0;
    // The page's 1024 x 768 units fill the sheet whatever the page's own extent.
    // The left margins in whole device pixels: 50 / 96 inch (portrait, scaled) or 60 / 96 inch.
    const int portraitMargin = px * 50 / 96;
    const int landscapeMargin = px * 60 / 96;
    Mapping mapping;
    // At 600 dpi on portrait A4 the margin is 312, scaled to 220 pixels, and the 6400 pixels
    // become 4522, about 4.42 pixels a unit. In landscape the margin is 375 and the scale stays
    // 6.25.
    if (portrait)
        mapping = Mapping{static_cast<double>(static_cast<int>(portraitMargin * r)), 0,
                          static_cast<int>(vx * r) / 1024.0, -static_cast<int>(vy * r) / 768.0};
    else
        mapping = Mapping{static_cast<double>(landscapeMargin), 0, vx / 1024.0, -vy / 768.0};
    bool first = true;
    // OnDraw draws whatever page is current, so the page loop, not this callback, selects the
    // page.
    ForEachPrintedPage([&] {
        // The painter already starts on a first sheet, so a new one is asked for only between
        // pages; otherwise a blank sheet would come first.
        if (!first)
            printer.newPage();
        first = false;
        PainterContext dc(painter, mapping, true);
        OnDraw(dc, true);
    });
    painter.end();
}

bool CDovoView::PrintToPdf(const std::filesystem::path& file)
{
    // A printer of its own, so the settings kept in the view's printer are neither used nor
    // changed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageOrientation(QPageLayout::Landscape);
    PrintPages(printer);
    return std::filesystem::exists(file) && std::filesystem::file_size(file) > 0;
}

namespace {
// The view's printer, made at its first use: landscape.
QPrinter& ViewPrinter(std::unique_ptr<QPrinter>& printer)
{
    // The printer is kept in m_printer, so settings made in page setup still hold for later
    // printing and preview.
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageOrientation(QPageLayout::Landscape);
    }
    return *printer;
}
} // namespace

void CDovoView::OnPrint()
{
    QPrinter& printer = ViewPrinter(m_printer);
    QPrintDialog dialog(&printer, this);
    printer.setFromTo(1, CountPages(m_pageEntries, kPageSlots));
    if (dialog.exec() == QDialog::Accepted)
        PrintPages(printer);
}

void CDovoView::OnPrintPreview()
{
    QPrintPreviewDialog preview(&ViewPrinter(m_printer), this);
    preview.setObjectName("printPreview");
    // The preview asks for the pages again when its settings change, and PrintPages then works out
    // the mapping anew from the printer it is given.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintPages(*p); });
    preview.exec();
}

void CDovoView::OnPrintSetup()
{
    QPageSetupDialog dialog(&ViewPrinter(m_printer), this);
    dialog.exec();
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys.

void CDovoView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const int flags = Flags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(flags, DevicePoint(event));
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(flags, DevicePoint(event));
    // A click may have changed the selection, on which cut, copy and delete depend.
    emit commandStateChanged();
}

void CDovoView::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt's buttons() no longer holds the button just released, so its MK_ bit is missing here;
    // event->button() tells which one it was.
    const int flags = Flags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) {
        OnLButtonUp(flags, DevicePoint(event));
    } else if (event->button() == Qt::RightButton) {
        // The editor decides whether this release asks for a menu. The menu needs the screen
        // position, not the widget's.
        if (OnRButtonUp(flags, DevicePoint(event)))
            OpenContextMenu(event->globalPosition().toPoint());
    }
    emit commandStateChanged();
}

void CDovoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click here instead of to mousePressEvent, so the
    // editor sees it once, as a double click.
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(Flags(event->buttons(), event->modifiers()), DevicePoint(event));
}

void CDovoView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(Flags(event->buttons(), event->modifiers()), DevicePoint(event));
}

void CDovoView::keyPressEvent(QKeyEvent* event)
{
    int key = 0;
    switch (event->key()) {
    case Qt::Key_Delete: key = VK_DELETE; break;
    case Qt::Key_Left: key = VK_LEFT; break;
    case Qt::Key_Right: key = VK_RIGHT; break;
    case Qt::Key_Up: key = VK_UP; break;
    case Qt::Key_Down: key = VK_DOWN; break;
    default: key = event->key() < 0x100 ? event->key() : 0; break;
    }
    // A key event carries no mouse buttons, so they are asked of the application; a key pressed
    // during a left drag then arrives with MK_LBUTTON set.
    if (key)
        OnKeyDown(key, Flags(QApplication::mouseButtons(), event->modifiers()));
    emit commandStateChanged();
}

void CDovoView::SetToolCursor(ToolCursor cursor)
{
    switch (cursor) {
    case ToolCursor::Cross: setCursor(Qt::CrossCursor); break;
    case ToolCursor::SizeAll: setCursor(Qt::SizeAllCursor); break;
    // Qt names the diagonals differently: FDiag runs from top left to bottom right, BDiag from top
    // right to bottom left.
    case ToolCursor::SizeNWSE: setCursor(Qt::SizeFDiagCursor); break;
    case ToolCursor::SizeNESW: setCursor(Qt::SizeBDiagCursor); break;
    default: setCursor(Qt::ArrowCursor); break;
    }
}

void CDovoView::ShowFocusRect(const std::optional<DeviceRect>& rect)
{
    // An empty value removes the rectangle. The full update clears the old outline as well as
    // drawing the new one.
    m_focusRect = rect;
    update();
}

void CDovoView::OpenContextMenu(QPoint global)
{
    if (m_contextMenu)
        m_contextMenu->deleteLater();
    m_contextMenu = new QMenu(window());
    m_contextMenu->setObjectName("contextMenu251");
    m_contextMenu->setAttribute(Qt::WA_DeleteOnClose);
    for (const ContextItem& item : ViewContextMenu()) {
        // Id 0 marks a separator in the menu table.
        if (item.id == 0) {
            m_contextMenu->addSeparator();
            continue;
        }
        QAction* a = m_contextMenu->addAction(QString::fromUtf8(item.text.data(), static_cast<int>(item.text.size())));
        a->setData(item.id);
        a->setObjectName(QString("command%1").arg(item.id));
        // The state is fixed when the menu opens; for editing commands OnCommand checks again when
        // the item is chosen.
        a->setEnabled(HandlesCommand(item.id) && CommandEnabled(item.id));
        // The action fires after this loop has ended, so the lambda takes its own copy of the id.
        const int id = item.id;
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    // popup returns at once, so the menu has to live on the heap beyond this call.
    m_contextMenu->popup(global);
}

// ---------------------------------------------------------------------------------------------
// Commands.

bool CDovoView::HandlesCommand(int id) const
{
    return OnlineCommands::Handles(id) ||
           std::find(std::begin(kViewCommands), std::end(kViewCommands), id) != std::end(kViewCommands) ||
           FindPaper(id) || ShapeOfCommand(id) != 0;
}

bool CDovoView::CommandEnabled(int id) const
{
    // This comes before the other tests: cut and delete need both the right to edit and a
    // selection, while copy needs only a selection and works on a read-only station.
    if (ChangesDocument(id) && !MayEdit())
        return false;
    if (OnlineCommands::Handles(id))
        return m_online->Enabled(id);
    switch (id) {
    case cmd::kCut:
    case cmd::kCopy:
    case cmd::kDelete: return !m_selection.empty();
    case cmd::kPaste: {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // Only the presence of the format is checked; the bytes themselves are first read when
        // pasting.
        return data && data->hasFormat(DiagramClipboardMime());
    }
    case cmd::kSelectAll: return CanSelectAll();
    case cmd::kJump: return CanJump();
    default: return HandlesCommand(id);
    }
}

bool CDovoView::CommandChecked(int id) const
{
    // Compares extents rather than remembering the last command, so a page whose size matches no
    // entry has no paper checked.
    if (const Paper* p = FindPaper(id))
        return m_pageWidth == p->width && m_pageHeight == p->height;
    if (const int shape = ShapeOfCommand(id))
        return g_currentShape == shape;
    if (OnlineCommands::Handles(id))
        return m_online->Checked(id);
    switch (id) {
    case cmd::kGrid: return m_showGrid != 0;
    case cmd::kBlockNumbers: return g_showBlockNumbers != 0;
    case cmd::kPointNames: return g_showPointNames != 0;
    case cmd::kPageList: return PageListOpen();
    default: return false;
    }
}

void CDovoView::OnCommand(int id)
{
    // The one gate of the editing commands, whatever reached them (menu, key, context menu).
    if (ChangesDocument(id) && !MayEdit())
        return;
    if (OnlineCommands::Handles(id)) {
        m_online->OnCommand(id);
    } else if (const Paper* p = FindPaper(id)) {
        SetPaperSize(p->width, p->height);
    } else if (const int shape = ShapeOfCommand(id)) {
        g_currentShape = ToggledShape(g_currentShape, shape);
    } else {
        switch (id) {
        case cmd::kCopy: if (!m_selection.empty()) OnCopy(); break;
        case cmd::kCut:
            if (!m_selection.empty()) {
                // The copy must come first, since it is made from the selection that the deletion
                // then removes.
                OnCopy();
                DeleteSelection();
            }
            break;
        case cmd::kPaste: OnPaste(); break;
        case cmd::kDelete: DeleteSelection(); break;
        case cmd::kSelectAll: SelectAll(); break;
        case cmd::kJump: OnJumpFollowingPage(); break;
        case cmd::kGrid: m_showGrid = m_showGrid ? 0 : 1; update(); break;
        case cmd::kBlockNumbers: g_showBlockNumbers = g_showBlockNumbers ? 0 : 1; update(); break;
        case cmd::kPointNames: g_showPointNames = g_showPointNames ? 0 : 1; update(); break;
        case cmd::kRefresh: update(); break;
        case cmd::kPageList: OnPageListSwitch(); break;
        case cmd::kNewPage: OnNewPage(); break;
        case cmd::kDeletePage: OnDeletePage(); break;
        case cmd::kPageProperties: OnPageProperties(); break;
        case cmd::kPageInfo: OnPageInfo(); break;
        case cmd::kPrint: OnPrint(); break;
        case cmd::kPrintPreview: OnPrintPreview(); break;
        case cmd::kPrintSetup: OnPrintSetup(); break;
        default: break; // undo: there is none
        }
    }
    // Sent after each command that passed the gate, handled or not, so that enabled and checked
    // states are asked for again.
    emit commandStateChanged();
}

void CDovoView::OnCopy()
{
    auto* data = new QMimeData;
    const Bytes bytes = CopySelection();
    // QByteArray copies the bytes, so the local buffer may go when the method ends.
    data->setData(DiagramClipboardMime(),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the data object, which must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void CDovoView::OnPaste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasFormat(DiagramClipboardMime())) {
        const QByteArray raw = data->data(DiagramClipboardMime());
        const Bytes bytes(raw.begin(), raw.end());
        // The editor gets a pointer to a local copy, valid only during the call.
        Paste(&bytes);
    } else {
        // A null pointer tells the editor that the clipboard holds nothing in the diagram format.
        Paste(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Dialogs.

std::optional<DiagramEditor::NewPageInput> CDovoView::RunNewPageDialog(int proposedPage, int period)
{
    CNewPageDlg dlg(m_app.log(), m_pageEntries, this);
    dlg.m_page = proposedPage;
    dlg.m_period = period;
    // The proposed values are set before Load and the dialog's run, so they are in place when it
    // opens.
    dlg.Load();
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return NewPageInput{dlg.m_page, dlg.m_title.toStdString(), dlg.m_period};
}

std::optional<PageProperties> CDovoView::RunPagePropertiesDialog(const PageProperties& shown)
{
    CPagePropDlg dlg(m_app.log(), this);
    dlg.m_title = qs(shown.title);
    dlg.m_period = shown.period;
    dlg.m_sheet = shown.sheet;
    dlg.m_designUnit = qs(shown.designUnit);
    dlg.m_userUnit = qs(shown.userUnit);
    dlg.m_designer = qs(shown.designer);
    dlg.m_checker = qs(shown.checker);
    dlg.Load();
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // The values are matched to the members by position. The last four are all strings, so a
    // swapped pair would compile and silently mix up the title block.
    return PageProperties{dlg.m_title.toStdString(), dlg.m_period, dlg.m_sheet, dlg.m_designUnit.toStdString(),
                          dlg.m_userUnit.toStdString(), dlg.m_designer.toStdString(), dlg.m_checker.toStdString()};
}

std::optional<PageBlock> CDovoView::ChooseJumpSource(const std::vector<PageBlock>& candidates)
{
    CJumpSourceDlg dlg(candidates, this);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.m_chosen;
}

std::optional<PageBlock> CDovoView::ChooseJumpTarget(const std::vector<PageBlock>& candidates)
{
    CJumpToBlockDlg dlg(candidates, this);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.m_chosen;
}

bool CDovoView::PageListOpen() const { return m_pageList->isVisible(); }

void CDovoView::PageListAdded(int page, const std::string& title) { m_pageList->Added(page, title); }

void CDovoView::PageListRefresh() { m_pageList->Refresh(m_currentPage, m_currentPageTitle, m_pageEntries); }

void CDovoView::PageListSelect() { m_pageList->SelectCurrent(m_currentPage, m_currentPageTitle); }

void CDovoView::OnPageListSwitch()
{
    if (m_pageList->isVisible()) {
        m_pageList->hide();
        return;
    }
    // The list is refilled at each opening with the current page and entries.
    m_pageList->Open(m_currentPage, m_currentPageTitle, m_pageEntries);
    // The list is shown before it is moved, because its frame, and so the width used below, is
    // known only once the window is on screen.
    m_pageList->ShowWithKeyboard(m_pageList->List());
    // Right edge on the view's right edge, 65 units below its top.
    const QPoint topRight = mapToGlobal(QPoint(parentWidget() ? parentWidget()->width() : width(), 0));
    m_pageList->move(topRight.x() - m_pageList->frameGeometry().width(), topRight.y() + 65);
}

void CDovoView::OnPageInfo()
{
    TitleBlockPreview p;
    p.designUnit = Document().TitleBlockText(m_currentPage, 0);
    p.designer = Document().TitleBlockText(m_currentPage, 1);
    p.checker = Document().TitleBlockText(m_currentPage, 2);
    p.userUnit = Document().TitleBlockText(m_currentPage, 3);
    p.pageTitle = Document().m_currentPageText;
    p.date = TitleBlockDate();
    p.sheets = SheetText();
    CPageInfoDlg dlg(p, this);
    dlg.exec();
}

// ---------------------------------------------------------------------------------------------
// Block properties.

ControllerLink& CDovoView::OnlineLink()
{
    // The addresses are taken at each request, before the link is handed out, so a caller does not
    // get a link without them.
    m_online->TakeAddresses();
    return m_online->Link();
}

void CDovoView::EditProperties(CQvObj& obj)
{
    BlockDialogContext context{Document(), m_app.log(), g_pointDatabase, programFolder()};
    // Passing the address rather than the value lets the dialog see debugging start or stop while
    // it is open.
    context.debugRunning = &g_debugRunning;
    // Both structures are locals, so nothing may keep a pointer to them after EditBlockProperties
    // returns.
    BlockEditServices services{context, &OnlineLink(), this};
    EditBlockProperties(obj, services, this);
}

// ---------------------------------------------------------------------------------------------
// Zoom.

void CDovoView::AttachZoomBox(CZoomComboBox* box)
{
    // Set before the connections, since both handlers use m_zoomBox without testing it.
    m_zoomBox = box;
    box->setFocusTarget(this);
    // Qt sends activated for a user's choice, not for text set by the program, so restoring the
    // text does not start another zoom.
    connect(box, qOverload<int>(&QComboBox::activated), this, &CDovoView::OnZoomSelected);
    connect(box, &CZoomComboBox::focusLost, this, &CDovoView::OnZoomFocusLost);
}

void CDovoView::SetZoom(double zoom)
{
    // The page shown keeps its extent.
    m_zoom = zoom;
    // Must follow the assignment, as ScrollSize reads m_zoom. The update is needed besides: from
    // 0.8 to 0.5 the widget keeps its size and would not be repainted for a resize.
    ExtentChanged();
    update();
}

void CDovoView::OnZoomSelected(int index)
{
    const QString text = m_zoomBox->itemText(index);
    // An entry that gives no percentage, or one not above zero, leaves the zoom as it is. 150
    // gives a factor of 1.5.
    if (const auto v = ZoomPercent(text.toStdString()); v && *v > 0) {
        SetZoom(*v * 0.01);
        // Remembered only for a zoom that was applied, so OnZoomFocusLost can put back a text that
        // matches the view.
        m_lastZoomText = text;
    }
}

void CDovoView::OnZoomFocusLost()
{
    // Text typed without m_entered set is dropped, and the last accepted text returns.
    if (!m_zoomBox->m_entered) {
        m_zoomBox->setEditText(m_lastZoomText);
        return;
    }
    // Cleared before anything else, so a later loss of focus, even one caused by the message
    // below, does not take the text as entered again.
    m_zoomBox->m_entered = 0;
    const QString text = m_zoomBox->currentText();
    const auto v = ZoomPercent(text.toStdString());
    if (!v || *v <= 0) {
        m_app.log().Show(Message{"输入显示比例有误!", "错误", MessageKind::Error});
        m_zoomBox->setEditText(m_lastZoomText);
        return;
    }
    SetZoom(*v * 0.01);
    m_lastZoomText = text;
}

} // namespace dcs::diagram
