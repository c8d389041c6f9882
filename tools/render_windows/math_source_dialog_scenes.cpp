// Pictures of the dialogs of the math, nonlinear, source, time and text blocks: each block as it is
// placed, on page 1 of station 1, its dialog as the view opens it; one with a wired input (its
// value disabled); the text object's dialog and its font chooser.
#include "tools/render_windows/render.h"

#include "diagram/blocks/registry/block_classes.h"
#include "diagram/blocks/sources/text.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/sources/text_dlg.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"

#include <memory>

namespace dcs::render {

namespace {

using namespace dcs::diagram;

// Builds one picture per block class by creating the block by name, putting it in a fresh document
// and opening the dialog that the registry holds for it. Each call has its own document, log and
// point database, so no scene depends on an earlier one. The text object does not take this path:
// its dialogs are constructed directly on a local object.
QImage blockDialog(const char* className, bool firstInputWired = false)
{
    RegisterBlockClasses();
    StreamLog log;
    CDovoDoc doc;
    PointDatabase points;
    // Gives null when the created object is not a CQvRect; the empty image returned then makes
    // main count the scene as failed.
    auto obj = std::dynamic_pointer_cast<CQvRect>(CreateObjectOfClass(className, CRect{100, -100, 160, -160}));
    if (!obj)
        return {};
    obj->m_page = 1;
    obj->m_blockNumber = 7;
    // Set before the dialog is made, so that the dialog is built from a block whose input is
    // already wired.
    if (firstInputWired)
        obj->m_inputLines[0] = 3;
    doc.AddObject(obj);
    const BlockDialogEntry* entry = BlockDialogs().Find(*obj);
    if (!entry)
        return {};
    // Declared last and therefore destroyed first, before the document, log and points it was made
    // with.
    auto dlg = entry->make(*obj, BlockDialogContext{doc, log, points, {}}, nullptr);
    return framed(*dlg);
}

} // namespace

std::vector<Scene> mathSourceDialogScenes()
{
    std::vector<Scene> scenes;
    // Each lambda copies the pointer, not the loop variable: it runs later, from main, when the
    // loop is over, and the string literal it points to still exists.
    for (const char* name :
         {"CMathAdd", "CMathSub", "CMathMult", "CMathDiv", "CMathAbs", "CMathSqrt", "CMathExp", "CMathPower", "CMathNl",
          "CMathSin", "CMathAsin", "CMathMaths", "CNonLinearityDead", "CNonLinearitySwitch", "CNonLinearityGearbl",
          "CNonLinearityHyloop", "CNonLinearityMagamp", "CNonLinearityLine", "CNonLinearityRange",
          "CNonLinearityRatio", "CNonLinearityRangeAlm", "CNonLinearityRatioAlm", "CSourceStep", "CSourceRamp",
          "CSourceSin", "CSourceSqueware", "CSourceHackle", "CSourceRandom", "CSourceRefract", "CSourceRect", "CTimer",
          "CTimerEx", "CTimeTotal", "CTimeDelayOn", "CTimeDelayOff", "CTimePcm", "CTimePulse", "CTimeCond",
          "CTimeMath", "CTimeSysCur", "CTimeSysCurSec"})
        scenes.push_back({QString("block_dlg_%1").arg(name), [name] { return blockDialog(name); }});
    // CMathSub is also in the list above, which gives a wired and an unwired picture to compare.
    scenes.push_back({"block_dlg_CMathSub_wired", [] { return blockDialog("CMathSub", true); }});
    scenes.push_back({"block_dlg_CText", [] {
                          CText text(CRect{100, -100, 120, -120});
                          text.m_text = "主汽温度";
                          CTextDlg dlg(text);
                          return framed(dlg);
                      }});
    scenes.push_back({"block_dlg_CText_font", [] {
                          CText text(CRect{100, -100, 120, -120});
                          CTextFontDlg dlg(text.m_font, 0x0000FF);
                          return framed(dlg);
                      }});
    return scenes;
}

} // namespace dcs::render
