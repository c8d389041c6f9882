// The picture document: the picture marker's events, opening damaged files, the editor's own record
// form of filled shapes and groups kept byte for byte, the save commands with their dialog,
// duplicate check, state line and screen size file, closing, and the undo journal.
#include "diagram/ui/testing/scripted_log.h"
#include "graphic_editor/doc/graphic_doc.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/testing/graphic_project.h"
#include "graphics/model/graphic_classes.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/tests/filled_record_fixture.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace dcs::graphics {
namespace {

using dovotest::ScriptedLog;
using test::GraphicProject;

class TestHost : public DocumentHost {
public:
    Log& log() override { return messages; }
    std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override
    {
        dialogs.push_back(request);
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void ResetToSelectTool() override { ++selectPresses; }
    std::pair<int, int> ScreenSize() override { return {1920, 1080}; }
    void DocumentSaved(const std::filesystem::path& file) override { saved.push_back(file); }
    bool MayStoreInto(const CGraphicDoc&, const std::filesystem::path&) override { return true; }

    ScriptedLog messages;
    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::filesystem::path> saved;
    int selectPresses = 0;
};

std::shared_ptr<CDraw> Rect(int left, int top, int right, int bottom)
{
    auto r = std::make_shared<CHollowRect>(CRect{left, top, right, bottom}, 0, 1);
    r->typeCode = 3;
    return r;
}

Bytes PictureWithMarker(std::int32_t marker)
{
    PictureHeader h;
    h.marker = marker;
    h.properties.level = 2;
    h.properties.pictureName = "泵站";
    h.properties.width = 50; // the extent of its one object
    h.properties.height = 40;
    return StorePicture(h, {Rect(0, 0, 50, 40)});
}

TEST(PictureMarker, HoldsTheLastEvent)
{
    GraphicProject project;
    const auto file = project.write("Project/Graph/a.grap", "");
    writeFileAtomic(file, PictureWithMarker(20041207));
    ScriptedLog log;
    struct Step {
        const char* event;
        std::function<void()> act;
        std::int32_t marker;
    };
    std::unique_ptr<CGraphicDoc> first, second;
    const Step steps[] = {
        {"a document is made", [&] { first = std::make_unique<CGraphicDoc>(); }, 1},
        {"the start-up finished", [&] { g_pictureMarker = kMarkerStartUp; }, -1},
        {"a picture is loaded", [&] { second = std::make_unique<CGraphicDoc>(), second->OnOpenDocument(file, log); },
         20041207},
        {"a header is read", [&] { g_pictureMarker = ReadPictureHeader(PictureWithMarker(7), "b.wnd").marker; }, 7},
        {"another document is made", [&] { CGraphicDoc third; }, 1},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(g_pictureMarker, s.marker) << s.event;
    }
    // A picture stores the marker of the last event, whatever it loaded.
    g_pictureMarker = kMarkerStartUp;
    const Bytes stored = first->StoreBytes();
    EXPECT_EQ(ReadPictureHeader(stored, "x").marker, -1);
    EXPECT_TRUE(log.shown.empty());
}

TEST(PictureDocument, DamagedFileIsToldAndChangesNothing)
{
    GraphicProject project;
    CGraphicDoc doc;
    doc.m_objects.push_back(Rect(1, 2, 3, 4));
    doc.m_level = 5;
    doc.SetTitle("Graphi1");
    const Bytes good = PictureWithMarker(3);
    const auto cut = project.write("Project/Graph/cut.grap", std::string(good.begin(), good.end() - 3));
    const auto missing = project.graph() / "missing.grap";
    for (const auto& file : {cut, missing}) {
        ScriptedLog log;
        g_pictureMarker = 99;
        EXPECT_FALSE(doc.OnOpenDocument(file, log));
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_NE(log.shown[0].text.find(file.filename().string()), std::string::npos) << log.shown[0].text;
        EXPECT_EQ(doc.m_objects.size(), 1u);
        EXPECT_EQ(doc.m_level, 5);
        EXPECT_EQ(doc.GetTitle(), "Graphi1");
        EXPECT_EQ(g_pictureMarker, 99);
    }
}

TEST(PictureDocument, OpenTakesTheWholePicture)
{
    GraphicProject project;
    const auto file = project.write("Project/Graph/pump.grap", "");
    writeFileAtomic(file, PictureWithMarker(-1));
    CGraphicDoc doc;
    ScriptedLog log;
    ASSERT_TRUE(doc.OnOpenDocument(file, log));
    EXPECT_EQ(doc.m_level, 2);
    EXPECT_EQ(doc.m_pictureName, "泵站");
    EXPECT_EQ(doc.m_objects.size(), 1u);
    EXPECT_EQ(doc.GetTitle(), "pump.grap");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(readFile(file), doc.StoreBytes()) << "stores back what it read";
}

// A group record as the editor writes it (no marker, no state table) on `rect`, with one entry per
// member and then its member list, which `members` writes.
void EditorGroup(test::Fixture& f, const CRect& rect, int members, const std::function<void(test::Fixture&)>& list)
{
    test::Header h;
    h.typeCode = 24;
    h.position = rect;
    h.write(f);
    f.i({rect.left, rect.top, rect.right, rect.bottom, members});
    for (int k = 0; k < members; ++k)
        f.f(0.5f).f(1.0f).f(0.0f).f(0.25f * static_cast<float>(k));
    f.i({0, 1, 0, 2}).d(3.5).i({1, 0}).d(4.5);
    f.count(members);
    list(f);
}

// The filled shapes and a group in a group as the editor writes them, opened and saved by the
// editor: the file comes back byte for byte, without date markers and state tables.
TEST(PictureSave, FilledShapesAndNestedGroupsKeepTheEditorsRecords)
{
    GraphicProject project;
    test::Header shape; // each shape's position is its own rectangle, as the editor keeps it
    shape.position = {5, 6, 75, 86};
    test::Fixture list;
    list.count(4);
    list.cls("CSolidRect"); // class 1, object 2
    shape.write(list);
    list.append(test::rectRecord().b);
    list.cls("CSolEllipse"); // class 3, object 4
    shape.write(list);
    list.append(test::ellipseRecord().b);
    list.cls("CSolPolygon"); // class 5, object 6
    shape.write(list);
    list.append(test::polygonRecord().b);
    list.cls("CGroup"); // class 7, object 8: a rectangle and a group holding an ellipse
    EditorGroup(list, {0, 0, 200, 100}, 2, [&](test::Fixture& f) {
        f.classRef(1);
        shape.write(f);
        f.append(test::rectRecord().b);
        f.classRef(7);
        EditorGroup(f, {100, 0, 200, 100}, 1, [&](test::Fixture& inner) {
            inner.classRef(3);
            shape.write(inner);
            inner.append(test::ellipseRecord().b);
        });
    });
    PictureHeader header;
    header.marker = -1;
    header.properties.width = 200; // the extent of the objects
    header.properties.height = 100;
    CArchive ar;
    header.Exchange(ar);
    Bytes bytes = ar.takeBuffer();
    bytes.insert(bytes.end(), list.b.begin(), list.b.end());
    const auto file = project.write("Project/Graph/shapes.grap", "");
    writeFileAtomic(file, bytes);

    CGraphicDoc doc;
    ScriptedLog log;
    ASSERT_TRUE(doc.OnOpenDocument(file, log));
    ASSERT_EQ(doc.m_objects.size(), 4u);
    const auto saved = project.graph() / "saved.grap";
    ASSERT_TRUE(doc.OnSaveDocument(saved, log));
    EXPECT_EQ(readFile(saved), bytes);
    EXPECT_TRUE(log.shown.empty());
}

TEST(PictureSave, ADuplicateObjectStopsTheSaveBeforeAnything)
{
    GraphicProject project;
    CGraphicDoc doc;
    auto a = Rect(0, 0, 10, 10);
    doc.m_objects = {a, Rect(5, 5, 20, 20), a};
    TestHost host;
    host.answers.push_back(project.graph() / "dup.grap");
    doc.OnFileSave(host);
    EXPECT_EQ(host.messages.texts(), std::vector<std::string>{kDuplicateOnSave});
    EXPECT_TRUE(host.dialogs.empty()) << "no dialog";
    EXPECT_FALSE(std::filesystem::exists(project.graph() / "dup.grap"));
    EXPECT_FALSE(std::filesystem::exists(project.graph() / "writeXY.txt"));
}

TEST(PictureSave, FirstSaveAsksForTheFileAndWritesTheProjectFiles)
{
    GraphicProject project;
    project.write("Project/tesklight.txt", "other:G\r\n");
    CGraphicDoc doc;
    doc.SetTitle("Graphi1");
    doc.m_objects = {Rect(10, 20, 300, 200)};
    doc.SetModifiedFlag();

    TestHost cancelled;
    doc.OnFileSave(cancelled);
    ASSERT_EQ(cancelled.dialogs.size(), 1u);
    EXPECT_EQ(cancelled.dialogs[0].title, kSavePictureTitle);
    EXPECT_EQ(cancelled.dialogs[0].filter, kPictureFilter);
    EXPECT_EQ(cancelled.dialogs[0].defaultExtension, "grap");
    EXPECT_EQ(cancelled.dialogs[0].initialFolder, project.graph());
    EXPECT_EQ(cancelled.selectPresses, 1) << "Cancel returns to the select tool";
    EXPECT_TRUE(doc.IsModified());

    TestHost host;
    const auto target = project.graph() / "boiler.wnd";
    host.answers.push_back(target);
    doc.OnFileSave(host);
    EXPECT_TRUE(host.messages.shown.empty());
    const Picture stored = LoadPicture(readFile(target), graphicClassRegistry(), "boiler.wnd");
    EXPECT_EQ(stored.header.properties.width, 300);
    EXPECT_EQ(stored.header.properties.height, 200);
    EXPECT_EQ(doc.m_fileName, "boiler.wnd");
    EXPECT_EQ(doc.m_pictureTitle, "boiler");
    EXPECT_EQ(doc.m_projectFolder, project.home() / "Project" / "");
    EXPECT_EQ(doc.GetTitle(), "boiler.wnd");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(project.read("Project/tesklight.txt"), "other:G\r\nboiler:R\r\n");
    EXPECT_EQ(project.read("Project/Graph/writeXY.txt"), std::string("1920\0\0\0\0\0\0" "1080\0\0\0\0\0\0", 20));
    EXPECT_EQ(host.selectPresses, 1);
    EXPECT_EQ(host.saved, std::vector<std::filesystem::path>{target});

    // The second save asks nothing and keeps the state file as it is.
    TestHost again;
    doc.OnFileSave(again);
    EXPECT_TRUE(again.dialogs.empty());
    EXPECT_EQ(project.read("Project/tesklight.txt"), "other:G\r\nboiler:R\r\n");
}

TEST(PictureSave, APictureOpenedElsewhereIsSavedIntoTheWorkingFolder)
{
    GraphicProject project;
    const auto outside = project.write("elsewhere/Graph/remote.grap", "");
    writeFileAtomic(outside, PictureWithMarker(-1));
    project.write("elsewhere/tesklight.txt", "remote:R\r\n");
    CGraphicDoc doc;
    ScriptedLog log;
    ASSERT_TRUE(doc.OnOpenDocument(outside, log));
    // The fields the open command sets.
    doc.m_pictureTitle = "remote";
    doc.m_fileName = "remote.grap";
    doc.m_projectFolder = ProjectFolderOf(outside);
    doc.m_lightFilePath = StateFileOf(doc.m_projectFolder);
    doc.m_objects.push_back(Rect(0, 0, 5, 5));
    TestHost host;
    doc.OnFileSave(host);
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_TRUE(std::filesystem::exists(project.graph() / "remote.grap"));
    EXPECT_EQ(LoadPicture(readFile(outside), graphicClassRegistry(), "x").objects.size(), 1u) << "left alone";
    EXPECT_EQ(doc.GetTitle(), "remote.grap");
}

TEST(PictureSave, SaveAsAlwaysAsks)
{
    GraphicProject project;
    CGraphicDoc doc;
    doc.m_pictureTitle = "main";
    doc.m_fileName = "main.grap";
    TestHost host;
    host.answers.push_back(project.graph() / "copy.grap");
    doc.OnFileSaveAs(host);
    EXPECT_EQ(host.dialogs.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(project.graph() / "copy.grap"));
    EXPECT_EQ(doc.m_pictureTitle, "copy");
}

TEST(PictureClose, MarksTheStateLineClosed)
{
    GraphicProject project;
    project.write("Project/tesklight.txt", "main:R\r\nmain2:R\r\n");
    CGraphicDoc doc;
    ScriptedLog log;
    doc.OnCloseDocument(log);
    EXPECT_EQ(project.read("Project/tesklight.txt"), "main:R\r\nmain2:R\r\n") << "no state file path: nothing";
    doc.m_pictureTitle = "main";
    doc.m_projectFolder = project.home() / "Project" / "";
    doc.m_lightFilePath = StateFileOf(doc.m_projectFolder);
    doc.OnCloseDocument(log);
    EXPECT_EQ(project.read("Project/tesklight.txt"), "main:G\r\nmain2:R\r\n");
    EXPECT_TRUE(log.shown.empty());
}

// --- undo journal ------------------------------------------------------------------------------

struct JournalFixture {
    CGraphicDoc doc;
    ScriptedLog log;
    std::shared_ptr<CDraw> a = Rect(0, 0, 10, 10), b = Rect(20, 20, 30, 30), c = Rect(40, 40, 50, 50);

    std::vector<const CDraw*> objects() const
    {
        std::vector<const CDraw*> out;
        for (const auto& o : doc.m_objects)
            out.push_back(o.get());
        return out;
    }
};

UndoRecord Record(const std::shared_ptr<CDraw>& o) { return {o, o->position, o->typeCode}; }

TEST(PictureUndo, EveryKindStepsBackAndForth)
{
    // The step holds b; the picture's objects before undo, after undo and after redo, by name.
    struct Case {
        int kind;
        std::string before, afterUndo, afterRedo;
    };
    const Case cases[] = {
        {undo_kind::kAdded, "ab", "a", "ab"},
        {undo_kind::kRemoved, "a", "ab", "a"},
        {undo_kind::kMoved, "ab", "ab", "ab"},
        {undo_kind::kReshaped, "ab", "ab", "ab"},
    };
    for (const Case& c : cases) {
        JournalFixture f;
        const auto byName = [&](const std::string& names) {
            std::vector<const CDraw*> out;
            for (char n : names)
                out.push_back(n == 'a' ? f.a.get() : f.b.get());
            return out;
        };
        for (char n : c.before)
            f.doc.m_objects.push_back(n == 'a' ? f.a : f.b);
        f.doc.RecordUndo(c.kind, {Record(f.b)});
        EXPECT_EQ(f.doc.StepCount(), 1);
        ASSERT_TRUE(f.doc.Undo(f.log)) << c.kind;
        EXPECT_EQ(f.doc.StepCount(), 0);
        EXPECT_EQ(f.doc.RedoDepth(), 1);
        ASSERT_EQ(f.doc.UndoRecords().size(), 1u);
        EXPECT_EQ(f.doc.UndoRecords()[0].object, f.b);
        EXPECT_EQ(f.objects(), byName(c.afterUndo)) << c.kind;
        ASSERT_TRUE(f.doc.Redo(f.log));
        EXPECT_EQ(f.doc.StepCount(), 1);
        EXPECT_EQ(f.doc.RedoDepth(), 0);
        EXPECT_EQ(f.objects(), byName(c.afterRedo)) << c.kind;
        EXPECT_TRUE(f.log.shown.empty());
    }
}

TEST(PictureUndo, ADuplicateAppendsNothingAndKeepsTheCounters)
{
    // Undo of a removal whose second object is back in the picture already.
    {
        JournalFixture f;
        f.doc.m_objects = {f.a, f.c};
        f.doc.RecordUndo(undo_kind::kRemoved, {Record(f.b), Record(f.c)});
        EXPECT_FALSE(f.doc.Undo(f.log));
        EXPECT_EQ(f.log.texts(), std::vector<std::string>{kUndoDuplicate});
        EXPECT_EQ(f.objects(), (std::vector<const CDraw*>{f.a.get(), f.c.get()})) << "b is not appended either";
        EXPECT_EQ(f.doc.StepCount(), 1);
        EXPECT_EQ(f.doc.RedoDepth(), 0);
        f.doc.m_objects = {f.a};
        EXPECT_TRUE(f.doc.Undo(f.log)) << "once c is gone the whole step goes back";
        EXPECT_EQ(f.objects(), (std::vector<const CDraw*>{f.a.get(), f.b.get(), f.c.get()}));
    }
    // Redo of an addition whose object was put back by other means.
    {
        JournalFixture f;
        f.doc.m_objects = {f.a, f.b, f.c};
        f.doc.RecordUndo(undo_kind::kAdded, {Record(f.b), Record(f.c)});
        ASSERT_TRUE(f.doc.Undo(f.log));
        f.doc.m_objects.push_back(f.c);
        EXPECT_FALSE(f.doc.Redo(f.log));
        EXPECT_EQ(f.log.texts(), std::vector<std::string>{kRedoDuplicate});
        EXPECT_EQ(f.objects(), (std::vector<const CDraw*>{f.a.get(), f.c.get()}));
        EXPECT_EQ(f.doc.StepCount(), 0);
        EXPECT_EQ(f.doc.RedoDepth(), 1);
    }
    // One object twice in one step.
    {
        JournalFixture f;
        f.doc.RecordUndo(undo_kind::kRemoved, {Record(f.b), Record(f.b)});
        EXPECT_FALSE(f.doc.Undo(f.log));
        EXPECT_TRUE(f.doc.m_objects.empty());
    }
}

TEST(PictureUndo, NewStepsDiscardRedoAndAFreshDocumentHasNothing)
{
    JournalFixture f;
    EXPECT_FALSE(f.doc.Undo(f.log));
    EXPECT_FALSE(f.doc.Redo(f.log));
    EXPECT_EQ(f.doc.StepCount(), 0);
    EXPECT_EQ(f.doc.RedoDepth(), 0);

    f.doc.m_objects = {f.a, f.b, f.c};
    f.doc.RecordUndo(undo_kind::kAdded, {Record(f.a)});
    f.doc.RecordUndo(undo_kind::kAdded, {Record(f.b)});
    f.doc.RecordUndo(undo_kind::kAdded, {Record(f.c)});
    ASSERT_TRUE(f.doc.Undo(f.log));
    ASSERT_TRUE(f.doc.Undo(f.log));
    EXPECT_EQ(f.doc.RedoDepth(), 2);
    f.doc.RecordUndo(undo_kind::kMoved, {Record(f.a)});
    EXPECT_EQ(f.doc.RedoDepth(), 0);
    EXPECT_EQ(f.doc.StepCount(), 2);
    EXPECT_FALSE(f.doc.Redo(f.log)) << "the steps beyond were dropped";
    EXPECT_EQ(f.doc.Journal().Steps().size(), 2u);
    ASSERT_TRUE(f.doc.Undo(f.log));
    EXPECT_EQ(f.doc.UndoRecords()[0].object, f.a) << "the moved step";
    ASSERT_TRUE(f.doc.Undo(f.log));
    EXPECT_TRUE(f.doc.m_objects.empty()) << "the addition of a taken back";
}

} // namespace
} // namespace dcs::graphics
