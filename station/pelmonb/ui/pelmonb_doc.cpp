// PelmonB's picture document.
#include "station/pelmonb/ui/pelmonb_doc.h"

#include "station/pelmonb/objects/pelmon_classes.h"
#include "station/ui/station_picture_file.h"

namespace dcs::station::pelmonb {

std::string PictureLimitMessage(int limit)
{
    // Without a limit of at least 1 (no layout file, or no "Total" in it) no window may open at
    // all: that is said plainly instead of a count below zero.
    if (limit < 1)
        return kNoPictureWindowAllowed;
    return "最多只能打开" + std::to_string(limit - 1) + "个画面！";
}

bool CPelmonBDoc::OnNewDocument()
{
    if (m_shell.openPictures < m_shell.layout.pictureLimit) {
        ++m_shell.openPictures;
        return true;
    }
    // Counted here and taken back by the close that follows the refusal.
    ++m_shell.openPictures;
    m_shell.boxes.message(PictureLimitMessage(m_shell.layout.pictureLimit));
    return false;
}

void CPelmonBDoc::OnCloseDocument() { --m_shell.openPictures; }

void CPelmonBDoc::SetTitle(std::string title)
{
    m_title = std::move(title);
    if (m_titleListener)
        m_titleListener(m_title);
}

void CPelmonBDoc::Serialize(CArchive& ar)
{
    SerializeStationPicture(ar, m_backColour, m_objects, PictureLoad::Replace);
}

void CPelmonBDoc::LoadPicture(const std::filesystem::path& file)
{
    graphics::Picture picture = ReadStationPicture(file, PelmonClassRegistry());
    m_backColour = picture.header.properties.backColour;
    m_objects = std::move(picture.objects);
    NumberObjectsByPosition(m_objects);
    m_pathName = file;
}

bool CPelmonBDoc::OnOpenDocument(const std::filesystem::path& file, Log& lines)
{
    try {
        LoadPicture(file);
        return true;
    } catch (const PictureReadError& e) {
        lines.message(std::string("PelmonB: ") + e.what());
        m_shell.boxes.message(e.what());
        return false;
    }
}

} // namespace dcs::station::pelmonb
