// The main view's picture change: the picture menu's browse, navigation map and page back, the
// shortcut keys, the return to the previous picture and the picture-switch buttons, with the page
// history and the closing of the pop-up windows; and the menu's programs.
#include "graphics/model/type_codes.h"
#include "platform/paths/paths.h"
#include "platform/ui/programs.h"
#include "station/core/shortcut_table.h"
#include "station/objects/library_pictures.h"
#include "graphics/model/group.h"
#include "station/objects/station_object.h"
#include "station/turvel/background_browse_dlg.h"
#include "station/turvel/navigation_dlg.h"
#include "station/turvel/pelmon_view.h"
#include "station/turvel/turvel_texts.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/popup_window.h"
#include "station/ui/station_picture_file.h"

#include <QKeyEvent>

namespace dcs::station {

namespace {

bool EndsWith(const std::string& s, std::string_view tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::filesystem::path CPelmonView::PictureFolder() const
{
    return resolvePath(m_station.programFolder, "\\Project\\Graph");
}

int CPelmonView::CloseAllPopupWindows()
{
    // The windows go without their close notice; they are deleted once the event loop is back,
    // so that a window whose own handler led here is not deleted under it.
    std::vector<OpenPopup> popups;
    popups.swap(m_popups);
    for (OpenPopup& p : popups) {
        QWidget* window = p.window.data();
        if (!window)
            continue;
        if (auto* popup = dynamic_cast<ui::PopupPictureWindow*>(window))
            popup->SetOwner(nullptr, {});
        window->hide();
        window->deleteLater();
    }
    return 1;
}

bool CPelmonView::ChangePicture(const std::filesystem::path& file, PictureChangeKind kind)
{
    graphics::Picture picture;
    try {
        picture = ReadStationPicture(file);
    } catch (const PictureReadError& e) {
        m_lines.message(e.what());
        return false;
    }
    graphics::DrawObjectList& objects = m_document.GetObjectList();
    m_station.curves.KeepTrends(objects);
    m_document.SetFirstPicture(std::move(picture));
    CloseAllPopupWindows();
    if (kind != PictureChangeKind::Navigation)
        m_document.SetTitle(file.filename().string());
    m_backColour = m_document.BackColour();
    SetCanvasBackground(m_backColour);
    // A sector picked from the browse list, the page history or the navigation map keeps the shade
    // colour it stores there; every other object takes the picture's background.
    const bool keepsSectors =
        kind == PictureChangeKind::Browse || kind == PictureChangeKind::PageBack || kind == PictureChangeKind::Navigation;
    for (const auto& o : objects)
        if (!keepsSectors || o->typeCode != graphics::type_code::CSolSector) {
            o->backColour = m_backColour;
            if (const auto* group = dynamic_cast<const graphics::CGroup*>(o.get()))
                GiveBackground(group->members, m_backColour);
        }
    m_station.display.mainObjects = &objects;
    AttachObjects(objects, m_station.display);
    ResolveLibraryPictures(objects, m_station.programFolder);
    m_station.curves.RestoreCurves(objects);
    Invalidate();
    return true;
}

bool CPelmonView::SwitchPicture(const std::string& name, bool fromSecondPicture)
{
    if (!IsPlainFileName(name))
        return false; // a name with a folder part counts as missing
    if (!EndsWith(name, "grap")) {
        m_boxes.message(std::string(kNotAPicture));
        return false;
    }
    const std::filesystem::path path = resolvePath(Configuration().pictureFolder, name);
    if (!fromSecondPicture) {
        // Checked first: a picture that cannot be read leaves the history and the paths alone.
        const std::filesystem::path previous = m_currentPicture;
        if (!ChangePicture(path, PictureChangeKind::Switch))
            return false;
        m_previousPicture = previous;
        m_currentPicture = path;
        m_pages.Add(name);
        return true;
    }
    return ChangePicture(path, PictureChangeKind::Switch);
}

void CPelmonView::OnPreviousPage()
{
    if (const auto name = m_pages.Back(); name && IsPlainFileName(*name))
        ChangePicture(resolvePath(PictureFolder(), *name), PictureChangeKind::PageBack);
}

void CPelmonView::ReturnToPreviousPicture()
{
    if (m_previousPicture == m_currentPicture)
        return;
    m_currentPicture = m_previousPicture;
    ChangePicture(m_currentPicture, PictureChangeKind::Home);
}

void CPelmonView::OnBrowsePictures()
{
    CBackgroundBrowseDlg dialog(this);
    dialog.pictureFolder = PictureFolder();
    if (dialog.DoModal() != ui::IDOK)
        return;
    m_actions->OnPictureBrowsed(*this);
    const std::string name = dialog.chosenPicture;
    // The history takes the name once the picture is on show.
    if (IsPlainFileName(name) && ChangePicture(resolvePath(dialog.pictureFolder, name), PictureChangeKind::Browse))
        m_pages.Add(name);
}

void CPelmonView::OnNavigationMap()
{
    CNavigationDlg dialog(this);
    dialog.pictureFolder = PictureFolder();
    if (dialog.DoModal() == ui::IDCANCEL)
        return;
    const std::string& name = dialog.chosenPicture;
    if (!IsPlainFileName(name) ||
        !ChangePicture(resolvePath(dialog.pictureFolder, name), PictureChangeKind::Navigation))
        m_boxes.message(std::string(kNavigationPictureMissing));
}

bool CPelmonView::OnShortcutKey(int key)
{
    if (key == Qt::Key_Home) {
        ReturnToPreviousPicture();
        return true;
    }
    if (key < Qt::Key_F2 || key > Qt::Key_F12)
        return false;
    const std::string name = "F" + std::to_string(key - Qt::Key_F1 + 1);
    const ShortcutLookup lookup = FindShortcutPicture(m_station.programFolder, name);
    if (lookup.failure == ShortcutFailure::TableMissing)
        m_boxes.message(std::string(kShortcutTableMissing) + lookup.table.string());
    if (!lookup.found() ||
        !ChangePicture(resolvePath(PictureFolder(), lookup.picture), PictureChangeKind::Shortcut))
        m_boxes.message(std::string(kShortcutFailed));
    return true;
}

} // namespace dcs::station
