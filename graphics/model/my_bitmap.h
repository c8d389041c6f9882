// CMyBitmap (type code 28): a bitmap file of the picture library stretched onto the object's
// rectangle, with its animation (hide, blink, move, state bitmaps per link kind). The record
// carries a whole copy of the bitmap file, so a picture brings its images along; the object keeps
// the image it was loaded or inserted with and stores that, whatever the library holds by then.
#pragma once

#include "graphics/model/bmp_image.h"
#include "graphics/model/property_pages.h"
#include "graphics/model/rect_shape.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::graphics {

inline constexpr const char* kBitmapFileMissing = "位图文件不存在";
inline constexpr const char* kNotABitmapFile = "该文件不是一个位图文件";

// The library file of a bitmap name: workingFolder + "\GraphLib\" + name, for a bare file name
// only. Names with a folder or drive part, "." and "..", and empty names give nothing.
std::optional<std::filesystem::path> LibraryBitmapFile(const std::filesystem::path& workingFolder,
                                                       std::string_view name);

// A library bitmap read for a picture: the file header and the file size's bytes.
struct LibraryBitmap {
    enum class Result { Ok, Missing, NotABitmap };
    Result result = Result::Missing;
    Bytes bytes;
    const char* message() const; // the user's message for Missing and NotABitmap, else null
};
LibraryBitmap ReadLibraryBitmap(const std::filesystem::path& workingFolder, std::string_view name);

// The markers of the newer records: 20050202 before the link kind brings state pictures 5 and 6
// and the five band limits; 20050620 before the hide condition brings the packed point and its
// two state pictures.
inline constexpr int kBitmapBandMarker = 20050202;
inline constexpr int kBitmapPackedMarker = 20050620;

// Link kinds of the animation: none, analog, digital, three-position switch, packed point.
namespace bitmap_link {
inline constexpr int None = -1, Analog = 0, Digital = 1, ThreePosition = 2, Packed = 3;
}

class CMyBitmap : public RectShape {
    DCS_DECLARE_SERIAL(CMyBitmap)
public:
    CMyBitmap();
    // The creation constructor: station 1, point 0, kind AI, name "AI_001"; no image until the
    // creator gives it one (TakeImage or TakeLibraryFile).
    CMyBitmap(const CRect& rect, const std::string& fileName);

    void Serialize(CArchive& ar) override;
    void Draw(DrawContext& dc) override;
    void Flip(int) override {}
    // Runs the animation link dialog (owner type 28) and takes its settings after OK.
    bool EditProperties(PropertyDialogs& dialogs) override;
    void CopyFrom(const CDraw& other) override;

    // Takes a whole bitmap file as the object's image.
    void TakeImage(Bytes file);
    // Reads the library file of `fileName` into the image; the image stays on failure.
    LibraryBitmap::Result TakeLibraryFile(const std::filesystem::path& workingFolder);
    // The image decoded (once, until the image changes).
    const BmpPicture& Picture() const;

    std::string fileName = " ";
    CRect baseRect;
    int linkKind = bitmap_link::None;
    int hideFlag = 0;
    int analogHideCondition = 0;
    double analogHideThreshold = 1.0;
    int digitalHideCondition = 0;
    int analogBlinkCondition = 0;
    double analogBlinkThreshold = 1.0;
    int digitalBlinkCondition = 0;
    int moveFlag = 0;
    double moveMaximum = 1.0;
    double moveMinimum = 0.0;
    int moveDistance = 100;
    int moveDirection = 0; // 0 right, 1 left, 2 up, 3 down
    int stateSwitchFlag = 0;
    // The state bitmaps: analog open, closed, middle, fault; digital state 1, state 0;
    // three-position "1 1", "0 0", "1 0", "0 1".
    std::array<std::string, 4> stateBitmaps;
    // The blocks of the newer records. The editor writes the record without them; a record read
    // with one is stored with it again.
    bool bandBlock = false;   // after the marker 20050202
    std::array<std::string, 2> moreStateBitmaps; // analog pictures 5 and 6
    // The limits of the analog picture bands, ascending; a record without them leaves these, so
    // values below 1.0 show the first picture and all others the last one named.
    std::array<float, 5> bandLimits{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    bool packedBlock = false; // after the marker 20050620
    int packedStation = 0;
    int packedBlockNumber = 0;
    int packedType = 0;
    int packedBit = 0;
    std::array<std::string, 2> packedStateBitmaps; // for bit 0 and bit 1
    // The bitmap file as stored: the 14-byte file header and the file size's bytes after it.
    Bytes image;
    // The animation link dialog with its settings dialogs (not stored).
    AnimationLinkData linkDialog;

private:
    mutable std::shared_ptr<const BmpPicture> m_picture;
};

// The animation link dialog preset from the object (the three-position second point looked up in
// `db`), and the object's settings taken from it after OK.
void PresetBitmapDialog(CMyBitmap& object, AnimationLinkData& d, const PointDatabase& db);
void ApplyBitmapDialog(CMyBitmap& object, const AnimationLinkData& d, const PointDatabase& db);

// The image a record stores for an object without one: a white bitmap of one pixel, so that the
// picture stays loadable.
Bytes PlaceholderBitmapFile();

} // namespace dcs::graphics
