// Reading and writing the text object's font record.
#include "diagram/blocks/sources/text_font_record.h"

#include "platform/bytes/bytes.h"
#include "platform/text/text.h"

#include <algorithm>
#include <string>

namespace dcs::diagram {

namespace {

// Five int32 fields and eight single bytes put the name at 28; 28 + 32 fills the 60-byte record
// exactly.
constexpr std::size_t kFaceAt = 28;
constexpr std::size_t kFaceBytes = 32;

} // namespace

LogFont DecodeFontRecord(const FontRecord& r)
{
    LogFont f;
    const std::uint8_t* p = r.data();
    f.height = loadLE<std::int32_t>(p);
    f.width = loadLE<std::int32_t>(p + 4);
    f.escapement = loadLE<std::int32_t>(p + 8);
    f.orientation = loadLE<std::int32_t>(p + 12);
    f.weight = loadLE<std::int32_t>(p + 16);
    f.italic = p[20];
    f.underline = p[21];
    f.strikeOut = p[22];
    f.charSet = p[23];
    f.outPrecision = p[24];
    f.clipPrecision = p[25];
    f.quality = p[26];
    f.pitchAndFamily = p[27];
    // A name that fills all 32 bytes has no terminator, so the count is bounded as well.
    std::size_t n = 0;
    while (n < kFaceBytes && p[kFaceAt + n] != 0)
        ++n;
    f.faceName = gbkToUtf8(std::string(reinterpret_cast<const char*>(p + kFaceAt), n));
    return f;
}

// Not an exact inverse of DecodeFontRecord: whatever followed the stored name's terminator comes
// back as zeros.
FontRecord EncodeFontRecord(const LogFont& f)
{
    // The zero fill supplies the name's terminator and its unused tail, since only the name's own
    // bytes are copied below.
    FontRecord r{};
    std::uint8_t* p = r.data();
    storeLE<std::int32_t>(p, f.height);
    storeLE<std::int32_t>(p + 4, f.width);
    storeLE<std::int32_t>(p + 8, f.escapement);
    storeLE<std::int32_t>(p + 12, f.orientation);
    storeLE<std::int32_t>(p + 16, f.weight);
    p[20] = f.italic;
    p[21] = f.underline;
    p[22] = f.strikeOut;
    p[23] = f.charSet;
    p[24] = f.outPrecision;
    p[25] = f.clipPrecision;
    p[26] = f.quality;
    p[27] = f.pitchAndFamily;
    const std::string gbk = utf8ToGbk(f.faceName);
    // Whole characters only: a byte from 0x81 on opens a two-byte character.
    std::size_t cut = 0;
    while (cut < gbk.size()) {
        // A lead byte at the very end has no partner and counts as one byte, which keeps cut
        // within the string.
        const std::size_t len = static_cast<unsigned char>(gbk[cut]) >= 0x81 && cut + 1 < gbk.size() ? 2 : 1;
        // One byte stays free for the terminator: fifteen two-byte characters take 30, a sixteenth
        // would need 32 and is dropped whole.
        if (cut + len > kFaceBytes - 1)
            break;
        cut += len;
    }
    std::copy_n(gbk.begin(), cut, p + kFaceAt);
    return r;
}

FontRecord DefaultTextFontRecord()
{
    LogFont f;
    f.height = 10;
    f.weight = 400;
    f.pitchAndFamily = 0x30;
    f.faceName = "Arial";
    return EncodeFontRecord(f);
}

} // namespace dcs::diagram
