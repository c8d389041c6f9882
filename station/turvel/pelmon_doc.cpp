// Turvel's picture document.
#include "station/turvel/pelmon_doc.h"

#include "station/ui/station_picture_file.h"

namespace dcs::station {

void CPelmonDoc::Serialize(CArchive& ar)
{
    SerializeStationPicture(ar, m_backColour, m_objects, PictureLoad::Append);
}

void CPelmonDoc::LoadFirstPicture(const std::filesystem::path& file)
{
    graphics::Picture picture = ReadStationPicture(file);
    m_backColour = picture.header.properties.backColour;
    m_objects.insert(m_objects.end(), picture.objects.begin(), picture.objects.end());
    NumberObjectsByPosition(m_objects);
}

void CPelmonDoc::SetFirstPicture(graphics::Picture&& picture)
{
    m_backColour = picture.header.properties.backColour;
    m_objects = std::move(picture.objects);
    NumberObjectsByPosition(m_objects);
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
