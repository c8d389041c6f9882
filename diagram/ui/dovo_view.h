// CDovoView: the view of the station's diagram in the main frame. It shows one page at a time at
// the zoom chosen in the frame's zoom box, with the dot grid and the page frame while they are
// switched on, turns mouse and keys into calls on the editor's core (drawing tools, selection,
// editing), carries out the view's commands (clipboard, pages, jump, display switches, paper
// sizes, printing) and owns the modeless page list.
#pragma once

#include "diagram/model/diagram_editor.h"
#include "platform/draw/draw_context.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <optional>

class QPrinter;

namespace dcs::diagram {

class CDovoApp;
class ControllerLink;
class OnlineChangeLog;
class CPageListDlg;
class CZoomComboBox;

// The clipboard format of diagram objects, as a MIME type.
QString DiagramClipboardMime();

class CDovoView : public QWidget, public DiagramEditor {
    Q_OBJECT
public:
    explicit CDovoView(CDovoApp& app, QWidget* parent = nullptr);
    ~CDovoView() override;

    // Shows the document as it now is (after a load or a reset).
    void OnInitialUpdate();
    // The zoom box whose value the view takes.
    void AttachZoomBox(CZoomComboBox* box);
    QSize sizeHint() const override;

    // The view's commands: carried out, enabled, checked.
    bool HandlesCommand(int id) const;
    void OnCommand(int id);
    bool CommandEnabled(int id) const;
    bool CommandChecked(int id) const;

    // Draws the current page as the screen or the printer shows it.
    void OnDraw(DrawContext& dc, bool printing);
    // Prints every page of the page list, in list order, one page per sheet.
    void PrintPages(QPrinter& printer);
    // Prints to a PDF file without dialogs; false when the file cannot be written.
    bool PrintToPdf(const std::filesystem::path& file);

    // The modeless page list (exists with the view; shown while open).
    CPageListDlg* PageList() const { return m_pageList; }
    // The context menu while it is open.
    QMenu* ContextMenu() const { return m_contextMenu; }

    // A block's properties: its dialog; after "确定" the online change through the view's link.
    void EditProperties(CQvObj& obj) override;
    // The view's link to the station's controller, made at its first use (after the start-up has
    // read the controller host's address).
    ControllerLink& OnlineLink();

    // IDiagramView.
    bool IsOnline() const override;
    bool ShowBlockNumbers() const override;
    bool ShowPointNames() const override;

    QString m_projectName;

signals:
    // The cursor position on the page, for the status bar.
    void coordinatesChanged(QString text);
    // A command changed what the frame shows (check marks, enabled items).
    void commandStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // DiagramEditor.
    int Rights() const override;
    bool ReadOnly() const override;
    void InvalidateDevice(const DeviceRect& r) override;
    void InvalidateAll(bool erase) override;
    void ExtentChanged() override;
    void ShowCoordinates(CPoint logical) override;
    std::optional<NewPageInput> RunNewPageDialog(int proposedPage, int period) override;
    std::optional<PageProperties> RunPagePropertiesDialog(const PageProperties& shown) override;
    std::optional<PageBlock> ChooseJumpSource(const std::vector<PageBlock>& candidates) override;
    std::optional<PageBlock> ChooseJumpTarget(const std::vector<PageBlock>& candidates) override;
    bool PageListOpen() const override;
    void PageListAdded(int page, const std::string& title) override;
    void PageListRefresh() override;
    void PageListSelect() override;

public:
    void SetToolCursor(ToolCursor cursor) override;
    void ShowFocusRect(const std::optional<DeviceRect>& rect) override;

private:
    void OnZoomSelected(int index);
    void OnZoomFocusLost();
    void SetZoom(double zoom);
    void OnCopy();
    void OnPaste();
    void OnPageListSwitch();
    void OnPageInfo();
    void OnPrint();
    void OnPrintPreview();
    void OnPrintSetup();
    void OpenContextMenu(QPoint global);
    QSize ScrollSize() const;

    CDovoApp& m_app;
    CZoomComboBox* m_zoomBox = nullptr;
    QString m_lastZoomText = "100%";
    std::optional<DeviceRect> m_focusRect;
    CPageListDlg* m_pageList = nullptr;
    QPointer<QMenu> m_contextMenu;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<OnlineChangeLog> m_changeLog;
    std::unique_ptr<ControllerLink> m_link;
};

} // namespace dcs::diagram
