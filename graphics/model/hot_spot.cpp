// CHot: record, frame, copy and the edit on page 223.
#include "graphics/model/hot_spot.h"

#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Stores, frames and edits a click area, building on ClickableObject for the shared action
// settings and the page transfer. EditProperties presets the page from the object, runs the sheet
// and applies it only on acceptance.
DCS_IMPLEMENT_SERIAL(CHot, &CDraw::classCRuntime, 1)

CHot::CHot() { sheet.basic.hotSpotMode = 1; }

CHot::CHot(const CRect& rect, Color frameColour_) : ClickableObject(rect), frameColour(frameColour_)
{
    sheet.basic.hotSpotMode = 1;
}

void CHot::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ar.Exchange(actionKind);
    // The flag handed over here decides further down whether the reserved field belongs to the
    // record, so the password must be exchanged before that test.
    ExchangeMarked(ar, password, kMarker20050714, later.has20050714);
    ExchangeRect(ar, shapeRect);
    ExchangeRawRect(ar, popupRect);
    ar.ExchangeAll(pictureName, windowName, program);
    ExchangeColour(ar, frameColour);
    ar.ExchangeAll(reservedInt, reservedText1, reservedText2);
    ar.ExchangeAll(command.text, command.page, command.blockNumber, command.blockKind, operationChoice, command.code);
    ExchangeBufferLength(ar, command.commandLength, "command buffer length");
    ExchangeBufferLength(ar, command.releaseLength, "release buffer length");
    ar.Exchange(command.pageBlock);
    ExchangeMarked(ar, command.station, kMarker20050622, later.has20050622);
    if (later.has20050714)
        ar.Exchange(later.reserved);
    ExchangeLaterTexts(ar);
    ExchangeKeypad(ar);
    ExchangeBuffers(ar);
}

void CHot::Draw(DrawContext& dc) { DrawFrameFace(dc, frameColour); }

bool CHot::EditProperties(PropertyDialogs& dialogs)
{
    // These settings are made again on every edit because the sheet stays with the object and must
    // show the hot spot form of the basic page.
    sheet.title = kHotSpotSheetTitle;
    sheet.withDynamicPage = false;
    sheet.basic.hotSpotMode = 1;
    PresetBasicPage();
    if (!dialogs.RunButtonSheet(sheet))
        return false;
    ApplyBasicPage();
    return true;
}

} // namespace dcs::graphics
