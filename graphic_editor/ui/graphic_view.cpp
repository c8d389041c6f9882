// The editing view: mapping, painting, printing, mouse and keys, attribute commands, palette.
#include "graphic_editor/ui/graphic_view.h"

#include "diagram/model/page_drawing.h"
#include "graphic_editor/doc/bitmap_file.h"
#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/doc/graphic_globals.h"
#include "graphic_editor/ui/color_palette_dlg.h"
#include "graphic_editor/ui/database_browse_command.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/layer_table_dlg.h"
#include "graphic_editor/ui/main_frame.h"
#include "graphics/ui/style_dialogs.h"
#include "graphics/ui/turn_dialogs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cmath>

namespace dcs::graphics {

namespace {

// Draws one picture onto screen, image and printer through one routine, and turns Qt input into
// calls on the inherited editor. paintEvent, Render and PrintPicture each set a mapping from their
// target's resolution and then call OnDraw; paintEvent alone adds the tool feedback, the selection
// and the caret. Mouse positions go the other way, through DeviceToLogical, before the editor sees
// them. Menu commands enter at OnCommand, which ends by emitting commandStateChanged. The editor's
// redraw requests only schedule a repaint.
constexpr int kWindowExtentX = 3840;
constexpr int kWindowExtentY = 1024;
constexpr int kScreenDpi = 96;
constexpr int kPaletteLeft = 300;

} // namespace

Mapping PictureMapping(int dpiX, int dpiY)
{
    // Integer division truncates the viewport before the scale is taken. At 120 dpi the viewport
    // is 4800 x 1280, a scale of 1.25 both ways; at 100 dpi the height 1066.67 becomes 1066, so y
    // scales by 1.0410 and x by 1.0417.
    const int viewportX = kWindowExtentX * dpiX / kScreenDpi;
    const int viewportY = kWindowExtentY * dpiY / kScreenDpi;
    return Mapping{0, 0, static_cast<double>(viewportX) / kWindowExtentX,
                   static_cast<double>(viewportY) / kWindowExtentY};
}

CGraphicView::CGraphicView(CGraphicApp& app, CGraphicDoc& doc, QWidget* parent)
    : QWidget(parent), SelectionEditor(doc), m_app(app)
{
    setObjectName("graphicView");
    // Without tracking, Qt reports moves only while a button is held, and the cursor position
    // would not follow the free mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the widget before a paint, so OnDraw's background fill has to cover the
    // whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_paletteWnd = new CColorPaletteDlg(this, app.services, app.MainFrame());
    connect(m_paletteWnd, &CColorPaletteDlg::colourPicked, this,
            [this] { OnPaletteColor(m_paletteWnd->m_crForeground, m_paletteWnd->m_crFill); });
    // This arrives for moves by the user, by the window manager and by PlacePalette itself;
    // PlacePalette tells them apart by comparing with m_paletteAt.
    connect(m_paletteWnd, &CColorPaletteDlg::moved, this, [this] { PlacePalette(); });
    doc.AddView(this);
}

CGraphicView::~CGraphicView()
{
    // The context was built on the painter and the painter on m_measureImage, so they are released
    // in that order while the image still exists.
    m_measureContext.reset();
    m_measurePainter.reset();
    delete m_paletteWnd;
    GetDocument().RemoveView(this);
}

Mapping CGraphicView::ScreenMapping() const { return PictureMapping(logicalDpiX(), logicalDpiY()); }

void CGraphicView::OnInitialUpdate()
{
    InitialUpdate(m_app.log());
    // The scroll area is 3072 x 768 pixels, whatever the resolution.
    setFixedSize(kScrollWidth, kScrollHeight);
}

void CGraphicView::OnPrepareDC(PainterContext& dc, const QPaintDevice& device) const
{
    // The resolution is the target device's, not the widget's. 96 logical units therefore make one
    // inch anywhere: 96 pixels on a 96 dpi screen, 600 on a 600 dpi printer.
    dc.SetMapping(PictureMapping(device.logicalDpiX(), device.logicalDpiY()));
}

void CGraphicView::OnDraw(DrawContext& dc, const CRect& area)
{
    // The view's copy of the background is refreshed from the document on every draw. The area
    // limits only this fill; the objects are all drawn, later ones over earlier ones.
    const CGraphicDoc& doc = GetDocument();
    m_backColor = doc.m_backColor;
    m_backColorIndex = doc.m_backColorIndex;
    dc.FillRect(area, m_backColor);
    if (m_gridOn == 1) {
        // The dot grid of the diagram editor, whose pages have y growing upward, turned onto the
        // picture's downward y.
        if (auto* painter = dynamic_cast<PainterContext*>(&dc)) {
            // The mapping must be put back before the objects are drawn, or they would come out
            // mirrored in y. Prints and rendered images also go through a PainterContext, so they
            // carry the grid while it is on.
            const Mapping m = painter->mapping();
            painter->SetMapping(Mapping{m.originX, m.originY, m.scaleX, -m.scaleY});
            diagram::DrawGrid(*painter);
            painter->SetMapping(m);
        }
    }
    for (const auto& object : doc.m_objects)
        object->Draw(dc);
}

QImage CGraphicView::Render(QSize size, int dpi)
{
    QImage image(size, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre: 96 dpi / 0.0254 gives 3779.5, rounded to
    // 3780. OnPrepareDC reads it back as dpi, so it has to be set first.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter p(&image);
    PainterContext dc(p);
    OnPrepareDC(dc, image);
    const CPoint corner = dc.DPtoLP(QPoint(size.width(), size.height()));
    // A new QImage holds undefined pixels; the extra unit right and below keeps rounding of the
    // corner from leaving an unpainted edge.
    OnDraw(dc, CRect{0, 0, corner.x + 1, corner.y + 1});
    return image;
}

CPoint CGraphicView::DeviceToLogical(QPoint p) const
{
    // The mapping's origin is 0,0, so dividing by the scale is enough: at 120 dpi pixel 100
    // becomes unit 80.
    const Mapping m = ScreenMapping();
    return {static_cast<int>(std::lround(p.x() / m.scaleX)), static_cast<int>(std::lround(p.y() / m.scaleY))};
}

QRect CGraphicView::LogicalToDevice(const CRect& r) const
{
    // Rounds outward and accepts corners in either order, so the result never cuts into the
    // logical rectangle. At scale 1.25, units 3 to 5 become pixels 3 to 7, and QRect counts both
    // end pixels.
    const Mapping m = ScreenMapping();
    const int left = static_cast<int>(std::floor(std::min(r.left, r.right) * m.scaleX));
    const int top = static_cast<int>(std::floor(std::min(r.top, r.bottom) * m.scaleY));
    const int right = static_cast<int>(std::ceil(std::max(r.left, r.right) * m.scaleX));
    const int bottom = static_cast<int>(std::ceil(std::max(r.top, r.bottom) * m.scaleY));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void CGraphicView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    PainterContext dc(p);
    OnPrepareDC(dc, *this);
    const QRect r = event->rect();
    // QRect's bottomRight is the last pixel inside, and conversion rounds to the nearest unit. The
    // margins here make the fill reach past the exposed area on all sides.
    const CPoint topLeft = DeviceToLogical(r.topLeft());
    const CPoint bottomRight = DeviceToLogical(r.bottomRight() + QPoint(2, 2));
    OnDraw(dc, CRect{topLeft.x - 1, topLeft.y - 1, bottomRight.x + 1, bottomRight.y + 1});
    DrawFeedback(dc);
    DrawSelectionFeedback(dc);
    // The caret is already in device pixels, so the painter fills it directly, on top of
    // everything else.
    if (m_caret)
        p.fillRect(*m_caret, Qt::black);
}

void CGraphicView::DrawFeedback(PainterContext& dc)
{
    const Feedback f = CurrentFeedback();
    if (f.kind == Feedback::Kind::None)
        return;
    // Pen, brush, font and text colours change below; Restore hands the context back unchanged to
    // the selection feedback that follows.
    dc.Save();
    dc.SetPen(LogPen{PS_DOT, {1, 1}, 0});
    dc.SetNullBrush();
    switch (f.kind) {
    case Feedback::Kind::Line: dc.Line(f.from, f.to); break;
    case Feedback::Kind::Rect:
        // The drag may run in any direction, so the corners are put in order first.
        dc.Rectangle(CRect{std::min(f.from.x, f.to.x), std::min(f.from.y, f.to.y), std::max(f.from.x, f.to.x),
                           std::max(f.from.y, f.to.y)});
        break;
    case Feedback::Kind::Figure: {
        // Segments already placed appear solid in the current pen and colour; the segment still
        // following the mouse is dotted.
        dc.SetPen(LogPen{PS_SOLID, {m_penWidth, m_penWidth}, m_foreColor});
        if (f.vertices.size() > 1)
            dc.Polyline(f.vertices);
        dc.SetPen(LogPen{PS_DOT, {1, 1}, 0});
        dc.Line(f.from, f.to);
        break;
    }
    case Feedback::Kind::Text:
        if (!m_typedText.empty()) {
            dc.SetFont(CreationFont(Attributes()));
            dc.SetTextColor(m_foreColor);
            dc.SetBackground(true, m_fillColor);
            dc.Text(m_textOrigin.x, m_textOrigin.y, m_typedText);
        }
        break;
    case Feedback::Kind::None: break;
    }
    dc.Restore();
}

void CGraphicView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    // The comparison is exact: Shift together with Ctrl does not count as Shift.
    OnLButtonDown(DeviceToLogical(event->position().toPoint()), event->modifiers() == Qt::ShiftModifier);
}

void CGraphicView::mouseMoveEvent(QMouseEvent* event)
{
    const CPoint p = DeviceToLogical(event->position().toPoint());
    ShowCursorPosition(p);
    // A move event names no single button, so the held state is read from buttons().
    OnMouseMove(p, (event->buttons() & Qt::LeftButton) != 0);
}

void CGraphicView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    OnLButtonUp(DeviceToLogical(event->position().toPoint()), event->modifiers() == Qt::ShiftModifier);
    emit commandStateChanged();
}

void CGraphicView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is the double click alone: it adds no vertex.
    if (event->button() != Qt::LeftButton)
        return;
    OnLButtonDblClk(DeviceToLogical(event->position().toPoint()));
    emit commandStateChanged();
}

void CGraphicView::keyPressEvent(QKeyEvent* event)
{
    // Backspace comes before the selection branch, so it reaches OnChar even while objects are
    // selected.
    if (event->key() == Qt::Key_Backspace) {
        OnChar(8);
        return;
    }
    if (m_tool == tool::kSelect && (m_currentObject || !m_selection.empty())) {
        if (const auto key = EditKeyOf(event->key())) {
            OnKeyDown(*key);
            emit commandStateChanged();
        }
        // With a selection, keys that are no editing key end here and are not taken as typed text.
        return;
    }
    const QString text = event->text();
    if (text.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // UCS-4 keeps a character outside the basic plane in one piece, giving one OnChar call instead
    // of two surrogate halves.
    for (const char32_t c : text.toUcs4())
        OnChar(c);
}

void CGraphicView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Only a popup or a change of active window ends the capture; focus moving within the window
    // does not.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        OnCaptureLost();
}

void CGraphicView::PressSelectButton()
{
    if (CMainFrame* frame = m_app.MainFrame())
        frame->CheckToolBoxButton(cmd::kSelect);
}

bool CGraphicView::RunCornerDialog(float& ratio)
{
    ui::CRoundRectDlg dlg(m_app.services, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Written only on acceptance, so a cancelled dialog leaves the caller's ratio as it was.
    ratio = static_cast<float>(dlg.roundness());
    return true;
}

void CGraphicView::ShowMessage(const std::string& text) { m_app.log().Show(Message{text, "", MessageKind::Warning}); }

DrawContext& CGraphicView::MeasuringContext()
{
    // Built on first use and kept. The image gets its resolution before the painter opens on it,
    // and the mapping is set afresh on each call.
    if (!m_measureContext) {
        const int dotsPerMeter = static_cast<int>(std::lround(logicalDpiY() / 0.0254));
        m_measureImage.setDotsPerMeterX(dotsPerMeter);
        m_measureImage.setDotsPerMeterY(dotsPerMeter);
        m_measurePainter = std::make_unique<QPainter>(&m_measureImage);
        m_measureContext = std::make_unique<PainterContext>(*m_measurePainter);
    }
    OnPrepareDC(*m_measureContext, m_measureImage);
    return *m_measureContext;
}

// One more pixel on each side catches edges that lie on the rectangle's border.
void CGraphicView::InvalidateLogical(const CRect& r) { update(LogicalToDevice(r).adjusted(-1, -1, 1, 1)); }

void CGraphicView::UpdateAllViews()
{
    for (CGraphicView* view : m_app.ViewsOf(GetDocument()))
        view->update();
}

void CGraphicView::ShowCaret(CPoint at, int width, int height)
{
    const Mapping m = ScreenMapping();
    const QRect device = LogicalToDevice(CRect{at.x, at.y, at.x, at.y});
    // At least one pixel each way, or a thin caret would vanish: width 1 at scale 0.75 truncates
    // to 0.
    m_caret = QRect(device.topLeft(), QSize(std::max(1, static_cast<int>(width * m.scaleX)),
                                            std::max(1, static_cast<int>(height * m.scaleY))));
    update();
}

void CGraphicView::HideCaret()
{
    if (m_caret) {
        m_caret.reset();
        update();
    }
}

void CGraphicView::FeedbackChanged() { update(); }

// --- commands ---------------------------------------------------------------------------------

bool CGraphicView::HandlesCommand(int id) const
{
    return HandlerOf(id) == Handler::View || IsEditingCommand(id);
}

void CGraphicView::OnCommand(int id)
{
    if (FindToolCommand(id)) {
        OnToolCommand(id);
    } else {
        switch (id) {
        case cmd::kPalette: OnShowPalette(); break;
        case cmd::kLineProperties: OnLineProperties(); break;
        case cmd::kDashStyle: OnDashStyle(); break;
        case cmd::kFillStyle: OnFillStyle(); break;
        case cmd::kFontStyle: OnFontStyle(); break;
        case cmd::kForeColour: OnForeColour(); break;
        case cmd::kFillColour: OnFillColour(); break;
        case cmd::kInsertBitmap: OnInsertBitmap(); break;
        case cmd::kPrint:
        case cmd::kPrintDirect: OnPrint(); break;
        case cmd::kPrintPreview: OnPrintPreview(); break;
        case cmd::kDownload: DownloadPictures(); break;
        case cmd::kStoreLibraryGroup: StoreLibraryGroup(); break;
        case cmd::kImportLibraryGroup: ImportLibraryGroup(); break;
        case cmd::kOpenLibraryGroup: OpenLibraryGroup(); break;
        case cmd::kCursorPosition: OnCursorPosition(); break;
        case cmd::kLayerTable: OnLayerTable(); break;
        case cmd::kGrid: OnGrid(); break;
        case cmd::kRefresh: OnRefresh(); break;
        case cmd::kPictureProperties: OnPictureProperties(); break;
        case cmd::kSaveObjects: SaveObjects(); break;
        case cmd::kReadObjects: ReadObjects(); break;
        case cmd::kFaceplates: OnFaceplates(); break;
        case cmd::kTooltip: OnTooltip(); break;
        case cmd::kDatabaseBrowse: RunDatabaseBrowse(this, g_pointDatabase, g_stationNumbers); break;
        default:
            // Identifiers that are neither a tool, a case above nor an editing command do nothing,
            // though the signal below is still emitted.
            if (IsEditingCommand(id))
                OnEditingCommand(id);
            break;
        }
    }
    emit commandStateChanged();
}

bool CGraphicView::CommandChecked(int) const { return false; }

void CGraphicView::PlacePalette()
{
    CMainFrame* frame = m_app.MainFrame();
    if (!frame || m_paletteMoved)
        return;
    // Not where it was put: the user moved it, and there it stays.
    if (m_paletteAt && m_paletteWnd->pos() != *m_paletteAt) {
        m_paletteMoved = true;
        return;
    }
    // Shown but not framed yet: where a move would put its frame is known only once the window
    // manager has framed it, which moves it and so places it again.
    if (m_paletteWnd->isVisible() && m_paletteWnd->frameGeometry() == m_paletteWnd->geometry())
        return;
    const QPoint at = frame->MdiArea()->mapToGlobal(QPoint(kPaletteLeft, 0));
    // Recorded before the move, because the move can raise the moved signal and re-enter this
    // method; with the old value, that would look like a move by the user.
    m_paletteAt = at;
    if (m_paletteWnd->pos() != at)
        m_paletteWnd->move(at);
}

void CGraphicView::ShowPalette(bool shown)
{
    if (shown)
        PlacePalette();
    m_paletteWnd->setVisible(shown);
}

void CGraphicView::OnShowPalette()
{
    ShowPalette(!m_paletteWnd->isVisible());
    ResetToSelectTool();
}

void CGraphicView::Activated(bool active)
{
    ShowPalette(active);
    // The window exists only after its first use, and activating the view again does not bring it
    // back.
    if (!active && m_cursorPosWnd)
        m_cursorPosWnd->hide();
}

void CGraphicView::OnLineProperties()
{
    ui::CLineTypeDlg dlg(m_lineStyle, this);
    // A negative index means nothing was picked, so accepting without a choice changes nothing.
    if (dlg.exec() == QDialog::Accepted && dlg.chosenIndex() >= 0)
        ApplyLineStyle(dlg.chosenIndex());
}

void CGraphicView::OnDashStyle()
{
    ui::CDashLineDlg dlg(m_dashStyle, this);
    if (dlg.exec() == QDialog::Accepted && dlg.dashKind() >= 0)
        ApplyDashStyle(dlg.dashKind());
}

void CGraphicView::OnFillStyle()
{
    ui::CFillStyleDlg dlg(m_fillKind, m_app.services, this);
    if (dlg.exec() == QDialog::Accepted && dlg.choice().entry >= 0)
        ApplyFillStyle(dlg.choice());
}

void CGraphicView::OnFontStyle()
{
    // The dialog starts from these fixed values each time, not from the font chosen last.
    LogFont initial;
    initial.height = 20;
    initial.weight = 200;
    initial.faceName = "宋体";
    if (!m_app.services.chooseFont)
        return;
    if (const auto font = m_app.services.chooseFont(initial, this))
        ApplyFont(*font, m_foreColor);
}

void CGraphicView::OnForeColour()
{
    // Sets only the editor's current colour; a cancelled dialog or an unset service leaves it
    // alone.
    if (m_app.services.chooseColour)
        if (const auto c = m_app.services.chooseColour(m_foreColor, this))
            m_foreColor = *c;
}

void CGraphicView::OnFillColour()
{
    if (m_app.services.chooseColour)
        if (const auto c = m_app.services.chooseColour(m_fillColor, this))
            m_fillColor = *c;
}

void CGraphicView::OnInsertBitmap()
{
    const auto chosen = m_app.ChooseFile(BitmapOpenDialog());
    if (!chosen) {
        // A cancelled choice leaves the bitmap command and returns to the select tool.
        ResetToSelectTool();
        return;
    }
    InsertBitmap(*chosen);
}

void CGraphicView::PrintPicture(QPrinter& printer)
{
    QPainter p(&printer);
    PainterContext dc(p, {}, true);
    OnPrepareDC(dc, printer);
    // The printable area in printer pixels, turned into units for the background fill: at 600 dpi,
    // 6000 pixels are 960 units.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const CPoint corner = dc.DPtoLP(QPoint(page.width(), page.height()));
    OnDraw(dc, CRect{0, 0, corner.x, corner.y});
}

bool CGraphicView::PrintToPdf(const std::filesystem::path& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageOrientation(QPageLayout::Landscape);
    PrintPicture(printer);
    std::error_code ec;
    // PrintPicture's painter has ended by now, so the file is written. On failure file_size
    // returns the largest value, which is above 0, so the error code must be tested too.
    return std::filesystem::file_size(file, ec) > 0 && !ec;
}

void CGraphicView::OnPrint()
{
    // The printer belongs to the application, so settings chosen here also hold for the preview
    // and later prints.
    QPrintDialog dlg(&m_app.Printer(), this);
    if (dlg.exec() == QDialog::Accepted)
        PrintPicture(m_app.Printer());
}

void CGraphicView::OnPrintPreview()
{
    QPrintPreviewDialog dlg(&m_app.Printer(), this);
    // The preview may ask for the page several times, for example after a change of page layout,
    // and each request draws the picture again.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintPicture(*printer); });
    dlg.exec();
}

} // namespace dcs::graphics
