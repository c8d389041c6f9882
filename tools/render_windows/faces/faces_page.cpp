// Pages of block faces.
#include "tools/render_windows/faces/faces_page.h"

#include "diagram/blocks/analog/analog_classes.h"
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/control/control_classes.h"
#include "diagram/blocks/io/io_classes.h"
#include "diagram/blocks/io/io_input.h"
#include "diagram/blocks/io/io_net_connector.h"
#include "diagram/blocks/io/io_page_di.h"
#include "diagram/blocks/io/io_terminal.h"
#include "diagram/blocks/logic/logic_classes.h"
#include "diagram/blocks/math/math_classes.h"
#include "diagram/blocks/sources/source_classes.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_view.h"
#include "diagram/model/dovo_doc.h"
#include "platform/draw/qt/painter_context.h"

#include <QPainter>

#include <algorithm>
#include <memory>

namespace dcs::render {

using namespace dcs::diagram;

namespace {

// Answers yes to both questions a block may put to its view while drawing, so that block numbers
// and point names appear without a real view.
struct ShowEverything : IDiagramView {
    bool ShowBlockNumbers() const override { return true; }
    bool ShowPointNames() const override { return true; }
};

} // namespace

// One entry makes one picture, named by its first field. The families listed in an entry share
// that picture, as the analog and I/O blocks do in the first.
std::vector<FacesPage> FacesPages()
{
    return {{"block_faces", {AnalogBlockClasses(), IoBlockClasses()}},
            {"block_faces_control", {ControlBlockClasses()}},
            {"block_faces_logic", {LogicBlockClasses()}},
            {"block_faces_math", {MathBlockClasses()}},
            {"block_faces_sources", {SourceBlockClasses()}}};
}

// The faces of the families' block classes in rows, each family beginning a new row; every block
// captioned.
FacesPicture DrawFacesPage(const FacesPage& facesPage)
{
    FacesPicture picture;
    CDovoDoc doc;
    doc.m_station = 1;
    const int page = 1;
    // Makes a block with its top left corner at (x, y) and hands it to the document, which keeps
    // it alive for the returned reference. A class without an entry in the kind table gets 60 x
    // 60. The class must derive from CQvRect, as the cast is not checked.
    auto place = [&](const DiagramClass& c, int x, int y) -> CQvRect& {
        const BlockKind* kind = KindByClass(c.cls->m_lpszClassName);
        const int w = kind ? kind->width : 60, h = kind ? kind->height : 60;
        auto b = std::shared_ptr<CQvObj>(c.createFromRect(CRect{x, y, x + w, y - h}));
        b->m_page = page;
        b->m_blockNumber = *doc.NextBlockNumber(page);
        b->rectCount = *doc.AllocateSequenceNumber();
        doc.AddObject(b);
        return static_cast<CQvRect&>(*b);
    };
    int x = 30, y = -40, rowHeight = 0;
    // Lays one family out from the current y and leaves x and y at the start of the next row.
    // Blocks 60 wide advance by 105, from 30 to 765 after seven of them, which is past 760 and
    // starts a new row.
    auto row = [&](std::span<const DiagramClass> classes, int width) {
        for (const DiagramClass& c : classes) {
            CQvRect& b = place(c, x, y);
            if (auto* t = dynamic_cast<CIoTerminal*>(&b))
                t->m_point = {1, "LAB10CP001"};
            if (auto* ctf = dynamic_cast<CCtf1*>(&b)) {
                // Widened, as an engineer would, so that the whole fraction shows.
                ctf->m_rect.right = ctf->m_rect.left + 100;
                ctf->m_rect.bottom = ctf->m_rect.top - 60;
                ctf->m_denominatorText = "1, 2, 1";
                ctf->m_numeratorText = "1, 0, -1";
                ctf->m_gain = 2;
            }
            // A source station other than the document's station 1, so the input refers to another
            // station.
            if (auto* in = dynamic_cast<CIoNetInput*>(&b)) {
                in->m_sourceStation = 2;
                in->m_partnerPage = 1;
                in->m_partnerBlock = 4;
            }
            b.m_label = "给水泵";
            picture.classes.emplace_back(c.cls->m_lpszClassName);
            // Measured after the class-specific changes above, so that a widened block gets the
            // room it needs.
            const CRect n = b.m_rect.Normalized();
            rowHeight = std::max(rowHeight, n.top - n.bottom);
            // Narrow blocks count as 30 wide, and 45 more keep the neighbours' captions apart.
            x += std::max(n.right - n.left, 30) + 45;
            if (x > width) {
                x = 30;
                y -= rowHeight + 50;
                rowHeight = 0;
            }
        }
        // When the last block has just started a new row, the row height is 0 here and the family
        // is followed by 50 more units of space.
        x = 30;
        y -= rowHeight + 50;
        rowHeight = 0;
    };
    // A block may start as far right as 760; the picture is 860 units wide, which leaves it 100.
    for (std::span<const DiagramClass> classes : facesPage.families)
        row(classes, 760);
    // Page connectors that name the output connectors, so that those draw their referrers.
    auto partnerOf = [&](const CQvObj& in) -> const CQvObj* {
        for (const auto& p : doc.Objects())
            if (p->m_typeCode == in.m_typeCode + 1)
                return p.get();
        return nullptr;
    };
    // Runs after all the blocks are placed, since a partner may come later in the document. The
    // partner is the first object whose type code is one higher. Other classes can have such a
    // neighbour too, but only the two connector classes are linked.
    for (const auto& o : doc.Objects()) {
        const CQvObj* out = partnerOf(*o);
        if (!out)
            continue;
        if (auto* in = dynamic_cast<CIoInput*>(o.get()))
            in->SetPartner(out->m_page, out->m_blockNumber);
        else if (auto* din = dynamic_cast<CIoPageDi*>(o.get()))
            din->SetPartner(out->m_page, out->m_blockNumber);
    }

    // At 200 %, as the view shows it zoomed in.
    QImage image(2 * 860, 2 * (-y + 10), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The negative scale turns the upward y axis into the picture's downward one: a block top at y
    // = -40 lands on pixel row 80.
    PainterContext dc(painter, Mapping{0, 0, 2, -2});
    ShowEverything view;
    // Drawn in a pass of its own, once every connector has its partner, because an output draws
    // those that refer to it.
    for (const auto& o : doc.Objects())
        o->Draw(dc, &view);
    // Painting has to end before the image is copied into the result.
    painter.end();
    picture.image = image;
    return picture;
}


} // namespace dcs::render
