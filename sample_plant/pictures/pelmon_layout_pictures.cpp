// The sample project's start-up layout of the multi-picture operator station: "InitShow.txt" with
// the start picture, the picture of every static shape and the auxiliary-menu picture.
#include "sample_plant/pictures/sample_pictures.h"

#include "graphics/model/picture_file.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/text_object.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "platform/text/text.h"

namespace dcs::sample {

using namespace graphics;
namespace code = graphics::type_code;

namespace {

// Shared by the picture's own background and by the label's two background settings, so the
// label's box doesn't stand out from the menu strip; change it here only.
constexpr Color kMenuBackground = Rgb(32, 32, 48);

// Appends one button of 180 x 60 with its left edge at `x`. The callers step `x` by 200, so x = 20
// covers 20 to 200 and the next button starts at 220, leaving a gap of 20. `picture` is the file
// name the button opens, not a caption.
void MenuButton(DrawObjectList& list, int x, const std::string& caption, const std::string& picture)
{
    auto b = std::make_shared<CQVButton>(CRect{x, 20, x + 180, 80}, Rgb(0, 0, 0));
    b->typeCode = code::CQVButton;
    b->text = caption;
    b->faceName = "宋体";
    b->font.height = 24;
    b->font.weight = 700;
    b->font.charSet = 134;
    b->font.faceName = "宋体";
    b->actionKind = action::Picture;
    b->pictureName = picture;
    // Read before the push, so the index equals the button's position in the list: 0 for the
    // first, 1 for the second.
    b->index = static_cast<int>(list.size());
    list.push_back(b);
}

} // namespace

// The label starts at x = 440, clear of the second button, which ends at 400. A third button at
// the same step would cover it.
DrawObjectList AuxiliaryMenuPicture()
{
    DrawObjectList list;
    MenuButton(list, 20, "给水系统", "start.grap");
    MenuButton(list, 220, "图元总览", "main.grap");
    LogFont f;
    f.height = 22;
    f.weight = 400;
    f.charSet = 134;
    f.faceName = "宋体";
    auto t = std::make_shared<CText>(CRect{440, 36, 900, 60}, std::string("辅助菜单 · 画面切换"), 440, 36, 1, f, "宋体",
                                     Rgb(255, 255, 255), kMenuBackground);
    t->typeCode = code::CText;
    t->backColour = kMenuBackground;
    t->index = static_cast<int>(list.size());
    list.push_back(t);
    return list;
}

// Writes the menu picture first and then the layout text that lists it. The size 1280 x 100 stands
// in both the header and RANGE2, and the file name in both the write and the list, so each pair
// must change together.
void WritePelmonLayout(const std::filesystem::path& programFolder)
{
    const std::filesystem::path graph = programFolder / "Project" / "Graph";
    std::filesystem::create_directories(graph);
    PictureHeader header;
    header.marker = 1;
    header.properties.backColour = kMenuBackground;
    header.properties.pictureName = "辅助菜单";
    header.properties.width = 1280;
    header.properties.height = 100;
    // The layout below also lists main.grap, which WriteSamplePictures writes before it calls this
    // function.
    writeFileAtomic(graph / "辅助菜单.grap", StorePicture(header, AuxiliaryMenuPicture()));
    // Pictures 1000 x 600, the menu 1280 x 100 at (0, 900), six pictures at most.
    writeFileAtomic(programFolder / "Project" / "InitShow.txt",
                    utf8ToGbk("RANGE1=0,0,1000,600\r\nRANGE2=0,0,1280,100\r\nTotal=6\r\n辅助菜单坐标=0,900\r\n"
                              "start.grap\r\nmain.grap\r\n辅助菜单.grap\r\nEND\r\n"));
}

} // namespace dcs::sample
