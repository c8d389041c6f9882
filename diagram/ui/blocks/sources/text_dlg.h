// CTextDlg (文本功能块): the text of a text object ("文本："), and "字体..." that chooses its font,
// effects and colour. It has no page or block number and no check of its own. EditTextObject runs
// it: "确定" gives the object its text, font and colour and fits its rectangle to the text.
#pragma once

#include "diagram/blocks/sources/text.h"

#include <QDialog>

#include <string>

class QLineEdit;

namespace dcs::diagram {

class IDiagramView;

class CTextDlg : public QDialog {
    Q_OBJECT
public:
    CTextDlg(const CText& text, QWidget* parent = nullptr);

    // The values the dialog ends with.
    std::string m_text;
    FontRecord m_font;
    Color m_colour;

    void accept() override;

    // "字体...": the font chooser opened on the dialog's font and colour; the chosen ones replace
    // them only when it ends with "确定".
    void ChooseFont();

private:
    QLineEdit* m_edit = nullptr;
};

// The font chooser of "字体...": the font with its effects (underline, strike-out) and the text
// colour from the sixteen basic colours (a colour outside them is offered as it stands). The font
// record given back is the one given in as long as the font is not changed.
class CTextFontDlg : public QDialog {
    Q_OBJECT
public:
    CTextFontDlg(const FontRecord& font, Color colour, QWidget* parent = nullptr);
    FontRecord Font() const;
    Color Colour() const;

private:
    class Parts;
    Parts* m_parts;
};

// The text object's properties: CTextDlg, then on "确定" the values taken, the text measured on the
// screen, the rectangle fitted and the object repainted; true when they were taken.
bool EditTextObject(CText& text, IDiagramView* view, QWidget* parent);

} // namespace dcs::diagram
