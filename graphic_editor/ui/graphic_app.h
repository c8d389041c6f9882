// CGraphicApp: Graphic's application object. InitInstance runs the start-up (one running copy, the
// profile, the main frame with its tool box, the working folder, the pictures of the command line
// or a new picture, the tip of the day). It keeps the open pictures with their windows (new, open,
// the editor's own open command with the picture state file, new window, close with the save
// question), the recent file list, and answers what the documents ask of the windows.
#pragma once

#include "graphic_editor/doc/file_dialog_request.h"
#include "graphic_editor/doc/graphic_doc.h"
#include "graphic_editor/doc/graphic_profile.h"
#include "graphics/ui/dialog_services.h"
#include "platform/log/log.h"

#include <QStringList>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace dcs::graphics {

class CMainFrame;
class CChildFrame;
class CGraphicView;

class CGraphicApp : public DocumentHost {
public:
    explicit CGraphicApp(Log& log);
    ~CGraphicApp() override;
    CGraphicApp(const CGraphicApp&) = delete;
    CGraphicApp& operator=(const CGraphicApp&) = delete;

    // The start-up with the picture files of the command line; false when the program is to end.
    bool InitInstance(const QStringList& files = {});
    enum class End { None, AnotherInstance, Refused };
    End end() const { return m_end; }
    // The tip of the day at start: shown when its show-at-start flag is set.
    void ShowTipOfTheDay();
    void OnTipOfTheDay();
    void OnAbout();

    CMainFrame* MainFrame() const { return m_frame.get(); }

    // --- pictures ----------------------------------------------------------------------------
    // A new empty picture in a new window ("Graphi1", "Graphi2", ...).
    CGraphicDoc* OnFileNew();
    // The editor's open command (dialog "读入图元", picture state file, document fields).
    void OnFileOpen();
    // Opens a picture file: an open picture's window is activated; otherwise a new document and
    // window are made and the file is loaded. Null when the file cannot be read (told).
    CGraphicDoc* OpenDocumentFile(const std::filesystem::path& file);
    // The open command's steps after the dialog, for the chosen file.
    CGraphicDoc* OpenThroughEditor(const std::filesystem::path& file);
    // Loads another picture file into an open picture's window, which then carries that file's
    // title and path (a later save writes the loaded file) and forgets its undo steps. A changed
    // picture is asked to be saved first. A file that another picture's window shows is not read:
    // that window is activated. False when the file was not loaded (shown elsewhere, the user
    // cancels, or the file cannot be read, told); the picture then stays as it was.
    bool LoadIntoDocument(CGraphicDoc& doc, const std::filesystem::path& file);
    // A second window of the active picture.
    void OnWindowNew();
    // Asks to save a changed picture; false when the user cancels.
    bool SaveModified(CGraphicDoc& doc);
    // Every changed picture asked for; false when the user cancels.
    bool SaveAllModified();
    // A picture window may close: the last window of a changed picture asks to save it.
    bool CanCloseFrame(CChildFrame& frame);
    // A picture window closed: the last window of its picture closes the picture.
    void FrameClosed(CChildFrame& frame);
    // Closes every picture (marking its state line) without questions.
    void CloseAllDocuments();
    void MarkPictureOpen(const std::filesystem::path& projectFolder, const std::filesystem::path& stateFile,
                         const std::string& title);

    const std::vector<std::shared_ptr<CGraphicDoc>>& Documents() const { return m_docs; }
    // Whether a picture other than `doc` is stored in the file, shown in a window.
    bool ShownElsewhere(const CGraphicDoc& doc, const std::filesystem::path& file) const;
    // The text that tells that a picture other than the one saved is stored in the file.
    static std::string ShownElsewhereText(const std::filesystem::path& file);
    CGraphicView* ActiveView() const;
    CGraphicDoc* ActiveDocument() const;
    std::vector<CGraphicView*> ViewsOf(const CGraphicDoc& doc) const;
    RecentFileList& Recent() { return m_recent; }
    QPrinter& Printer();

    // --- what the windows use ------------------------------------------------------------------
    // The file dialogs (tests answer them).
    std::function<std::optional<std::filesystem::path>(const FileDialogRequest& request)> chooseFile;
    // The colour and font dialogs of the attribute commands and the property dialogs.
    ui::DialogServices services;
    // The autosave period, taken when the main window is made (tests shorten it).
    std::chrono::milliseconds autosaveInterval{120000};
    // The primary screen's size.
    std::function<std::pair<int, int>()> screenSize;

    // DocumentHost.
    Log& log() override { return m_log; }
    std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override;
    void ResetToSelectTool() override;
    std::pair<int, int> ScreenSize() override;
    void DocumentSaved(const std::filesystem::path& file) override;
    bool MayStoreInto(const CGraphicDoc& doc, const std::filesystem::path& file) override;

private:
    CChildFrame* CreateFrame(const std::shared_ptr<CGraphicDoc>& doc);
    // The open picture stored in `file`, other than `except`; null when none.
    CGraphicDoc* DocumentOfFile(const std::filesystem::path& file, const CGraphicDoc* except = nullptr) const;
    // Brings a window of the picture to the front.
    void ActivateDocument(const CGraphicDoc& doc);
    // The window's view leaves its picture; the picture closes with its last window.
    void WindowGone(CChildFrame& frame);
    void RemoveDocument(CGraphicDoc& doc);
    void TitlesChanged();

    Log& m_log;
    End m_end = End::None;
    std::unique_ptr<CMainFrame> m_frame;
    std::vector<std::shared_ptr<CGraphicDoc>> m_docs;
    RecentFileList m_recent;
    int m_untitled = 0;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace dcs::graphics
