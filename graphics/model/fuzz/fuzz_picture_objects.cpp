// Fuzz entry for the picture object reader: any bytes either load as an object list or fail with
// an ArchiveError. What loads stores again to bytes that load and store to the same bytes, and
// every object is then drawn, hit-tested, copied, pasted, moved, reshaped, turned and edited as the
// editor and the operator stations would.
#include "graphics/links/link_evaluation.h"
#include "graphics/model/filled_shape.h"
#include "graphics/model/graphic_classes.h"
#include "graphics/model/object_list.h"
#include "graphics/model/property_dialogs.h"
#include "platform/draw/counting_context.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace dcs;
using namespace dcs::graphics;

struct AcceptingDialogs : PropertyDialogs {
    bool RunDynamicSheet(DynamicSheet&) override { return true; }
    bool RunAnimationLinkDialog(AnimationLinkData&) override { return true; }
    bool RunShapeSheet(ShapeSheet&) override { return true; }
    bool RunTextDialog(TextDialogData&) override { return true; }
    bool RunButtonSheet(ButtonSheet&) override { return true; }
    bool RunSwitchDialog(SwitchDialogData&) override { return true; }
    bool RunTrendDialog(TrendDialogData&) override { return true; }
    bool RunRtCurveDialog(RtCurveDialogData&) override { return true; }
    bool RunXYCurveDialog(XYCurveDialogData&) override { return true; }
};

void draw(CDraw& obj)
{
    CountingContext dc;
    try {
        obj.Draw(dc);
    } catch (const CountingContext::Full&) {
    }
}

void exercise(CDraw& obj)
{
    draw(obj);
    const CPoint p = obj.GetHandle(1);
    obj.HitTest(p.x, p.y);
    obj.HitTest(p.x + 3, p.y - 2);
    obj.HitTestHandle(p.x + 1, p.y + 1);
    const int handles = obj.GetHandleCount();
    for (int n = 1; n <= handles && n <= 50; ++n)
        obj.GetHandleRect(n);
    obj.CheckAlarm();
    if (const auto* shape = dynamic_cast<const FilledShape*>(&obj)) {
        LinkInputs in;
        in.value = 1.5;
        in.firstState = 1;
        in.alarmAcknowledged = 0;
        in.entryValues.fill(1);
        for (BandRule rule : {BandRule::HalfOpenFourLimits, BandRule::OpenFiveLimits, BandRule::HalfOpenFiveLimits}) {
            LinkRules rules;
            rules.bands = rule;
            EvaluateFilledLinks(*shape, in, rules);
        }
    }

    std::unique_ptr<CDraw> copy;
    try {
        copy = obj.Clone();
    } catch (const PasteRefused&) {
        return;
    }
    copy->OffsetForPaste();
    copy->BeginMove(p.x, p.y);
    copy->MoveTo(p.x + 5, p.y + 5);
    copy->MoveBy(3, -2);
    copy->MoveHandleTo(1, p.x + 3, p.y + 4);
    for (int kind = 0; kind < 4; ++kind)
        copy->Flip(kind);
    copy->UpdateFromRect();
    CountingContext dc;
    try {
        copy->DrawHandleDrag(dc, p.x, p.y, 1);
        copy->DrawTracker(dc, copy->position);
    } catch (const CountingContext::Full&) {
    }
    AcceptingDialogs dialogs;
    copy->EditProperties(dialogs);
    draw(*copy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DrawObjectList list;
    try {
        list = LoadDrawList(ByteView(data, size), graphicClassRegistry(), "fuzz");
    } catch (const ArchiveError&) {
        return 0;
    }
    const Bytes stored = StoreDrawList(list);
    try {
        if (StoreDrawList(LoadDrawList(stored, graphicClassRegistry(), "again")) != stored)
            std::abort();
    } catch (const ArchiveError&) {
        std::abort();
    }
    for (const auto& obj : list)
        exercise(*obj);
    return 0;
}
