// Turvel's picture document.
#include "station/turvel/pelmon_doc.h"

#include "station/ui/station_picture_file.h"

namespace dcs::station {

void CPelmonDoc::renumber()
{
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i])
            m_objects[i]->index = static_cast<std::int32_t>(i);
}

void CPelmonDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoredPictureHeader(m_backColour).Exchange(ar);
        graphics::ExchangeDrawList(ar, m_objects);
    } else {
        // Read whole into the side first, so that a damaged record leaves the document as it was.
        graphics::PictureHeader header;
        header.Exchange(ar);
        graphics::DrawObjectList read;
        graphics::ExchangeDrawList(ar, read);
        m_backColour = header.properties.backColour;
        m_objects.insert(m_objects.end(), read.begin(), read.end());
    }
    renumber();
}

void CPelmonDoc::LoadFirstPicture(const std::filesystem::path& file)
{
    graphics::Picture picture = ReadStationPicture(file);
    m_backColour = picture.header.properties.backColour;
    m_objects.insert(m_objects.end(), picture.objects.begin(), picture.objects.end());
    renumber();
}

void CPelmonDoc::SetFirstPicture(graphics::Picture&& picture)
{
    m_backColour = picture.header.properties.backColour;
    m_objects = std::move(picture.objects);
    renumber();
}

void CPelmonDoc::LoadSecondPicture(const std::filesystem::path& file)
{
    graphics::Picture picture = ReadStationPicture(file);
    m_second.insert(m_second.end(), picture.objects.begin(), picture.objects.end());
}

Bytes CPelmonDoc::StoreFirstPicture()
{
    CArchive ar;
    Serialize(ar);
    return ar.takeBuffer();
}

void CPelmonDoc::ReleasePictureObjects()
{
    // The lists own their objects through shared pointers: each object goes once, whatever its
    // kind (condition pop-ups and digit displays included), when its last holder lets it go.
    m_objects.clear();
    m_second.clear();
}

} // namespace dcs::station
