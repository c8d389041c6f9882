// A picture made in the graphics editor as the engineer makes it.
#include "station/tests/editor_pictures/picture_maker.h"

#include "graphic_editor/doc/drawing_tools.h"
#include "graphic_editor/doc/project_paths.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dcs::station::seam {

namespace {

// A log whose messages fail the test.
class FailingLog : public Log {
public:
    // ADD_FAILURE records a failure and lets the test run on, so a save that logs a message still
    // finishes and the test fails afterwards.
    void Show(const Message& m) override { ADD_FAILURE() << "the editor said: " << m.text; }
};

// Dots per metre of a 96 dots-per-inch screen, where one picture unit is one pixel.
constexpr int kDotsPerMetre = 3780;

} // namespace

// The old working folder is copied in the initializer list, before the body overwrites the global.
// Two makers alive at once must therefore be destroyed in reverse order, or the wrong folder is
// put back.
PictureMaker::PictureMaker(const PointDatabase& db, Color background, const std::filesystem::path& workingFolder)
    : SelectionEditor(doc), m_db(db), m_previousWorkingFolder(graphics::g_workingFolder),
      m_measureImage(64, 64, QImage::Format_RGB32)
{
    graphics::g_workingFolder = workingFolder;
    doc.m_backColor = background;
    m_backColor = background;
    // 3780 dots per metre times 0.0254 metres per inch gives about 96 dots per inch. It is set
    // before the painter begins, so that text is measured at that resolution.
    m_measureImage.setDotsPerMeterX(kDotsPerMetre);
    m_measureImage.setDotsPerMeterY(kDotsPerMetre);
    m_measurePainter.begin(&m_measureImage);
    m_measure = std::make_unique<PainterContext>(m_measurePainter, Mapping{0, 0, 1, 1});
    m_logFont.height = 20;
    m_logFont.weight = 400;
    m_logFont.pitchAndFamily = 0x20;
    m_logFont.faceName = "Arial";
}

PictureMaker::~PictureMaker()
{
    // The context draws through the painter and the painter on the image, so they are let go in
    // that order.
    m_measure.reset();
    m_measurePainter.end();
    graphics::g_workingFolder = m_previousWorkingFolder;
}

void PictureMaker::ShowMessage(const std::string& text) { ADD_FAILURE() << "the editor said: " << text; }

// Works the dialogs on a copy of the entries that Edit stored, and keeps the answer in m_edited
// for Edit to return.
bool PictureMaker::EditObjectProperties(graphics::CDraw& object)
{
    UserDialogs dialogs(m_db, m_entries);
    m_edited = object.EditProperties(dialogs);
    return m_edited;
}

void PictureMaker::Deselect()
{
    // The select tool comes first, since a click with a drawing tool still chosen could draw at
    // that corner.
    ResetToSelectTool();
    OnLButtonDown(kNowhere, false);
    OnLButtonUp(kNowhere, false);
}

void PictureMaker::ChooseTool(int tool)
{
    for (const graphics::ToolCommand& c : graphics::ToolCommands())
        if (c.tool == tool) {
            OnToolCommand(c.command);
            return;
        }
    throw std::logic_error("no command chooses tool " + std::to_string(tool));
}

void PictureMaker::SetColours(Color foreground, Color fill)
{
    Deselect();
    OnPaletteColor(foreground, fill);
}

// Exactly one object must have been added, and it is taken from the end of the list. With 3 before
// and 4 now the fourth is returned; with 3 still there it throws "the tool made 0 objects".
graphics::CDraw& PictureMaker::Newest(std::size_t before)
{
    const graphics::DrawObjectList& objects = doc.GetObjectList();
    if (objects.size() != before + 1)
        throw std::runtime_error("the tool made " + std::to_string(objects.size() - before) + " objects");
    return *objects.back();
}

graphics::CDraw& PictureMaker::Drag(int tool, CPoint from, CPoint to)
{
    const std::size_t before = doc.GetObjectList().size();
    ChooseTool(tool);
    OnLButtonDown(from, false);
    OnMouseMove(to, true);
    OnLButtonUp(to, false);
    return Newest(before);
}

// At least one vertex is required, because the last one is read for the double click. Three
// vertices give three clicks and then a double click at the third.
graphics::CDraw& PictureMaker::Figure(int tool, const std::vector<CPoint>& vertices)
{
    const std::size_t before = doc.GetObjectList().size();
    ChooseTool(tool);
    for (const CPoint& p : vertices) {
        OnLButtonDown(p, false);
        OnLButtonUp(p, false);
    }
    OnLButtonDblClk(vertices.back());
    return Newest(before);
}

graphics::CDraw& PictureMaker::Text(CPoint at, const std::string& text)
{
    const std::size_t before = doc.GetObjectList().size();
    ChooseTool(graphics::tool::kText);
    OnLButtonDown(at, false);
    OnLButtonUp(at, false);
    // The UTF-8 text is split into whole code points, so a Chinese character reaches OnChar once
    // and not as three bytes.
    for (const char32_t c : QString::fromStdString(text).toUcs4())
        OnChar(c);
    const CPoint elsewhere{at.x, at.y + 400};
    OnLButtonDown(elsewhere, false);
    OnLButtonUp(elsewhere, false);
    ResetToSelectTool();
    return Newest(before);
}

graphics::CDraw& PictureMaker::InsertBitmap(const std::string& fileName)
{
    const std::size_t before = doc.GetObjectList().size();
    // The qualified name calls the editor's own function; without it this method would call itself
    // without end.
    GraphicEditor::InsertBitmap(fileName);
    return Newest(before);
}

bool PictureMaker::Edit(CPoint at, UserEntries entries)
{
    ResetToSelectTool();
    m_entries = std::move(entries);
    // Cleared first, so a double click that opens no properties returns false and not the answer
    // of an earlier edit.
    m_edited = false;
    const std::size_t before = doc.GetObjectList().size();
    OnLButtonDown(at, false);
    OnLButtonUp(at, false);
    OnLButtonDblClk(at);
    OnLButtonUp(at, false);
    // The entries may refer to the caller's local variables, so they are dropped before anything
    // else can open a dialog.
    m_entries = {};
    Deselect();
    EXPECT_EQ(doc.GetObjectList().size(), before);
    return m_edited;
}

graphics::CDraw& PictureMaker::GroupAll()
{
    ResetToSelectTool();
    OnSelectAll();
    OnGroup();
    Deselect();
    const graphics::DrawObjectList& objects = doc.GetObjectList();
    // An empty picture also throws here, with a count of 0, so the reference below is to an
    // existing object.
    if (objects.size() != 1)
        throw std::runtime_error("grouping left " + std::to_string(objects.size()) + " objects");
    return *objects.back();
}

void PictureMaker::SelectAll()
{
    ResetToSelectTool();
    OnSelectAll();
}

void PictureMaker::Save(const std::filesystem::path& file)
{
    Deselect();
    SaveAsItStands(file);
}

// A refused save throws, while a message logged during a successful one only marks the test as
// failed.
void PictureMaker::SaveAsItStands(const std::filesystem::path& file)
{
    FailingLog log;
    if (!doc.OnSaveDocument(file, log))
        throw std::runtime_error("the picture was not saved");
}

} // namespace dcs::station::seam
