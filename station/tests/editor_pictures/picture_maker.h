// A picture made as the engineer makes it in the graphics editor: objects drawn with the editor's
// drawing tools (its view core, driven by presses, drags, releases and double clicks in picture
// units), edited with a double click in the editor's own dialogs worked as a user works them,
// grouped with the editor's command, and saved with the editor's document.
#pragma once

#include "graphic_editor/doc/graphic_doc.h"
#include "graphic_editor/doc/selection_editor.h"
#include "station/tests/editor_pictures/user_dialogs.h"

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <memory>
#include <vector>

namespace dcs::station::seam {

// The document, made before the editor core that keeps a reference to it.
struct PictureDocument {
    graphics::CGraphicDoc doc;
};

class PictureMaker : private PictureDocument, public graphics::SelectionEditor {
public:
    // A new picture of that background colour; the dialogs browse `db`; the editor works in
    // `workingFolder` (its picture library is "GraphLib" below it) while the maker lives.
    PictureMaker(const PointDatabase& db, Color background, const std::filesystem::path& workingFolder);
    ~PictureMaker() override;
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    // The drawing tool of a type code (tool.h's codes) dragged from `from` to `to`; the object it
    // made (a failure when none).
    graphics::CDraw& Drag(int tool, CPoint from, CPoint to);
    // A polygon or polyline tool clicked at the vertices, closed by a double click at the last.
    graphics::CDraw& Figure(int tool, const std::vector<CPoint>& vertices);
    // The text tool: a click at `at`, the text typed, and a click elsewhere to place it.
    graphics::CDraw& Text(CPoint at, const std::string& text);
    // "加入位图" with a file of the picture library.
    graphics::CDraw& InsertBitmap(const std::string& fileName);
    // A double click at `at` with the select tool: the object's properties, the dialogs worked with
    // `entries`; true when they were taken.
    bool Edit(CPoint at, UserEntries entries);
    // Everything selected and grouped; the group.
    graphics::CDraw& GroupAll();
    // The editor's drawing colours ("前景色" and "填充色" of the palette).
    void SetColours(Color foreground, Color fill);

    // 全选 with the select tool.
    void SelectAll();
    // The picture file as the editor saves it, with nothing selected.
    void Save(const std::filesystem::path& file);
    // The same with whatever is selected left selected, as the editor's 保存 takes it.
    void SaveAsItStands(const std::filesystem::path& file);
    graphics::CGraphicDoc& Document() { return doc; }

protected:
    void PressSelectButton() override {}
    bool RunCornerDialog(float&) override { return true; }
    void ShowMessage(const std::string& text) override;
    DrawContext& MeasuringContext() override { return *m_measure; }
    void InvalidateLogical(const CRect&) override {}
    void UpdateAllViews() override {}
    graphics::CGraphicView* OwnerView() override { return nullptr; }
    bool EditObjectProperties(graphics::CDraw& object) override;
    graphics::TurnAngle RunTurnDialog() override { return graphics::TurnAngle::None; }
    graphics::DrawObjectList& Clipboard() override { return m_clipboard; }

private:
    graphics::CDraw& Newest(std::size_t before);
    // A click on the picture's far corner, where no object lies: nothing stays selected.
    void Deselect();
    static constexpr CPoint kNowhere{1590, 1190};
    void ChooseTool(int tool);

    const PointDatabase& m_db;
    UserEntries m_entries;
    bool m_edited = false;
    std::filesystem::path m_previousWorkingFolder;
    graphics::DrawObjectList m_clipboard;
    QImage m_measureImage;
    QPainter m_measurePainter;
    std::unique_ptr<DrawContext> m_measure;
};

} // namespace dcs::station::seam
