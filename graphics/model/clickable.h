// ClickableObject: what the hot spot (CHot) and the button (CQVButton) share: the action the
// operator stations carry out on a click (switch the base picture, open a pop-up window, run a
// program, send the stored command buffers, open the keypad for a block, silence or acknowledge
// the alarms), its targets, the command members and the keypad block; the steps of their edits on
// page 223; the record pieces they share, among them the stations' later markers.
#pragma once

#include "graphics/model/button_pages.h"
#include "graphics/model/command_buffers.h"
#include "graphics/model/rect_shape.h"

#include <array>
#include <string>

namespace dcs::graphics {

// Action kinds of the clickable objects.
namespace action {
inline constexpr int None = -1, Picture = 0, Window = 1, Program = 2, Command = 3, Keypad = 4, Silence = 5,
                     Acknowledge = 6;
}

// Markers that newer records put in place of a field; the field's real value follows them.
inline constexpr int kButtonMarker = 20041207;
inline constexpr int kMarker20050714 = 20050714;
inline constexpr int kMarker20050622 = 20050622;

// What the newer records add behind their markers; a record that had them is stored with them.
struct LaterFields {
    bool has20050714 = false;
    int reserved = 0; // behind 20050714
    bool has20050622 = false;
    std::array<std::string, 3> texts; // behind 20050622
    friend bool operator==(const LaterFields&, const LaterFields&) = default;
};

// The keypad block of action 4.
struct KeypadBlock {
    int station = 1;
    int page = 1;
    int pageBlock = 1;
    int blockType = 0; // position in the keypad kind list
    int blockNumber = 1;
    friend bool operator==(const KeypadBlock&, const KeypadBlock&) = default;
};

class ClickableObject : public RectShape {
public:
    int actionKind = action::None;
    int operationChoice = operation::Mmi;
    std::string pictureName; // bare ".grap" name
    std::string windowName;  // bare ".wnd" name
    CRect popupRect;         // left, top, left + width, top + height
    std::string program;     // command line, only stored
    int password = 0;        // "需要口令确认"
    int reservedInt = 0;
    std::string reservedText1, reservedText2;
    CommandMembers command;
    KeypadBlock keypad;
    LaterFields later;
    // The pages, kept from one edit to the next.
    ButtonSheet sheet;

protected:
    ClickableObject() : RectShape(30, false) {}
    explicit ClickableObject(const CRect& rect);

    // Page 223 preset from the object (the steps both objects share); the button then adds its own.
    void PresetBasicPage();
    // What OK on page 223 gives the object, by the page's operation; the database command is the
    // button's and is left to it.
    void ApplyBasicPage();

    // Loading: an int that may be a marker; when it is, `seen` is set and the real value follows.
    static void ExchangeMarked(CArchive& ar, int& value, int marker, bool& seen);
    // The two buffer lengths (loading refuses a length outside 0 to 100) and the buffers' used bytes.
    static void ExchangeBufferLength(CArchive& ar, int& length, const char* what);
    void ExchangeBuffers(CArchive& ar);
    void ExchangeKeypad(CArchive& ar);
    void ExchangeLaterTexts(CArchive& ar);
};

// A picture or window name as stored: the file name without any folder; empty when what is left
// is no plain file name.
std::string BareFileName(const std::string& name);

} // namespace dcs::graphics
