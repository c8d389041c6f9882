// PelmonB's picture document.
#include "station/pelmonb/ui/pelmonb_doc.h"

#include "station/pelmonb/objects/pelmon_classes.h"
#include "station/ui/station_picture_file.h"

namespace dcs::station::pelmonb {

std::string PictureLimitMessage(int limit) { return "最多只能打开" + std::to_string(limit - 1) + "个画面！"; }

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

void CPelmonBDoc::renumber()
{
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i])
            m_objects[i]->index = static_cast<std::int32_t>(i);
}

void CPelmonBDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoredPictureHeader(m_backColour).Exchange(ar);
        graphics::ExchangeDrawList(ar, m_objects);
    } else {
        // Read whole to the side first: a damaged record leaves the document as it was.
        graphics::PictureHeader header;
        header.Exchange(ar);
        graphics::DrawObjectList read;
        graphics::ExchangeDrawList(ar, read);
        m_backColour = header.properties.backColour;
        m_objects = std::move(read);
    }
    renumber();
}

void CPelmonBDoc::LoadPicture(const std::filesystem::path& file)
{
    graphics::Picture picture = ReadStationPicture(file, PelmonClassRegistry());
    m_backColour = picture.header.properties.backColour;
    m_objects = std::move(picture.objects);
    renumber();
}

bool CPelmonBDoc::OnOpenDocument(const std::filesystem::path& file)
{
    try {
        LoadPicture(file);
        return true;
    } catch (const PictureReadError& e) {
        m_shell.boxes.message(e.what());
        return false;
    }
}

} // namespace dcs::station::pelmonb
