// CGraphicDoc: the document of one picture, a base picture (".grap") or a pop-up window (".wnd").
// It owns the picture's objects in drawing order and its properties, loads and stores the picture
// file, keeps the undo journal of the editing operations, and keeps the project's picture state
// file and the screen size file up to date when it is saved or closed. What its commands ask of the
// windows around them (the save dialog, messages, the select tool, the screen) goes through a
// DocumentHost.
#pragma once

#include "graphic_editor/doc/file_dialog_request.h"
#include "graphic_editor/doc/undo_journal.h"
#include "graphics/model/picture_file.h"
#include "platform/log/log.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dcs::graphics {

class CGraphicView;
class CGraphicDoc;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual Log& log() = 0;
    // The chosen file's full path; nothing on Cancel.
    virtual std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) = 0;
    // Presses the select button of the tool box and makes the select tool current.
    virtual void ResetToSelectTool() = 0;
    // The primary screen's width and height in pixels.
    virtual std::pair<int, int> ScreenSize() = 0;
    // The document's title or path changed (frames show it; the recent file list takes the path).
    virtual void DocumentSaved(const std::filesystem::path& file) = 0;
    // Whether the picture may be stored into the file: not when another picture's window shows
    // that file, whose next save would overwrite it (told).
    virtual bool MayStoreInto(const CGraphicDoc& doc, const std::filesystem::path& file) = 0;
};

class CGraphicDoc {
public:
    // A new, empty picture; the picture marker becomes 1.
    CGraphicDoc();
    CGraphicDoc(const CGraphicDoc&) = delete;
    CGraphicDoc& operator=(const CGraphicDoc&) = delete;

    // Stores or loads the picture file. Storing computes the extent first; loading reads the whole
    // picture before it takes anything over (an ArchiveError leaves the document as it was), and
    // copies the file's marker into g_pictureMarker. Both give every object the first view.
    void Serialize(CArchive& ar);
    // The picture file's bytes (with the extent computed).
    Bytes StoreBytes();

    // Reads a picture file into the document; a file that cannot be read or is damaged is told
    // (with its name) and leaves the document as it was.
    bool OnOpenDocument(const std::filesystem::path& file, Log& log);
    // Writes the picture file (through a temporary file beside it) and clears the modified flag;
    // a failure is told and changes nothing.
    bool OnSaveDocument(const std::filesystem::path& file, Log& log);

    // "保存(&S)" and "另存为...".
    void OnFileSave(DocumentHost& host);
    void OnFileSaveAs(DocumentHost& host);
    // The picture's window closes: its state line becomes "G".
    void OnCloseDocument(Log& log);

    // Marks the state line "G" (closing) and the project files.
    void MarkPictureClosed(const std::filesystem::path& projectFolder, const std::filesystem::path& stateFile,
                           const std::string& title, Log& log);
    bool IsPictureListed(const std::filesystem::path& projectFolder, const std::filesystem::path& stateFile,
                         const std::string& title, Log& log);
    bool AddPictureLine(const std::filesystem::path& stateFile, const std::string& title, Log& log);
    void WriteScreenSize(DocumentHost& host);

    // The extent of the objects, kept in m_width and m_height.
    PictureExtent ComputeExtent();

    // --- undo journal ---------------------------------------------------------------------
    // Records one step; returns 1.
    int RecordUndo(int kind, std::vector<UndoRecord> records);
    // Step back or forward; a duplicate is told ("UnDo操作。链表有重复，请检查!") and changes
    // nothing. True when a step was taken (m_records then holds its records).
    bool Undo(Log& log);
    bool Redo(Log& log);
    const std::vector<UndoRecord>& UndoRecords() const { return m_journal.Records(); }
    int StepCount() const { return m_journal.StepCount(); }
    int RedoDepth() const { return m_journal.RedoDepth(); }
    const UndoJournal& Journal() const { return m_journal; }
    // Forgets every step (another picture was loaded into the document).
    void ClearUndo() { m_journal = UndoJournal(); }

    bool ContainsObject(const CDraw* object) const;
    DrawObjectList& GetObjectList() { return m_objects; }
    const DrawObjectList& GetObjectList() const { return m_objects; }

    // --- title, path, modified flag, views --------------------------------------------------
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    const std::filesystem::path& GetPathName() const { return m_pathName; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    void AddView(CGraphicView* view);
    void RemoveView(CGraphicView* view);
    CGraphicView* FirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    const std::vector<CGraphicView*>& Views() const { return m_views; }

    // The header of the picture as it would be stored now (marker from g_pictureMarker).
    PictureHeader Header() const;

    // --- members, as the picture file and the editor's commands use them --------------------
    std::string m_pictureTitle; // title without extension; empty until opened by the open command or saved
    DrawObjectList m_objects;
    Color m_backColor = 0xFFFFFF;
    std::int32_t m_backColorIndex = 15;
    std::string m_pictureName = " ";
    std::int32_t m_level = 8;
    std::string m_parentName = " ";
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::filesystem::path m_projectFolder; // up to the picture's "Graph" folder, with a trailing separator
    std::filesystem::path m_lightFilePath; // m_projectFolder + "tesklight.txt"
    std::string m_fileName;                // file name with its extension

private:
    // Steps 2 to 9 of the save commands, from the target onward.
    void Save(DocumentHost& host, bool forceDialog);
    void GiveObjectsTheView();
    void TakePicture(Picture&& picture);

    UndoJournal m_journal;
    std::string m_title;
    std::filesystem::path m_pathName;
    bool m_modified = false;
    std::vector<CGraphicView*> m_views;
};

// The save dialog of the picture commands.
FileDialogRequest PictureSaveDialog();
// The open dialog of the editor's open command, starting in `folder`.
FileDialogRequest PictureOpenDialog(const std::filesystem::path& folder);

} // namespace dcs::graphics
