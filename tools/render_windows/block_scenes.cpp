// Pictures of the block parameter dialogs of the analog processing blocks, the terminals and the
// connectors, each opened on a block of the sample project's station 1 (the plant's own blocks
// where it has them, so that wired inputs show greyed), and the pages of faces of every block class.
#include "sample_plant/project/sample_project.h"
#include "tools/render_windows/render.h"

#include "tools/render_windows/faces/faces_page.h"

#include "diagram/blocks/analog/analog_classes.h"
#include "diagram/blocks/io/io_classes.h"
#include "diagram/model/block_kinds.h"
#include "diagram/ui/blocks/analog/analog_dialogs.h"
#include "diagram/ui/blocks/block_dialog_registry.h"
#include "diagram/ui/blocks/io/io_dialogs.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"
#include "sample_plant/point_lists/point_csv.h"
#include "sample_plant/diagrams/sample_diagrams.h"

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
        sample::WriteSampleDiagrams(dir.path().toStdString());
        doc = sample::BuildSampleDiagram(1);
        points = sample::SamplePointDatabase();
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

} // namespace

std::vector<Scene> blockScenes()
{
    auto s = std::make_shared<BlockSession>();
    std::vector<Scene> scenes;
    for (auto classes : {AnalogBlockClasses(), IoBlockClasses()})
        for (const DiagramClass& c : classes)
            if (s->dialogs.Find(c.cls->m_lpszClassName))
                scenes.push_back({QString("block_dlg_%1").arg(c.cls->m_lpszClassName), [s, c] { return s->Dialog(c); }});
    for (const FacesPage& page : FacesPages())
        scenes.push_back({page.name, [page] { return DrawFacesPage(page).image; }});
    return scenes;
}

} // namespace dcs::render
