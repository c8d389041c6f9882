// The editing view's part for existing objects: the property dialogs, the turn-angle dialog, the
// clipboard, the keys, the other windows of the picture letting go of objects that left it, the
// selection's feedback over the picture, and the download command.
#include "graphic_editor/doc/editing_texts.h"
#include "graphic_editor/doc/graphic_globals.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/doc/picture_classes.h"
#include "graphic_editor/doc/picture_download.h"
#include "graphic_editor/ui/download_dlg.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"
#include "graphic_editor/ui/layer_table_dlg.h"
#include "graphic_editor/ui/main_frame.h"
#include "graphics/faceplate/faceplate_lookup.h"
#include "graphics/ui/turn_dialogs.h"
#include "graphics/ui/window_property_dialogs.h"

#include <QApplication>
#include <QCursor>

namespace dcs::graphics {

// Carries out the view's commands on objects that already exist, and the helpers around them. Keys
// are first translated from Qt's codes to the editor's own. Property dialogs are supplied from the
// global station list and working folder, the clipboard is borrowed from the main frame, and
// selection feedback is drawn from the state that CurrentSelectionFeedback reports. The download
// dialog and the cursor position window are created on first use and kept by the view.
std::optional<EditKey> EditKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left: return EditKey::Left;
    case Qt::Key_Right: return EditKey::Right;
    case Qt::Key_Up: return EditKey::Up;
    case Qt::Key_Down: return EditKey::Down;
    case Qt::Key_Delete: return EditKey::Delete;
    // A modifier pressed alone (Shift for a Shift click) is no key of its own.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta: return std::nullopt;
    default: return EditKey::Other;
    }
}

bool CGraphicView::EditObjectProperties(CDraw& object)
{
    // The dialog set is built anew for each call, so it picks up the stations and working folder
    // as they are now. The object itself decides which dialog to run, and its answer goes back
    // unchanged.
    ui::WindowPropertyDialogs dialogs(this, m_app.services);
    dialogs.buttonPage.stations.assign(g_stationNumbers.begin(), g_stationNumbers.end());
    dialogs.buttonPage.chooseFile = ui::StandardActionFileChooser(g_workingFolder);
    dialogs.chooseBitmapFile = ui::StandardBitmapFileChooser(g_workingFolder);
    dialogs.buttonPage.lookUpBlock = [](int station, int block, int& page, int& pageBlock, std::string* error) {
        return LookUpBlockInDiagram(g_workingFolder, station, block, page, pageBlock, error);
    };
    return object.EditProperties(dialogs);
}

TurnAngle CGraphicView::RunTurnDialog()
{
    ui::CRotateAngleDlg dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return TurnAngle::None;
    // The dialog's choice must be numbered like the TurnAngle enumerators, since it is cast
    // without a check. Cancelling yields None.
    return static_cast<TurnAngle>(dlg.choice());
}

DrawObjectList& CGraphicView::Clipboard()
{
    static DrawObjectList standalone; // a view without a main frame (never in the program)
    // Keeping the list in the main frame lets every view under it share one clipboard, so objects
    // can be copied from one picture to another. Callers get the list itself, not a copy.
    CMainFrame* frame = m_app.MainFrame();
    return frame ? frame->m_clipboard : standalone;
}

void CGraphicView::OtherEditorsLetGo()
{
    for (CGraphicView* view : m_app.ViewsOf(GetDocument()))
        if (view != this) {
            // References are dropped before the repaint is requested, so the next paint works from
            // the cleaned selection. Call this after the objects have left the picture.
            view->LetGoOfRemovedObjects();
            view->update();
        }
}

void CGraphicView::DrawSelectionFeedback(PainterContext& dc)
{
    // Returning here, ahead of Save, keeps Save and Restore paired.
    const SelectionFeedback f = CurrentSelectionFeedback();
    if (f.kind == SelectionFeedback::Kind::None)
        return;
    dc.Save();
    // Without a brush the rectangles are outlines only and the picture stays visible through them.
    dc.SetNullBrush();
    switch (f.kind) {
    case SelectionFeedback::Kind::Area:
        dc.SetPen(LogPen{PS_DOT, {1, 1}, 0});
        dc.Rectangle(f.rect);
        break;
    case SelectionFeedback::Kind::GroupMove:
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, 0});
        dc.Rectangle(f.rect);
        break;
    case SelectionFeedback::Kind::ObjectMove:
        // The kind may be set while no object is current; then nothing is drawn.
        if (m_currentObject)
            m_currentObject->DrawTracker(dc, f.rect);
        break;
    case SelectionFeedback::Kind::HandleDrag:
        if (m_currentObject) {
            // The object draws its feedback into its own position: it is given back afterwards.
            const CRect kept = m_currentObject->position;
            m_currentObject->DrawHandleDrag(dc, f.point.x, f.point.y, f.handle);
            m_currentObject->position = kept;
        }
        break;
    case SelectionFeedback::Kind::None: break;
    }
    dc.Restore();
}

void CGraphicView::DownloadPictures()
{
    // The dialog is created once and reused, so the address and folder entered last are offered
    // again.
    if (!m_downloadDlg)
        m_downloadDlg = new CDownloadDlg(this);
    if (m_downloadDlg->exec() != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The qualification is needed because this method hides the free function of the same name.
    // The call runs to its end before the view goes on, hence the wait cursor.
    const std::string message = graphics::DownloadPictures(m_downloadDlg->m_addressText.toStdString(),
                                                           m_downloadDlg->m_folder.toStdString(),
                                                           PictureClassRegistry());
    // Takes back the one override set above, before a message can appear, so the message box has
    // the normal cursor.
    QApplication::restoreOverrideCursor();
    if (!message.empty())
        ShowMessage(message);
}

void CGraphicView::OnCursorPosition()
{
    if (!m_cursorPosWnd) {
        m_cursorPosWnd = new CCursorPosDlg(this);
        // Placed only on creation, 150 pixels right of the view's corner; later showings keep the
        // place the user gave it.
        m_cursorPosWnd->move(mapToGlobal(QPoint(150, 0)));
    }
    // A new window is still hidden, so the first call shows it and each further call toggles it.
    m_cursorPosWnd->setVisible(!m_cursorPosWnd->isVisible());
    ResetToSelectTool();
}

void CGraphicView::ShowCursorPosition(CPoint p)
{
    // Does nothing until the window has been created. A hidden window is still updated, so it
    // reappears with the latest position.
    if (m_cursorPosWnd)
        m_cursorPosWnd->SetPosition(p.x, p.y);
}

} // namespace dcs::graphics
