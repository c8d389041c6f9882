// The shared part of the hot spot and the button: page 223's preset and write-back, copies and the
// shared record pieces.
#include "graphics/model/clickable.h"

#include "graphics/model/cond_pop.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"

#include <algorithm>

namespace dcs::graphics {

// Moves a clickable object's state between its members, page 223 and the record. PresetBasicPage
// fills sheet.basic before an edit and ApplyBasicPage takes it back, and the two have to change
// together because some actions are renumbered or filed under another operation on the way. Direct
// commands pass through ReadBackCommand and BuildDirectCommand. When loading, the buffer lengths
// must be exchanged before ExchangeBuffers, which reads that many bytes.
ClickableObject::ClickableObject(const CRect& rect) : RectShape(30, false)
{
    shapeRect = rect;
    position = rect;
}

// Cuts after the last slash, backslash or colon, so "C:\pics\main.wnd" gives "main.wnd". A name
// that ends in a separator, or that BarePopupWindowName refuses, such as "a..b", comes back empty.
std::string BareFileName(const std::string& name)
{
    const auto slash = name.find_last_of("/\\:");
    const std::string bare = slash == std::string::npos ? name : name.substr(slash + 1);
    return BarePopupWindowName(bare).value_or(std::string());
}

void ClickableObject::PresetBasicPage()
{
    ButtonPage1& p = sheet.basic;
    // ApplyBasicPage files a keypad action under Mmi although the page shows it under Pu, so the
    // choice is turned back before the branches below.
    if (actionKind == action::Keypad)
        operationChoice = operation::Pu;
    p.operation = operationChoice;
    // Zero counts as not yet placed, so the object's lower right corner is proposed.
    if (p.popupLeft == 0)
        p.popupLeft = shapeRect.right;
    if (p.popupTop == 0)
        p.popupTop = shapeRect.bottom;
    if (operationChoice == operation::Mmi) {
        // The page's numbering leaves out Command (3) and Keypad (4): Silence goes from 5 to 3 and
        // Acknowledge from 6 to 4, and ApplyBasicPage adds the 2 again.
        p.mmiType = actionKind == action::Silence || actionKind == action::Acknowledge ? actionKind - 2 : actionKind;
        // Without a window name the page keeps its position and size from the lines above or from
        // the previous edit.
        if (!windowName.empty()) {
            p.windowFile = windowName;
            p.popupLeft = popupRect.left;
            p.popupTop = popupRect.top;
            p.windowWidth = ClampCoordinate(std::int64_t{popupRect.right} - popupRect.left);
            p.windowHeight = ClampCoordinate(std::int64_t{popupRect.bottom} - popupRect.top);
        }
        p.pictureFile = pictureName;
        p.programPath = program;
        switch (actionKind) {
        case action::Picture: p.fileShown = pictureName; break;
        case action::Window: p.fileShown = windowName; break;
        case action::Program: p.fileShown = program; break;
        default: p.fileShown.clear(); break;
        }
    } else if (operationChoice == operation::Pu) {
        if (actionKind == action::Keypad) {
            p.puType = pu_type::Keypad;
            p.station = keypad.station;
            p.page = keypad.page;
            p.pageBlock = keypad.pageBlock;
            p.blockKind = keypad.blockType;
            p.blockNumber = keypad.blockNumber;
        } else {
            p.puType = pu_type::Direct;
            ReadBackCommand(command, p);
            p.password = password;
        }
    }
}

void ClickableObject::ApplyBasicPage()
{
    const ButtonPage1& p = sheet.basic;
    operationChoice = p.operation;
    if (p.operation == operation::Mmi) {
        actionKind = p.mmiType > mmi::Program ? p.mmiType + 2 : p.mmiType;
        pictureName = BareFileName(p.pictureFile);
        windowName = BareFileName(p.windowFile);
        program = p.programPath;
        popupRect = {p.popupLeft, p.popupTop, ClampCoordinate(std::int64_t{p.popupLeft} + p.windowWidth),
                     ClampCoordinate(std::int64_t{p.popupTop} + p.windowHeight)};
    } else if (p.operation == operation::Pu) {
        if (p.puType == pu_type::Keypad) {
            // The values follow the declaration order of KeypadBlock, which differs from the
            // record order in ExchangeKeypad.
            keypad = {p.station, p.page, p.pageBlock, p.blockKind, p.blockNumber};
            operationChoice = operation::Mmi;
            actionKind = action::Keypad;
        } else {
            actionKind = action::Command;
            password = p.password;
            BuildDirectCommand(p, command);
        }
    }
}

void ClickableObject::ExchangeMarked(CArchive& ar, int& value, int marker, bool& seen)
{
    ExchangeMarkedInt(ar, value, marker, seen);
}

void ClickableObject::ExchangeBufferLength(CArchive& ar, int& length, const char* what)
{
    ExchangeCount(ar, length, 0, kCommandBufferSize, what);
}

void ClickableObject::ExchangeBuffers(CArchive& ar)
{
    if (ar.IsLoading()) {
        // Refilling first leaves no bytes of an earlier command behind the loaded length; this
        // matters because operator== compares the whole buffers.
        command.command = CommandMembers::FilledBuffer();
        command.release = CommandMembers::FilledBuffer();
        ar.ReadBytes(command.command.data(), static_cast<std::size_t>(command.commandLength));
        ar.ReadBytes(command.release.data(), static_cast<std::size_t>(command.releaseLength));
    } else {
        const auto c = command.CommandFrame();
        const auto r = command.ReleaseFrame();
        ar.WriteBytes(c.data(), c.size());
        ar.WriteBytes(r.data(), r.size());
    }
}

void ClickableObject::ExchangeKeypad(CArchive& ar)
{
    ar.ExchangeAll(keypad.station, keypad.blockNumber, keypad.blockType, keypad.page, keypad.pageBlock);
}

void ClickableObject::ExchangeLaterTexts(CArchive& ar)
{
    // The texts are in the record only behind their marker, so the flag must be settled before
    // this call.
    if (later.has20050622)
        for (std::string& t : later.texts)
            ar.Exchange(t);
}

} // namespace dcs::graphics
