// DiagramEditor: what the diagram view keeps and does without a window: the page shown with its
// extent and zoom, the mapping between page and device units, the selection, who may edit, the
// routing of mouse and keys to the drawing tools, select, delete, copy and paste, the page commands
// and the jump to a connector's partner. The window layer derives from it and gives it what only a
// window has (repainting, the mouse capture, the cursor, the focus rectangle, dialogs, clipboard).
#pragma once

#include "diagram/model/diagram_view.h"
#include "platform/bytes/bytes.h"
#include "platform/log/log.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

class CDovoDoc;
class CQvObj;

// Key and button flags of mouse messages.
enum : int { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8 };
// Key codes the editor reacts to.
enum : int { VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_DELETE = 0x2E };

// A rectangle in device units (y growing downward).
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    DeviceRect Normalized() const;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

enum class ToolCursor { Arrow, Cross, SizeAll, SizeNWSE, SizeNESW };

// Update hints of the document's views.
enum : int { kHintAll = 0, kHintObject = 1, kHintList = 2, kHintRemoved = 3 };

// The page properties dialog's fields.
struct PageProperties {
    std::string title;
    int period = 1;
    int sheet = 0;
    std::string designUnit;
    std::string userUnit;
    std::string designer;
    std::string checker;
};

// A connector's page and block number, as the jump dialogs list them.
struct PageBlock {
    int page = 0;
    int block = 0;
    friend bool operator==(const PageBlock&, const PageBlock&) = default;
};

// What a paste did.
struct PasteResult {
    int pasted = 0;          // objects added
    std::string error;       // the clipboard could not be read: nothing was added
};

// The texts of the editor's messages.
inline constexpr const char* kMsgOnlyOnePage = "只存在一个页，请不要删除它！";
inline constexpr const char* kCapOnlyOnePage = "页删除操作错误";
inline constexpr const char* kAskDeletePage = "你确定删除该页吗？";
inline constexpr const char* kCapDeletePage = "删除页";
inline constexpr const char* kMsgPageListFull = "页表已满（共500页），不能再新建页！";
inline constexpr const char* kMsgClipboardDamaged = "剪贴板中的数据已损坏，没有粘贴任何模块：%s";
inline constexpr const char* kClipboardFormat = "MFC Draw Sample";

class DiagramEditor : public IDiagramView {
public:
    DiagramEditor(CDovoDoc& doc, Log& log);
    ~DiagramEditor() override;
    DiagramEditor(const DiagramEditor&) = delete;
    DiagramEditor& operator=(const DiagramEditor&) = delete;

    CDovoDoc& Document() const { return m_doc; }
    Log& log() const { return m_log; }

    // --- the view's state -------------------------------------------------------------------
    std::vector<CQvObj*> m_selection;
    int m_blockCount = 0;
    int m_lineCount = 0;
    int m_currentPage = 1;
    std::string m_currentPageTitle;
    std::vector<std::string> m_pageEntries; // 500
    int m_showGrid = 0;
    int m_showFrame = 0;
    std::vector<int> m_sheetNumbers;        // 501: sheet number by list position + 1
    int m_pageWidth = 1024;
    int m_pageHeight = 768;
    double m_zoom = 1.0;

    // --- IDiagramView ----------------------------------------------------------------------
    CPoint LogicalToDevice(CPoint p) const override;
    CPoint DeviceToLogical(CPoint p) const override;
    void InvalidateObject(const CQvObj& obj) override;
    int CurrentPage() const override { return m_currentPage; }
    bool IsSelected(const CQvObj* obj) const override;
    void ObjectsRemoved(const CQvObj* obj) override;

    DeviceRect DocToClient(const CRect& r) const;
    // The device rectangle that InvalidateObject repaints for an object.
    DeviceRect InvalidRect(const CQvObj& obj) const;

    // Takes the document's page, title and page list, the extent of the page shown (from the
    // document right after a load, else 1024 x 768), its counts, and makes itself the view of the
    // output connectors. Also run after a zoom change.
    void InitialUpdate();
    // Shows another page: the selection is emptied, the extent of that page's list position taken
    // (unchanged when the list has no such page), the document takes page and title.
    void SwitchPage(int page, const std::string& title);
    // The position of the current page's entry in the view's list.
    std::optional<int> CurrentEntry() const;
    // The document's update of its views.
    void OnUpdate(int hint, const std::vector<CQvObj*>* list = nullptr);

    // --- who may edit ----------------------------------------------------------------------
    // Rights word 2 and not read-only.
    bool MayEdit() const;

    // --- mouse and keys, forwarded to the current tool --------------------------------------
    void OnLButtonDown(int flags, CPoint device);
    void OnLButtonDblClk(int flags, CPoint device);
    void OnLButtonUp(int flags, CPoint device);
    void OnMouseMove(int flags, CPoint device);
    void OnRButtonDown(int flags, CPoint device);
    // True when the context menu is to open (nothing, or a block, under the point).
    bool OnRButtonUp(int flags, CPoint device);
    void OnKeyDown(int key, int flags);

    // --- selection ---------------------------------------------------------------------------
    void Select(CQvObj* obj, bool add = false);
    void Deselect(CQvObj* obj);
    void RemoveFromSelection(CQvObj* obj);
    void SelectWithinRect(const DeviceRect& rect, bool add);
    void SelectAll();
    bool CanSelectAll() const;

    // --- editing ------------------------------------------------------------------------------
    void DeleteLine(CQvObj* line);
    void DeleteBlock(CQvObj* block);
    void DeleteSelection();
    // The archive bytes of the selection (count and objects), as the clipboard holds them.
    Bytes CopySelection() const;
    // Pastes clipboard bytes onto the current page; nothing when `data` is null (the clipboard
    // offers no diagram objects). A damaged clipboard pastes nothing and is told.
    PasteResult Paste(const Bytes* data);

    // --- pages --------------------------------------------------------------------------------
    void OnNewPage();
    void OnDeletePage();
    void OnPageProperties();
    // A page picked in the page list window: another page shown marks the document modified (the
    // page shown is stored) and moves the monitoring while debugging.
    void OnPageChosen(int page, const std::string& title);
    // Shows a block that a check of the compiler names: the selection emptied, the block's page
    // shown with the given title and the extent of its list position, the block selected, the
    // whole view repainted. The document's current page stays; nothing goes to the controller.
    void BringIntoView(CQvObj& block, int page, const std::string& title);

    // --- jump to reference ---------------------------------------------------------------------
    bool CanJump() const;
    void OnJumpToReference();

    // --- display ------------------------------------------------------------------------------
    // Paper sizes: sets the current page's extent (document and view).
    void SetPaperSize(int width, int height);
    // The text of the title block's sheet field, "共%d张  第%d张".
    std::string SheetText() const;
    // Printing: every page of the page list in list order becomes the page shown while `drawPage`
    // runs; the page shown before comes back afterwards. Returns the number of pages.
    int ForEachPrintedPage(const std::function<void()>& drawPage);

protected:
    // What only a window has. The defaults do nothing, so that the core can be used without one.
    virtual int Rights() const { return 2; }
    virtual bool ReadOnly() const { return false; }
    virtual void InvalidateDevice(const DeviceRect&) {}
    virtual void InvalidateAll(bool /*erase*/) {}
    virtual void ExtentChanged() {}
    virtual void ShowCoordinates(CPoint /*logical*/) {}

public:
    // Tool services.
    virtual void SetCapture() { m_capture = true; }
    virtual void ReleaseCapture() { m_capture = false; }
    virtual bool HasCapture() const { return m_capture; }
    virtual void SetToolCursor(ToolCursor) {}
    // The rubber band: shown over the device rectangle, or hidden.
    virtual void ShowFocusRect(const std::optional<DeviceRect>&) {}
    // Opens the selected block's parameters.
    virtual void EditProperties(CQvObj& obj);

    // The new-page dialog's fields.
    struct NewPageInput {
        int page = 0;
        std::string title;
        int period = 1;
    };

protected:
    // Dialogs. Nothing means Cancel.
    virtual std::optional<NewPageInput> RunNewPageDialog(int proposedPage, int period);
    virtual std::optional<PageProperties> RunPagePropertiesDialog(const PageProperties& shown);
    virtual std::optional<PageBlock> ChooseJumpSource(const std::vector<PageBlock>& candidates);
    virtual std::optional<PageBlock> ChooseJumpTarget(const std::vector<PageBlock>& candidates);
    // The page list window: whether it is open, a page added, a refresh after a change.
    virtual bool PageListOpen() const { return false; }
    virtual void PageListAdded(int /*page*/, const std::string& /*title*/) {}
    virtual void PageListRefresh() {}
    virtual void PageListSelect() {}
    // The page list, when open, highlights the page shown (after every change of the page shown).
    void ShowPageInList();
    // The monitoring of the pages shown while debugging (nothing to do outside debugging).
    virtual bool FollowDebugPages(int /*fromPage*/, int /*toPage*/) { return true; }

private:
    void JumpTo(int page, int block);
    void UpdateAllViews(int hint, const std::vector<CQvObj*>* list = nullptr);

    CDovoDoc& m_doc;
    Log& m_log;
    bool m_capture = false;
};

} // namespace dcs::diagram
