// The picture document.
#include "graphic_editor/doc/graphic_doc.h"

#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/picture_classes.h"
#include "graphic_editor/doc/picture_state_file.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/doc/screen_size_file.h"
#include "platform/file/file.h"

#include <algorithm>
#include <cstdio>

namespace dcs::graphics {

namespace {

std::string Formatted(const char* format, const std::string& argument)
{
    const int n = std::snprintf(nullptr, 0, format, argument.c_str());
    std::string out(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, argument.c_str());
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

} // namespace

FileDialogRequest PictureSaveDialog()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = kSavePictureTitle;
    request.filter = kPictureFilter;
    request.defaultExtension = kPictureExtension;
    request.initialFolder = PictureFolder();
    return request;
}

FileDialogRequest PictureOpenDialog(const std::filesystem::path& folder)
{
    return OpenFileDialog(kOpenPictureTitle, kPictureFilter, kPictureExtension, "*.grap", folder);
}

CGraphicDoc::CGraphicDoc() { g_pictureMarker = kMarkerNewDocument; }

PictureHeader CGraphicDoc::Header() const
{
    PictureHeader h;
    h.marker = g_pictureMarker;
    h.properties.backColour = m_backColor;
    h.properties.level = m_level;
    h.properties.parentName = m_parentName;
    h.properties.width = m_width;
    h.properties.height = m_height;
    h.properties.backColourIndex = m_backColorIndex;
    h.properties.pictureName = m_pictureName;
    return h;
}

PictureExtent CGraphicDoc::ComputeExtent()
{
    const PictureExtent e = graphics::ComputeExtent(m_objects);
    m_width = e.width;
    m_height = e.height;
    return e;
}

void CGraphicDoc::GiveObjectsTheView()
{
    CGraphicView* view = FirstView();
    for (const auto& o : m_objects)
        o->view = view;
}

void CGraphicDoc::TakePicture(Picture&& picture)
{
    const PictureProperties& p = picture.header.properties;
    g_pictureMarker = picture.header.marker;
    m_backColor = p.backColour;
    m_level = p.level;
    m_parentName = p.parentName;
    m_width = p.width;
    m_height = p.height;
    m_backColorIndex = p.backColourIndex;
    m_pictureName = p.pictureName;
    m_objects.insert(m_objects.end(), picture.objects.begin(), picture.objects.end());
    GiveObjectsTheView();
}

void CGraphicDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ComputeExtent();
        PictureHeader h = Header();
        h.Exchange(ar);
        ar.ReserveObjects(m_objects.size());
        ExchangeDrawList(ar, m_objects);
        GiveObjectsTheView();
        return;
    }
    Picture picture;
    picture.header.Exchange(ar);
    ExchangeDrawList(ar, picture.objects);
    TakePicture(std::move(picture));
}

Bytes CGraphicDoc::StoreBytes()
{
    CArchive ar;
    Serialize(ar);
    return ar.takeBuffer();
}

bool CGraphicDoc::OnOpenDocument(const std::filesystem::path& file, Log& log)
{
    try {
        const Bytes bytes = readFile(file);
        Picture picture = LoadPicture(bytes, PictureClassRegistry(), file.string());
        m_objects.clear();
        TakePicture(std::move(picture));
    } catch (const FileError& e) {
        log.Show(Message{Formatted(kPictureUnreadable, e.what()), "", MessageKind::Error});
        return false;
    } catch (const ArchiveError& e) {
        log.Show(Message{Formatted(kPictureUnreadable, e.what()), "", MessageKind::Error});
        return false;
    }
    m_pathName = file;
    m_title = PictureFileName(file);
    m_modified = false;
    return true;
}

bool CGraphicDoc::OnSaveDocument(const std::filesystem::path& file, Log& log)
{
    try {
        writeFileAtomic(file, StoreBytes(), 0664);
    } catch (const FileError& e) {
        log.Show(Message{Formatted(kPictureUnwritable, e.what()), "", MessageKind::Error});
        return false;
    }
    m_pathName = file;
    m_modified = false;
    return true;
}

void CGraphicDoc::OnFileSave(DocumentHost& host) { Save(host, false); }

void CGraphicDoc::OnFileSaveAs(DocumentHost& host) { Save(host, true); }

void CGraphicDoc::Save(DocumentHost& host, bool forceDialog)
{
    if (HasDuplicateObject(m_objects)) {
        host.log().Show(Message{kDuplicateOnSave, "", MessageKind::Warning});
        return;
    }
    std::filesystem::path target;
    const bool dialog = forceDialog || m_pictureTitle.empty();
    if (!dialog) {
        // A picture opened through the editor is stored in the working folder's picture folder,
        // wherever it came from.
        target = PictureFolderFile(m_fileName);
    } else {
        const auto chosen = host.ChooseFile(PictureSaveDialog());
        if (!chosen) {
            host.ResetToSelectTool();
            return;
        }
        target = *chosen;
    }
    if (!host.MayStoreInto(*this, target)) {
        host.ResetToSelectTool();
        return;
    }
    if (dialog) {
        m_fileName = PictureFileName(target);
        m_pictureTitle = PictureTitle(target);
        m_projectFolder = ProjectFolderOf(target);
    }
    m_lightFilePath = StateFileOf(m_projectFolder);
    if (!IsPictureListed(m_projectFolder, m_lightFilePath, m_pictureTitle, host.log()))
        AddPictureLine(m_lightFilePath, m_pictureTitle, host.log());
    if (!OnSaveDocument(target, host.log()))
        return;
    if (dialog)
        m_title = m_fileName;
    host.DocumentSaved(target);
    host.ResetToSelectTool();
    WriteScreenSize(host);
}

void CGraphicDoc::OnCloseDocument(Log& log)
{
    if (!m_lightFilePath.empty())
        MarkPictureClosed(m_projectFolder, m_lightFilePath, m_pictureTitle, log);
}

void CGraphicDoc::MarkPictureClosed(const std::filesystem::path& projectFolder,
                                    const std::filesystem::path& stateFile, const std::string& title, Log& log)
{
    graphics::MarkPictureClosed(projectFolder, stateFile, title, log);
}

bool CGraphicDoc::IsPictureListed(const std::filesystem::path& projectFolder, const std::filesystem::path& stateFile,
                                  const std::string& title, Log& log)
{
    return graphics::IsPictureListed(projectFolder, stateFile, title, log);
}

bool CGraphicDoc::AddPictureLine(const std::filesystem::path& stateFile, const std::string& title, Log& log)
{
    return graphics::AddPictureLine(stateFile, title, log);
}

void CGraphicDoc::WriteScreenSize(DocumentHost& host)
{
    const auto [width, height] = host.ScreenSize();
    graphics::WriteScreenSize(PictureFolderFile("writeXY.txt"), width, height);
}

int CGraphicDoc::RecordUndo(int kind, std::vector<UndoRecord> records)
{
    m_journal.Record(kind, std::move(records));
    return 1;
}

bool CGraphicDoc::Undo(Log& log)
{
    const auto result = m_journal.Undo(m_objects);
    if (result == UndoJournal::Result::Duplicate)
        log.Show(Message{kUndoDuplicate, "", MessageKind::Warning});
    return result == UndoJournal::Result::Done;
}

bool CGraphicDoc::Redo(Log& log)
{
    const auto result = m_journal.Redo(m_objects);
    if (result == UndoJournal::Result::Duplicate)
        log.Show(Message{kRedoDuplicate, "", MessageKind::Warning});
    return result == UndoJournal::Result::Done;
}

bool CGraphicDoc::ContainsObject(const CDraw* object) const
{
    return std::any_of(m_objects.begin(), m_objects.end(), [object](const auto& o) { return o.get() == object; });
}

void CGraphicDoc::AddView(CGraphicView* view) { m_views.push_back(view); }

void CGraphicDoc::RemoveView(CGraphicView* view) { std::erase(m_views, view); }

} // namespace dcs::graphics
