// CMyBitmap: record, library file, drawing and copy.
#include "graphics/model/my_bitmap.h"

#include "graphics/model/record_io.h"
#include "platform/file/file.h"
#include "platform/paths/paths.h"

#include <algorithm>
#include <system_error>

namespace dcs::graphics {

// Carries a library bitmap from disk into a picture object, its record and the screen. A name is
// first checked and turned into a path, then the file is read, validated and cut to the size its
// header states. The object holds those bytes undecoded in image, which is also what the record
// stores. Decoding waits until Picture is called, and the result is cached in m_picture. Loading a
// record and TakeImage, which CopyFrom and TakeLibraryFile go through, replace image and drop that
// cache.
DCS_IMPLEMENT_SERIAL(CMyBitmap, &CDraw::classCRuntime, 1)

std::optional<std::filesystem::path> LibraryBitmapFile(const std::filesystem::path& workingFolder,
                                                       std::string_view name)
{
    // The explicit length 4 makes the NUL character part of the refused set; without it the
    // literal would end before it. So "pump.bmp" passes, while "a\pump.bmp" and "C:pump.bmp" give
    // nothing.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos)
        return std::nullopt;
    return resolvePath(workingFolder, "GraphLib\\" + std::string(name));
}

const char* LibraryBitmap::message() const
{
    switch (result) {
    case Result::Missing: return kBitmapFileMissing;
    case Result::NotABitmap: return kNotABitmapFile;
    case Result::Ok: break;
    }
    return nullptr;
}

LibraryBitmap ReadLibraryBitmap(const std::filesystem::path& workingFolder, std::string_view name)
{
    LibraryBitmap out;
    const auto path = LibraryBitmapFile(workingFolder, name);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec))
        return out;
    const auto size = std::filesystem::file_size(*path, ec);
    // From here on the file exists, so an unreadable size or one above the limit reports
    // NotABitmap. Earlier returns keep the default Missing.
    out.result = LibraryBitmap::Result::NotABitmap;
    if (ec || size > kLargestBitmapFile)
        return out;
    Bytes file;
    try {
        file = readFile(*path);
    } catch (const FileError&) {
        out.result = LibraryBitmap::Result::Missing;
        return out;
    }
    const std::uint32_t stored = BmpFileSize(file);
    if (file.size() < kBitmapFileHeaderBytes || loadLE<std::uint16_t>(file.data()) != kBitmapMagic ||
        stored < kSmallestBitmapFile || stored > file.size())
        return out;
    // Drops what follows the size stated in the header: a 1024-byte file stating 1000 keeps 1000
    // bytes. ExchangeImage reads exactly the stated size back, so extra bytes in the record would
    // be taken for the next field.
    file.resize(stored);
    out.result = LibraryBitmap::Result::Ok;
    out.bytes = std::move(file);
    return out;
}

// The 58 bytes are 14 of file header, 40 of information header and 4 of pixels: one 3-byte pixel
// padded to a multiple of four. The pixels therefore start at offset 54.
Bytes PlaceholderBitmapFile()
{
    // File header, 40-byte information header (1 x 1, one plane, 24 bits), one padded white row.
    Bytes b(58, 0);
    auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 58);
    put32(10, 54);
    put32(14, 40);
    put32(18, 1);
    put32(22, 1);
    b[26] = 1;
    b[28] = 24;
    put32(34, 4);
    // The three colour bytes of the pixel; b[57] stays zero as row padding.
    b[54] = b[55] = b[56] = 0xFF;
    return b;
}

CMyBitmap::CMyBitmap() : RectShape(0, false) {}

CMyBitmap::CMyBitmap(const CRect& rect, const std::string& fileName_)
    : RectShape(0, false), fileName(fileName_), baseRect(rect)
{
    shapeRect = rect;
    position = rect;
    station = 1;
    pointName = "AI_001";
}

namespace {

void ExchangeImage(CArchive& ar, Bytes& image)
{
    if (ar.IsStoring()) {
        // The placeholder goes only into the archive; the object's own image stays empty. The
        // local keeps the bytes alive while file refers to them.
        const Bytes placeholder = image.empty() ? PlaceholderBitmapFile() : Bytes{};
        const Bytes& file = image.empty() ? placeholder : image;
        ar.WriteBytes(file.data(), file.size());
        return;
    }
    const std::size_t at = ar.offset();
    std::array<std::uint8_t, kBitmapFileHeaderBytes> header{};
    ar.ReadBytes(header.data(), header.size());
    const std::uint32_t size = BmpFileSize(ByteView(header.data(), header.size()));
    // Checked before the buffer is allocated, as the size comes from the record. The error points
    // at + 2 because the size field follows the two magic bytes.
    if (size < kSmallestBitmapFile || size > kLargestBitmapFile)
        ar.FailAt(ArchiveError::Kind::BadValue,
                  "bitmap file size " + std::to_string(size) + " outside " + std::to_string(kSmallestBitmapFile) +
                      " to " + std::to_string(kLargestBitmapFile),
                  at + 2);
    const std::size_t rest = size - kBitmapFileHeaderBytes;
    if (rest > ar.remaining())
        ar.FailAt(ArchiveError::Kind::BadCount,
                  "bitmap file of " + std::to_string(size) + " bytes beyond the record", at + 2);
    // The file is assembled in a local and moved at the end, so a read that throws leaves the old
    // image in place.
    Bytes file(size);
    std::copy(header.begin(), header.end(), file.begin());
    ar.ReadBytes(file.data() + kBitmapFileHeaderBytes, rest);
    image = std::move(file);
}

} // namespace

// The order of the calls is the record layout, for loading and storing alike, so moving a line
// breaks existing records. That includes stateBitmaps, where index 3 comes before index 2.
void CMyBitmap::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ar.Exchange(fileName);
    ExchangeMarkedInt(ar, linkKind, kBitmapBandMarker, bandBlock);
    ar.ExchangeAll(hideFlag, moveFlag);
    ExchangeMarkedInt(ar, analogHideCondition, kBitmapPackedMarker, packedBlock);
    ar.ExchangeAll(digitalHideCondition, analogBlinkCondition, digitalBlinkCondition, moveDistance, moveDirection,
                   analogHideThreshold, analogBlinkThreshold, moveMaximum, moveMinimum);
    ExchangeRawRect(ar, baseRect);
    ar.ExchangeAll(stateSwitchFlag, stateBitmaps[0], stateBitmaps[1], stateBitmaps[3], stateBitmaps[2]);
    // The optional fields lie far behind their marker, so bandBlock must already be settled by the
    // linkKind exchange above. The same holds for packedBlock and the analogHideCondition
    // exchange.
    if (bandBlock) {
        ar.ExchangeAll(moreStateBitmaps[0], moreStateBitmaps[1]);
        for (float& limit : bandLimits)
            ExchangeFloat(ar, limit);
    }
    if (packedBlock)
        ar.ExchangeAll(packedStation, packedBlockNumber, packedType, packedBit, packedStateBitmaps[0],
                       packedStateBitmaps[1]);
    ExchangeImage(ar, image);
    // Loading has replaced the image, so the cached picture no longer matches; storing leaves it
    // valid.
    if (ar.IsLoading())
        m_picture.reset();
}

void CMyBitmap::TakeImage(Bytes file)
{
    image = std::move(file);
    m_picture.reset();
}

// Reads the file named by fileName, so that must be set first. On failure both the image and its
// cached picture stay.
LibraryBitmap::Result CMyBitmap::TakeLibraryFile(const std::filesystem::path& workingFolder)
{
    LibraryBitmap read = ReadLibraryBitmap(workingFolder, fileName);
    if (read.result == LibraryBitmap::Result::Ok)
        TakeImage(std::move(read.bytes));
    return read.result;
}

const BmpPicture& CMyBitmap::Picture() const
{
    // A failed decode is cached as well, so a bad image is not decoded again at each drawing. Code
    // that writes to image directly must reset m_picture, as TakeImage does, or the old picture
    // remains.
    if (!m_picture)
        m_picture = std::make_shared<const BmpPicture>(DecodeBmp(image));
    return *m_picture;
}

void CMyBitmap::Draw(DrawContext& dc)
{
    const BmpPicture& p = Picture();
    // An image that cannot be decoded draws nothing, yet the handles below still appear, so the
    // object can be seen when selected.
    if (p.ok())
        dc.StretchImage(shapeRect, p.image);
    if (selected == 1)
        InvertHandles(dc);
}

void CMyBitmap::CopyFrom(const CDraw& other)
{
    // An object of another class is ignored entirely: not even the CDraw part is copied.
    const auto* o = dynamic_cast<const CMyBitmap*>(&other);
    if (!o)
        return;
    CDraw::CopyFrom(other);
    // The image as it is held (a record without one carries a placeholder).
    TakeImage(o->image);
}

} // namespace dcs::graphics
