// The picture download stream: encoder and decoder.
#include "graphics/model/download_stream.h"

namespace dcs::graphics {

namespace {

// The least a file record can take: empty name, empty list (16-bit count), the seven values with
// empty strings, the end marker's length byte.
constexpr std::size_t kMinRecordBytes = 1 + 2 + 4 + 4 + 1 + 4 + 4 + 4 + 1 + 1;

void exchangeRecord(CArchive& ar, DownloadFile& file)
{
    ar.Exchange(file.fileName);
    ExchangeDrawList(ar, file.objects);
    file.properties.Exchange(ar);
    ar.Exchange(file.endMarker);
}

void writeBatch(CArchive& ar, const std::vector<DownloadFile>& files)
{
    ar.WriteInt(static_cast<std::int32_t>(files.size()));
    for (const DownloadFile& file : files)
        exchangeRecord(ar, const_cast<DownloadFile&>(file));
}

std::vector<DownloadFile> readBatch(CArchive& ar)
{
    const std::int32_t count = ar.ReadInt();
    std::vector<DownloadFile> files;
    if (count <= 0)
        return files;
    ar.CheckCount(static_cast<std::uint64_t>(count), kMinRecordBytes);
    files.resize(static_cast<std::size_t>(count));
    for (DownloadFile& file : files)
        exchangeRecord(ar, file);
    return files;
}

} // namespace

Bytes EncodeDownloadStream(const DownloadStream& stream)
{
    CArchive ar;
    writeBatch(ar, stream.pictures);
    writeBatch(ar, stream.windows);
    return ar.takeBuffer();
}

DownloadStream DecodeDownloadStream(ByteView data, const ClassRegistry& registry, const std::string& name)
{
    CArchive ar(data, &registry, name);
    DownloadStream stream;
    stream.pictures = readBatch(ar);
    stream.windows = readBatch(ar);
    if (ar.remaining() != 0)
        ar.Fail(ArchiveError::Kind::BadValue, std::to_string(ar.remaining()) + " bytes after the last record");
    return stream;
}

} // namespace dcs::graphics
