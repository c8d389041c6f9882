// Pictures of the block parameter dialogs of the analog processing blocks, the terminals and the
// connectors, each opened on a block of the sample project's station 1 (the plant's own blocks
// where it has them, so that wired inputs show greyed), and pages with the face of every block
// class as the view draws it at 200 %, tags, sequence numbers and captions shown: the analog
// blocks with the terminals and connectors, then the control, logic, math and nonlinear, and
// source and time blocks.
#include "tools/render_windows/render.h"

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
#include "diagram/compiler/diagram_builder.h"
#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_view.h"
#include "diagram/ui/blocks/analog/analog_dialogs.h"
#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/io/io_dialogs.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"
#include "tools/pointdb_builder/point_csv.h"
#include "tools/sample_diagrams/sample_diagrams.h"

#include <QPainter>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <sstream>

namespace dcs::render {

namespace {

using namespace dcs::diagram;

class QuietLog : public Log {
public:
    void Show(const Message&) override {}
};

// Station 1 of the sample project: its diagram, its point database and the program folder with
// both stations' diagram files (the station connectors read them).
struct BlockSession {
    QTemporaryDir dir;
    std::unique_ptr<CDovoDoc> doc;
    PointDatabase points;
    QuietLog log;
    BlockDialogRegistry dialogs;

    BlockSession()
    {
        tools::WriteSampleDiagrams(dir.path().toStdString());
        doc = tools::BuildSampleDiagram(1);
        std::ifstream in(DCS_SAMPLE_POINTS);
        std::stringstream csv;
        csv << in.rdbuf();
        points = parsePointCsv(csv.str());
        RegisterAnalogBlockDialogs(dialogs);
        RegisterIoBlockDialogs(dialogs);
    }

    // The plant's block of the class, else a new one on page 3.
    CQvRect& BlockOf(const DiagramClass& c)
    {
        for (const auto& o : doc->Objects())
            if (o->GetRuntimeClass() == c.cls)
                return static_cast<CQvRect&>(*o);
        const BlockKind* kind = KindByClass(c.cls->m_lpszClassName);
        const int w = kind ? kind->width : 60, h = kind ? kind->height : 60;
        auto b = std::shared_ptr<CQvObj>(c.createFromRect(CRect{100, -100, 100 + w, -100 - h}));
        b->m_page = 3;
        b->m_blockNumber = *doc->NextBlockNumber(3);
        b->rectCount = *doc->AllocateSequenceNumber();
        doc->AddObject(b);
        return static_cast<CQvRect&>(*b);
    }

    QImage Dialog(const DiagramClass& c)
    {
        CQvRect& block = BlockOf(c);
        const BlockDialogEntry* entry = dialogs.Find(block);
        if (!entry)
            return {};
        const BlockDialogContext context{*doc, log, points, dir.path().toStdString()};
        auto dlg = entry->make(block, context, nullptr);
        return framed(*dlg);
    }
};

struct ShowEverything : IDiagramView {
    bool ShowBlockNumbers() const override { return true; }
    bool ShowPointNames() const override { return true; }
};

// The faces of the families' block classes in rows, each family beginning a new row, on a page of
// their own; every block captioned.
QImage FacesPage(std::initializer_list<std::span<const DiagramClass>> families)
{
    CDovoDoc doc;
    doc.m_station = 1;
    DiagramBuilder builder(doc);
    const int page = 1;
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
            if (auto* in = dynamic_cast<CIoNetInput*>(&b)) {
                in->m_sourceStation = 2;
                in->m_partnerPage = 1;
                in->m_partnerBlock = 4;
            }
            b.m_label = "给水泵";
            const CRect n = b.m_rect.Normalized();
            rowHeight = std::max(rowHeight, n.top - n.bottom);
            x += std::max(n.right - n.left, 30) + 45;
            if (x > width) {
                x = 30;
                y -= rowHeight + 50;
                rowHeight = 0;
            }
        }
        x = 30;
        y -= rowHeight + 50;
        rowHeight = 0;
    };
    for (std::span<const DiagramClass> classes : families)
        row(classes, 760);
    // Page connectors that name the output connectors, so that those draw their referrers.
    auto partnerOf = [&](const CQvObj& in) -> const CQvObj* {
        for (const auto& p : doc.Objects())
            if (p->m_typeCode == in.m_typeCode + 1)
                return p.get();
        return nullptr;
    };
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
    PainterContext dc(painter, Mapping{0, 0, 2, -2});
    ShowEverything view;
    for (const auto& o : doc.Objects())
        o->Draw(dc, &view);
    painter.end();
    return image;
}

} // namespace

std::vector<Scene> blockScenes()
{
    auto s = std::make_shared<BlockSession>();
    std::vector<Scene> scenes;
    for (auto classes : {AnalogBlockClasses(), IoBlockClasses()})
        for (const DiagramClass& c : classes)
            if (s->dialogs.Find(c.cls->m_lpszClassName))
                scenes.push_back({QString("block_dlg_%1").arg(c.cls->m_lpszClassName), [s, c] { return s->Dialog(c); }});
    scenes.push_back({"block_faces", [] { return FacesPage({AnalogBlockClasses(), IoBlockClasses()}); }});
    scenes.push_back({"block_faces_control", [] { return FacesPage({ControlBlockClasses()}); }});
    scenes.push_back({"block_faces_logic", [] { return FacesPage({LogicBlockClasses()}); }});
    scenes.push_back({"block_faces_math", [] { return FacesPage({MathBlockClasses()}); }});
    scenes.push_back({"block_faces_sources", [] { return FacesPage({SourceBlockClasses()}); }});
    return scenes;
}

} // namespace dcs::render
