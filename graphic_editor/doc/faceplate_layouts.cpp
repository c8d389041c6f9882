// The layouts of the seven standard faceplates.
#include "graphic_editor/doc/faceplate_layouts.h"

namespace dcs::graphics {

namespace {

using Part = FaceplatePart;

// Keeps the seven faceplate layouts as constant tables with one row per object, written through
// small constexpr builders that fill the fields a part doesn't use with neutral values. The table
// kKinds ties each layout to its name, page class, dialog and number of button texts, and the
// functions at the end answer from it. Row order matters, because objects are appended in that
// order: kBitmap opens each table, so the background goes in before the objects that lie over it.
constexpr Color kBlue = faceplate_colour::Blue;
constexpr Color kRed = faceplate_colour::Red;
constexpr Color kGreen = faceplate_colour::Green;
constexpr Color kWhite = faceplate_colour::White;

// The initialisers here and in the other builders are positional, so they must follow the member
// order of FaceplateItem.
constexpr FaceplateItem Button(CRect r, int text, Color colour) { return {Part::Button, r, text, colour, 0, 0, ""}; }
// The missing colour makes the generator use its own choice. For a button, the 0 also means no
// caption.
constexpr FaceplateItem Plain(Part part, CRect r) { return {part, r, 0, std::nullopt, 0, 0, ""}; }
constexpr FaceplateItem Pointer(CRect r, Color colour, int direction)
{
    return {Part::Pointer, r, 0, colour, direction, 0, ""};
}
// True becomes direction 1, the one value the generator acts on for a bar; false leaves the bar's
// own default.
constexpr FaceplateItem Bar(CRect r, Color bar, Color back, bool horizontal)
{
    return {Part::Bar, r, 0, bar, horizontal ? 1 : 0, back, ""};
}
// The row stores only the pointer, so the text must outlive the table, as a string literal does.
constexpr FaceplateItem Text(CRect r, const char* text) { return {Part::Text, r, 0, std::nullopt, 0, 0, text}; }
// The rectangle is left empty because the generator computes it from the bitmap's size.
constexpr FaceplateItem kBitmap = Plain(Part::Bitmap, {});

// The four uncaptioned buttons each carry a pointer that lies inside them and comes later in the
// table: button {115, 255, 140, 280} surrounds pointer {119, 260, 134, 275}, which points up (3).
// Move or resize such a pair together. Caption numbers pick a text and don't follow row order: 3
// and 4 come before 1 and 2 here.
const FaceplateItem kDamper[] = {
    kBitmap,
    Button({9, 400, 49, 423}, 3, kBlue),
    Button({9, 427, 49, 450}, 4, kBlue),
    Button({102, 126, 132, 151}, 1, kBlue),
    Button({102, 154, 132, 179}, 2, kBlue),
    Plain(Part::Button, {115, 255, 140, 280}),
    Plain(Part::Button, {115, 285, 140, 310}),
    Plain(Part::Button, {122, 324, 152, 349}),
    Plain(Part::Button, {5, 324, 35, 349}),
    Pointer({119, 260, 134, 275}, kBlue, 3),
    Pointer({119, 290, 134, 305}, kBlue, 1),
    Pointer({10, 328, 28, 343}, kBlue, 2),
    Pointer({127, 328, 145, 343}, kBlue, 0),
    Pointer({32, 348, 50, 362}, kWhite, 3),
    Pointer({67, 298, 79, 306}, kWhite, 2),
    Bar({44, 137, 52, 304}, kGreen, kBlue, false),
    Bar({37, 324, 114, 338}, kWhite, kBlue, true),
    Plain(Part::Ellipse, {135, 128, 150, 143}),
    Plain(Part::Ellipse, {135, 160, 150, 175}),
    Plain(Part::Data, {64, 386, 101, 392}),
    Plain(Part::Data, {64, 403, 101, 409}),
    Plain(Part::Data, {64, 428, 101, 434}),
    Plain(Part::Switch, {45, 106, 70, 130}),
    Plain(Part::Switch, {89, 106, 130, 130}),
    Text({30, 363, 60, 380}, "KP"),
    Text({103, 363, 123, 380}, "KP"),
    Text({50, 30, 70, 50}, "Title"),
};

// The unit text is an object of its own beside the data field: the field ends at x = 110 and "t/h"
// starts at x = 135.
const FaceplateItem kCoalFeeder[] = {
    kBitmap,
    Plain(Part::SolidRect, {118, 120, 138, 138}),
    Plain(Part::SolidRect, {118, 146, 138, 166}),
    Plain(Part::SolidRect, {118, 183, 138, 200}),
    Plain(Part::SolidRect, {118, 217, 138, 235}),
    Button({52, 253, 116, 280}, 1, kBlue),
    Button({52, 290, 116, 317}, 2, kBlue),
    Button({13, 345, 77, 367}, 3, kBlue),
    Plain(Part::Data, {88, 346, 110, 362}),
    Plain(Part::Switch, {73, 97, 90, 110}),
    Text({135, 343, 153, 360}, "t/h"),
    Text({60, 20, 80, 30}, "Title"),
};

// Buttons 1 and 2 sit exactly where the coal feeder has them, but button 3 and the data field move
// up to y = 180, and there are three solid rectangles instead of four.
const FaceplateItem kPump[] = {
    kBitmap,
    Plain(Part::SolidRect, {118, 120, 138, 138}),
    Plain(Part::SolidRect, {118, 146, 138, 166}),
    Plain(Part::SolidRect, {118, 217, 138, 235}),
    Button({52, 253, 116, 280}, 1, kBlue),
    Button({52, 290, 116, 317}, 2, kBlue),
    Button({16, 180, 79, 199}, 3, kBlue),
    Plain(Part::Data, {88, 180, 110, 195}),
    Plain(Part::Switch, {73, 97, 90, 110}),
    Text({135, 176, 153, 190}, "rpm"),
    Text({60, 20, 80, 30}, "Title"),
};

// No data, switch or text rows, so the kind's whiteFill flag has no effect on this layout.
const FaceplateItem kCommonSwitch[] = {
    kBitmap,
    Button({20, 70, 79, 93}, 1, kRed),
    Button({23, 330, 80, 348}, 2, kBlue),
    Button({89, 330, 146, 348}, 3, kBlue),
    Button({23, 360, 80, 378}, 4, kBlue),
    Button({89, 360, 146, 378}, 5, kBlue),
    Plain(Part::SolidRect, {119, 75, 136, 92}),
    Plain(Part::SolidRect, {119, 100, 136, 118}),
    Plain(Part::SolidRect, {43, 293, 58, 310}),
    Plain(Part::SolidRect, {108, 293, 124, 310}),
    Plain(Part::SolidRect, {43, 395, 58, 411}),
    Plain(Part::SolidRect, {108, 395, 124, 411}),
};

// Built like kCommonSwitch with slightly shifted coordinates, but with one solid rectangle beside
// button 1 instead of two.
const FaceplateItem kDeExcitation[] = {
    kBitmap,
    Button({21, 83, 80, 106}, 1, kRed),
    Button({24, 328, 82, 346}, 2, kBlue),
    Button({89, 328, 147, 346}, 3, kBlue),
    Button({24, 360, 82, 378}, 4, kBlue),
    Button({89, 360, 147, 378}, 5, kBlue),
    Plain(Part::SolidRect, {119, 86, 136, 103}),
    Plain(Part::SolidRect, {43, 291, 60, 310}),
    Plain(Part::SolidRect, {108, 291, 126, 310}),
    Plain(Part::SolidRect, {43, 393, 60, 411}),
    Plain(Part::SolidRect, {108, 393, 126, 411}),
};

// Uses button texts 1 and 2 only and has no data field.
const FaceplateItem kFan[] = {
    kBitmap,
    Button({52, 252, 118, 280}, 1, kBlue),
    Button({52, 290, 118, 317}, 2, kBlue),
    Plain(Part::SolidRect, {120, 118, 140, 140}),
    Plain(Part::SolidRect, {120, 146, 140, 165}),
    Plain(Part::SolidRect, {120, 182, 140, 201}),
    Plain(Part::SolidRect, {120, 216, 140, 235}),
    Plain(Part::Switch, {83, 97, 100, 110}),
    Text({60, 20, 80, 30}, "Title"),
};

// The same mix of parts as kFan, nine rows in all, at coordinates of its own.
const FaceplateItem kButterflyValve[] = {
    kBitmap,
    Button({54, 261, 122, 287}, 1, kBlue),
    Button({54, 295, 122, 322}, 2, kBlue),
    Plain(Part::SolidRect, {127, 127, 148, 146}),
    Plain(Part::SolidRect, {127, 161, 147, 182}),
    Plain(Part::SolidRect, {127, 185, 147, 205}),
    Plain(Part::SolidRect, {127, 222, 148, 242}),
    Plain(Part::Switch, {76, 100, 90, 110}),
    Text({60, 25, 80, 35}, "Title"),
};

// The name is both the lookup key and the stem of the bitmap file, so renaming a kind also changes
// the file that is read. The second number must cover the highest caption number in the layout,
// such as 5 for kCommonSwitch. Dialog numbers are not consecutive: 245 is followed by 247.
const FaceplateKind kKinds[] = {
    {"调节门手操器", "CAdjuster2", 242, 4, true, kDamper},
    {"给煤机手操器", "CAdjuster3", 243, 3, false, kCoalFeeder},
    {"水泵手操器", "CAdjuster4", 244, 3, false, kPump},
    {"常用开关手操器", "CAdjuster5", 245, 5, false, kCommonSwitch},
    {"灭磁开关手操器", "CAdjuster66", 247, 5, false, kDeExcitation},
    {"风机手操器", "CAdjuster7", 248, 2, false, kFan},
    {"蝶阀手操器", "CAdjuster8", 249, 2, false, kButterflyValve},
};

} // namespace

std::span<const FaceplateKind> FaceplateKinds() { return kKinds; }

// Compares the whole name, case included. The result points into the static table, so it stays
// valid and must not be freed.
const FaceplateKind* FindFaceplateKind(std::string_view name)
{
    for (const FaceplateKind& k : kKinds)
        if (name == k.name)
            return &k;
    return nullptr;
}

// Gives a bare file name; the generator passes the working folder separately to the bitmap reader.
std::string FaceplateBitmapName(const FaceplateKind& kind) { return std::string(kind.name) + ".bmp"; }

} // namespace dcs::graphics
