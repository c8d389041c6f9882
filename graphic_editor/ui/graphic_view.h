// CGraphicView: the editing view of one picture window. It maps the picture's logical units to the
// screen (window extent 3840 x 1024, viewport scaled by the display's dots per inch / 96), paints
// the background, the grid and the objects with the drawing tools' feedback over them, prints and
// previews the picture, turns mouse and keys into calls on the editor's core, carries out the
// drawing attribute commands and owns the colour palette window.
#pragma once

#include "graphic_editor/doc/selection_editor.h"
#include "platform/draw/qt/painter_context.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

class QMenu;
class QPrinter;

namespace dcs::graphics {

class CGraphicApp;
class CColorPaletteDlg;
class CDownloadDlg;
class CGraphLibDlg;
class CCursorPosDlg;
class CLayerTableDlg;
class CPictureSetDlg;
class COperSet1;

// The scroll area of a picture window, in pixels.
inline constexpr int kScrollWidth = 3072;
inline constexpr int kScrollHeight = 768;

// Logical units to pixels on a device of the given dots per inch: the viewport extent
// (3840 x dpiX / 96) x (1024 x dpiY / 96), truncated, over the window extent 3840 x 1024.
Mapping PictureMapping(int dpiX, int dpiY);

// The editing key of a Qt key; nothing for a modifier pressed alone.
std::optional<EditKey> EditKeyOf(int key);

class CGraphicView : public QWidget, public SelectionEditor {
    Q_OBJECT
public:
    CGraphicView(CGraphicApp& app, CGraphicDoc& doc, QWidget* parent = nullptr);
    ~CGraphicView() override;

    // The first update: point database, font of new texts, scroll size.
    void OnInitialUpdate();
    // The mapping of a painting context on `device`.
    void OnPrepareDC(PainterContext& dc, const QPaintDevice& device) const;
    // Paints the picture (background, grid, objects in list order) over the logical rectangle.
    void OnDraw(DrawContext& dc, const CRect& area);
    // The picture as the screen of `dpi` dots per inch shows it, `size` pixels from the origin.
    QImage Render(QSize size, int dpi);

    // The view's commands.
    bool HandlesCommand(int id) const;
    void OnCommand(int id);
    bool CommandChecked(int id) const;
    bool CommandEnabled(int id) const { return !IsEditingCommand(id) || EditingCommandEnabled(id); }

    void OnShowPalette();
    void OnLineProperties();
    void OnDashStyle();
    void OnFillStyle();
    void OnFontStyle();
    void OnForeColour();
    void OnFillColour();
    void OnInsertBitmap();
    // "文件下装": the download dialog, then the pictures of its folder to its station.
    void DownloadPictures();
    // The library: "存储图形", "引入图形", "编辑图库"; a library file appended to the picture.
    void StoreLibraryGroup();
    void ImportLibraryGroup();
    void OpenLibraryGroup();
    bool InsertLibraryFile(const std::filesystem::path& file);
    // "光标位置(&C)": the cursor-position window, made on first use, shown or hidden; then the
    // select tool.
    void OnCursorPosition();
    // "底图层次表": the layer table of the picture folder; the picture taken there is loaded into
    // this window, which then carries its title and path.
    void OnLayerTable();
    // "对齐网格" (the dot grid on or off) and "刷新".
    void OnGrid();
    void OnRefresh();
    // "画面属性": the picture properties dialog, preset from the picture; OK gives every object the
    // new background colour and marks the picture modified.
    void OnPictureProperties();
    // "保存图元": a copy of the picture into a chosen file (title and path stay).
    void SaveObjects();
    // "读入图元": a chosen picture file loaded into this window, retitled to it.
    void ReadObjects();
    // "操作器": the faceplate sheet; "提示框设置": the prompt text dialog (its text is not kept).
    void OnFaceplates();
    void OnTooltip();
    // The pop-up menu "弹出菜单" (made for each showing; the caller owns it).
    QMenu* MakePopupMenu();
    CPictureSetDlg* PictureSetDlg() const { return m_pictureSetDlg; }
    COperSet1* OperSet() const { return m_operSet; }
    CCursorPosDlg* CursorPosWnd() const { return m_cursorPosWnd; }
    // Printing: the printer's page holds the picture at its physical size.
    void PrintPicture(QPrinter& printer);
    bool PrintToPdf(const std::filesystem::path& file);
    void OnPrint();
    void OnPrintPreview();

    CColorPaletteDlg* Palette() const { return m_paletteWnd; }
    // The palette is shown whenever the view becomes active ("显示调色板" hides it until then) and
    // hidden, with the cursor-position window, when the view becomes inactive. It never takes the
    // keyboard from the main window.
    void Activated(bool active);
    // Puts the palette at its place, its frame's top-left corner 200 dialog units (300 pixels)
    // right of the top-left corner of the picture windows' area, just below the menu bar, as that
    // area lies on the screen now; called again whenever the area moves (a window manager frames
    // and places the main window after it was shown). Once the user moved it, it stays where
    // the user put it.
    void PlacePalette();
    // Logical point of a point on the widget.
    CPoint DeviceToLogical(QPoint p) const;
    QRect LogicalToDevice(const CRect& r) const;
    CGraphicApp& App() const { return m_app; }

    // The caret of the text tool (device rectangle), when shown.
    std::optional<QRect> Caret() const { return m_caret; }

signals:
    void commandStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // GraphicEditor.
    void PressSelectButton() override;
    bool RunCornerDialog(float& ratio) override;
    void ShowMessage(const std::string& text) override;
    DrawContext& MeasuringContext() override;
    void InvalidateLogical(const CRect& r) override;
    void UpdateAllViews() override;
    void ShowCaret(CPoint at, int width, int height) override;
    void HideCaret() override;
    void FeedbackChanged() override;
    CGraphicView* OwnerView() override { return this; }
    // SelectionEditor.
    bool EditObjectProperties(CDraw& object) override;
    TurnAngle RunTurnDialog() override;
    DrawObjectList& Clipboard() override;
    // The picture's other windows let go of the objects that left it, and repaint.
    void OtherEditorsLetGo() override;

private:
    void DrawFeedback(PainterContext& dc);
    void DrawSelectionFeedback(PainterContext& dc);
    void ShowCursorPosition(CPoint p);
    void ShowPalette(bool shown);
    // The picture's background into every window of it.
    void BackgroundToEveryView();
    // Every window of the picture after another picture file was loaded into one of them.
    void PictureLoaded();
    Mapping ScreenMapping() const;

    CGraphicApp& m_app;
    CColorPaletteDlg* m_paletteWnd = nullptr;
    CDownloadDlg* m_downloadDlg = nullptr;
    CGraphLibDlg* m_graphLibDlg = nullptr;
    CCursorPosDlg* m_cursorPosWnd = nullptr;
    CLayerTableDlg* m_layerTableDlg = nullptr;
    CPictureSetDlg* m_pictureSetDlg = nullptr;
    COperSet1* m_operSet = nullptr;
    std::optional<QPoint> m_paletteAt; // where the palette was put last
    bool m_paletteMoved = false;       // the user put it elsewhere
    std::optional<QRect> m_caret;
    // Texts are measured on an image of the screen's resolution.
    QImage m_measureImage{1, 1, QImage::Format_RGB32};
    std::unique_ptr<QPainter> m_measurePainter;
    std::unique_ptr<PainterContext> m_measureContext;
};

} // namespace dcs::graphics
