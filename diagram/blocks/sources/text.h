// CText: 插入文本 (type -1), one line of text in a font and colour of the user's choice, centred in
// its rectangle. No pins, no run record (the compiler leaves compile class 3 out) and no online
// change. Its dialog's OK fits the rectangle to the text with a margin of 5 and moves the edges to
// multiples of 5.
#pragma once

#include "diagram/blocks/sources/text_font_record.h"
#include "diagram/model/qv_rect.h"

#include <string>

namespace dcs::diagram {

class CText : public CQvRect {
    DCS_DECLARE_BLOCK(CText)
public:
    CText() = default;
    explicit CText(const CRect& rect);

    std::string m_text = "Text"; // "文本："
    // The text's extent in its font as last measured (when drawn, and on the dialog's OK); not stored.
    int m_textWidth = 0;
    int m_textHeight = 0;
    FontRecord m_font = DefaultTextFontRecord();
    Color m_colour = 0; // red in the low byte; black by default

    // No frame, pins or labels: the text in its font and colour, centred in the rectangle.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    // The dialog's OK: takes the text, the font record and the colour, measures the text on
    // `screen` (the view window's own context), fits the rectangle around its old centre and moves
    // its edges to multiples of 5; repaints and marks the document modified.
    void TakeDialogValues(const std::string& text, const FontRecord& font, Color colour, DrawContext& screen,
                          IDiagramView* view);

    // The text annotation never enters the run file.
    void WriteRunRecord(CArchive&) override {}
    void ReadRunRecord(CArchive&) override {}

protected:
    // Stored record: the text, the 60 bytes of the font record, the colour.
    void SerializeParams(CArchive& ar) override;
};

// The rectangle fitted around the centre of `rect` to a text of w by h: a margin of 5 on every side
// (divisions truncated toward zero).
CRect FitRectToText(const CRect& rect, int w, int h);
// The nearest multiple of 5 (remainders of 2 or less go down in magnitude, 3 or more up).
int SnapToFive(int v);

} // namespace dcs::diagram
