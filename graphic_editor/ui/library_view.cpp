// The editing view's library commands: store the picture's group as a library file, import a
// library group through the browser, open a library file to edit.
#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/doc/picture_classes.h"
#include "graphic_editor/doc/picture_library.h"
#include "graphic_editor/ui/graph_lib_dlg.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"
#include "platform/file/file.h"

namespace dcs::graphics {

namespace {

// Moves groups of drawing objects between the open picture and library files. Storing writes the
// group that the check found and only then takes it out of the object list and the selection.
// Inserting loads a group, ties it to this view and appends it to the object list. Import gets its
// path from the library browser and open gets it from a file dialog, and both then go through
// InsertLibraryFile.
FileDialogRequest LibraryDialog(FileDialogRequest::Mode mode)
{
    FileDialogRequest request;
    request.mode = mode;
    request.title = mode == FileDialogRequest::Mode::Save ? kStoreLibraryTitle : kOpenLibraryTitle;
    request.filter = kLibraryFilter;
    request.defaultExtension = kLibraryExtension;
    request.initialName = "*.dra";
    request.initialFolder = LibraryFolder();
    return request;
}

} // namespace

void CGraphicView::StoreLibraryGroup()
{
    const LibraryStoreCheck check = CheckLibraryStore(GetDocument().GetObjectList());
    // With fewer than two objects a message does not stop the command here: the file dialog comes
    // first, and a missing group is reported after it.
    if (check.message && GetDocument().GetObjectList().size() >= 2) {
        ShowMessage(check.message);
        return;
    }
    const auto chosen = m_app.ChooseFile(LibraryDialog(FileDialogRequest::Mode::Save));
    if (!chosen) {
        ResetToSelectTool();
        return;
    }
    // Checked before anything is written: a picture without a group leaves no empty file.
    if (!check.group) {
        ShowMessage(check.message);
        return;
    }
    check.group->selected = 0;
    try {
        // Written before the group is removed, so that a FileError leaves the group in the
        // picture.
        writeFileAtomic(*chosen, StoreLibraryBytes(*check.group));
    } catch (const FileError&) {
        return;
    }
    std::erase(GetDocument().GetObjectList(), check.group);
    std::erase(m_selection, check.group);
    // The current object must not go on pointing at a group that has left the picture.
    if (m_currentObject == check.group.get())
        m_currentObject = nullptr;
    OtherEditorsLetGo();
    update();
}

bool CGraphicView::InsertLibraryFile(const std::filesystem::path& file)
{
    std::shared_ptr<CGroup> group;
    try {
        group = LoadLibraryGroup(readFile(file), PictureClassRegistry(), file.string());
    } catch (const FileError&) {
        return false;
    } catch (const ArchiveError& e) {
        ShowMessage(e.what());
        return false;
    }
    for (const auto& m : group->members)
        m->view = this;
    group->view = this;
    group->m_hasOwner = true;
    GetDocument().GetObjectList().push_back(group);
    GetDocument().SetModifiedFlag();
    UpdateAllViews();
    return true;
}

void CGraphicView::ImportLibraryGroup()
{
    if (!m_graphLibDlg)
        m_graphLibDlg = new CGraphLibDlg(this);
    if (m_graphLibDlg->exec() == QDialog::Accepted)
        InsertLibraryFile(m_graphLibDlg->m_path.toStdString());
    ResetToSelectTool();
}

void CGraphicView::OpenLibraryGroup()
{
    const auto chosen = m_app.ChooseFile(LibraryDialog(FileDialogRequest::Mode::Open));
    // A cancelled dialog or a failed insert returns to the select tool; import does so after
    // success as well.
    if (!chosen || !InsertLibraryFile(*chosen))
        ResetToSelectTool();
}

} // namespace dcs::graphics
