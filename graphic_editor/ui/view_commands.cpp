// The editing view's remaining commands: grid and refresh, picture properties, the base-picture
// hierarchy, saving and reading pictures, the faceplate sheet, the prompt text dialog and the
// pop-up menu.
#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/doc/view_texts.h"
#include "graphic_editor/ui/faceplate_sheet.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"
#include "graphic_editor/ui/layer_table_dlg.h"
#include "graphic_editor/ui/main_frame.h"
#include "graphic_editor/ui/picture_set_dlg.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace dcs::graphics {

namespace {

// One request for both saving and reading objects, so the two dialogs share filter, extension and
// starting folder. It is built as an open request, and then only the mode is replaced.
FileDialogRequest ObjectsDialog(FileDialogRequest::Mode mode, const char* title)
{
    FileDialogRequest request = OpenFileDialog(title, kObjectsFilter, kPictureExtension, "*.grap",
                                               resolvePath(g_workingFolder, "Project\\Graph"));
    request.mode = mode;
    return request;
}

} // namespace

void CGraphicView::OnGrid()
{
    // Any value other than 1 turns the grid on.
    m_gridOn = m_gridOn == 1 ? 0 : 1;
    update();
    ResetToSelectTool();
}

void CGraphicView::OnRefresh() { update(); }

void CGraphicView::OnPictureProperties()
{
    // Made at first use and kept, so its fields still hold the last run's values; all of them are
    // set again before exec.
    if (!m_pictureSetDlg)
        m_pictureSetDlg = new CPictureSetDlg(m_app.services, this);
    CPictureSetDlg& dlg = *m_pictureSetDlg;
    CGraphicDoc& doc = GetDocument();
    // Preset with the picture's own colour and index, so that an edit keeps its colour.
    dlg.m_backColor = doc.m_backColor;
    dlg.m_backColorIndex = doc.m_backColorIndex;
    dlg.m_level = doc.m_level;
    dlg.m_parentName = doc.m_parentName;
    dlg.m_pictureName = doc.m_pictureName;
    CMainFrame* frame = m_app.MainFrame();
    dlg.m_folder = frame ? frame->m_pictureFolder : PictureFolder();
    if (dlg.exec() != QDialog::Accepted) {
        ResetToSelectTool();
        return;
    }
    doc.m_backColor = dlg.m_backColor;
    doc.m_backColorIndex = dlg.m_backColorIndex;
    // Must follow the two assignments to the document and come before the loop below: it brings
    // m_backColor of this view up to date, and the loop gives that colour to the objects.
    BackgroundToEveryView();
    doc.m_pictureName = dlg.m_pictureName;
    doc.m_level = dlg.m_level;
    doc.m_parentName = dlg.m_parentName;
    m_pictureLevel = dlg.m_level;
    m_parentPicture = dlg.m_parentName;
    for (const auto& object : doc.m_objects)
        object->backColour = m_backColor;
    doc.SetModifiedFlag();
    UpdateAllViews();
    ResetToSelectTool();
}

// Each view keeps its own copy of the background, so this has to be called after every change of
// the document's colour or index.
void CGraphicView::BackgroundToEveryView()
{
    const CGraphicDoc& doc = GetDocument();
    for (CGraphicView* view : m_app.ViewsOf(doc)) {
        view->m_backColor = doc.m_backColor;
        view->m_backColorIndex = doc.m_backColorIndex;
    }
}

void CGraphicView::PictureLoaded()
{
    // Every window of the picture lets go of the objects it had chosen and of those it deleted
    // ("撤消删除" would put them into the loaded picture): they belong to the old picture.
    const CGraphicDoc& doc = GetDocument();
    for (CGraphicView* view : m_app.ViewsOf(doc)) {
        view->m_currentObject = nullptr;
        view->m_selection.clear();
        view->m_deleted.clear();
        view->m_pictureLevel = doc.m_level;
    }
    // Colours and repainting come only after every view has dropped its old objects. The signal
    // then lets the commands follow the emptied selection.
    BackgroundToEveryView();
    UpdateAllViews();
    emit commandStateChanged();
}

void CGraphicView::OnLayerTable()
{
    if (!m_layerTableDlg)
        m_layerTableDlg = new CLayerTableDlg(this);
    CMainFrame* frame = m_app.MainFrame();
    m_layerTableDlg->m_folder = frame ? frame->m_pictureFolder : PictureFolder();
    // The dialog is kept between calls; without this, accepting it with nothing chosen could load
    // the picture chosen last time.
    m_layerTableDlg->m_selected.clear();
    if (m_layerTableDlg->exec() != QDialog::Accepted || m_layerTableDlg->m_selected.isEmpty())
        return;
    const std::filesystem::path file = m_layerTableDlg->m_folder / m_layerTableDlg->m_selected.toStdString();
    // Opened only to see whether the file can be read; the temporary stream closes again at once,
    // before the document is touched.
    if (!std::ifstream(file, std::ios::binary)) {
        ShowMessage(kBaseMapOpenFailed);
        return;
    }
    // The views are reset only after a successful load; otherwise they keep their selection.
    if (m_app.LoadIntoDocument(GetDocument(), file))
        PictureLoaded();
}

void CGraphicView::SaveObjects()
{
    CGraphicDoc& doc = GetDocument();
    const auto chosen = m_app.ChooseFile(ObjectsDialog(FileDialogRequest::Mode::Save, kSaveObjectsTitle));
    if (chosen && m_app.MayStoreInto(doc, *chosen)) {
        try {
            writeFileAtomic(*chosen, doc.StoreBytes(), 0664);
            // Reached only if the write did not throw, so after a failed save the document still
            // counts as modified.
            doc.SetModifiedFlag(false);
        } catch (const FileError& e) {
            // Room for the format, the reason and the closing zero: 20 and 30 bytes give 51.
            // snprintf never writes past that size.
            std::vector<char> text(std::strlen(kPictureUnwritable) + std::strlen(e.what()) + 1);
            std::snprintf(text.data(), text.size(), kPictureUnwritable, e.what());
            ShowMessage(text.data());
        }
    }
    ResetToSelectTool();
}

void CGraphicView::ReadObjects()
{
    const auto chosen = m_app.ChooseFile(ObjectsDialog(FileDialogRequest::Mode::Open, kReadObjectsTitle));
    if (chosen && m_app.LoadIntoDocument(GetDocument(), *chosen))
        PictureLoaded();
    ResetToSelectTool();
}

void CGraphicView::OnFaceplates()
{
    if (!m_operSet)
        m_operSet = new COperSet1(m_app, this);
    m_operSet->exec();
}

void CGraphicView::OnTooltip()
{
    CTooltipDlg dlg(this);
    dlg.exec();
}

// Built anew for each use, so the enabled states are those of the moment it opens.
QMenu* CGraphicView::MakePopupMenu()
{
    auto* menu = new QMenu(QString::fromUtf8(kPopupMenuTitle), this);
    menu->setObjectName("popupMenu");
    for (const MenuItem& item : PopupMenuItems()) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        // The text is passed with its length, so it need not end in a zero.
        QAction* action = menu->addAction(QString::fromUtf8(item.text.data(), static_cast<int>(item.text.size())));
        action->setData(item.id);
        // CommandEnabled is asked only about items the view handles; the others stay enabled.
        action->setEnabled(item.handler != Handler::View || CommandEnabled(item.id));
        // The lambda outlives the loop, so it takes a copy of the id rather than a reference to
        // the item.
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // The frame is looked up at the click; without one the view runs the command itself.
            if (CMainFrame* frame = m_app.MainFrame())
                frame->Dispatch(id);
            else
                OnCommand(id);
        });
    }
    return menu;
}

void CGraphicView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = MakePopupMenu();
    // popup returns at once while the menu is still open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace dcs::graphics
