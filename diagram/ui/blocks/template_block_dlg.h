// CTemplateBlockDlg: what the dialogs of the math, nonlinear, source and time blocks share on top of
// the block frame: the pin group "输入输出变量说明及输入初值：", a picture of the block's formula,
// characteristic or waveform drawn in code, the dialog's own copies of the block's fields (shown in
// the controls, written back by Apply), mode lists that stay fixed while the editor debugs the
// station, radio groups whose value is the chosen button, and (CBreakpointTableDlg) the two
// breakpoint lists that the OK check turns into the block's arrays.
#pragma once

#include "diagram/blocks/common/breakpoint_table.h"
#include "diagram/ui/blocks/block_dialog.h"
#include "diagram/ui/blocks/code_picture.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QButtonGroup;

namespace dcs::diagram {

inline constexpr const char* kPinGroupTitle = "输入输出变量说明及输入初值：";

class CTemplateBlockDlg : public CBlockDlg {
public:
    // `caption` in UTF-8.
    CTemplateBlockDlg(const char* className, const char* caption, const CQvRect& block,
                      const BlockDialogContext& context, QWidget* parent);
    ~CTemplateBlockDlg() override;

    // The frame's values, then every field the dialog holds a copy of.
    void Apply(CQvRect& block) const override;

protected:
    // The dialog's copy of a field of the block it was loaded from; Apply writes it back.
    template <class Block, class T>
    T& Own(T Block::*field)
    {
        auto value = std::make_unique<OwnField<Block, T>>(field, static_cast<const Block&>(m_loadedFrom).*field);
        T& copy = value->value;
        m_own.push_back(std::move(value));
        return copy;
    }

    // The group "输入输出变量说明及输入初值：" (labels in UTF-8 from here on).
    FieldGrid& PinGroup(int pairsPerRow = 2, QBoxLayout* into = nullptr);
    // A group box with a title, or without one for an empty title.
    FieldGrid& Frame(const char* title, int pairsPerRow = 2, QBoxLayout* into = nullptr);

    // Edits and lists of the block's own fields.
    template <class Block>
    QLineEdit* RealParam(FieldGrid& grid, const char* label, int id, double Block::*field)
    {
        return RealEdit(grid, Label(label), id, Own(field));
    }
    template <class Block>
    QLineEdit* IntParam(FieldGrid& grid, const char* label, int id, int Block::*field)
    {
        return IntegerEdit(grid, Label(label), id, Own(field));
    }
    template <class Block>
    QLineEdit* TextParam(FieldGrid& grid, const char* label, int id, std::string Block::*field)
    {
        return TextEdit(grid, Label(label), id, Own(field));
    }
    // A list whose item index is the field's value.
    template <class Block>
    QComboBox* ChoiceParam(FieldGrid& grid, const char* label, int id, std::span<const std::string_view> items,
                           int Block::*field)
    {
        return ChoiceList(grid, Label(label), id, items, Own(field));
    }
    // A mode list: the mode cannot be changed while the editor debugs the station (an online
    // change then sends the stored mode).
    template <class Block>
    QComboBox* ModeParam(FieldGrid& grid, const char* label, int id, std::span<const std::string_view> items,
                         int Block::*field)
    {
        QComboBox* list = ChoiceParam(grid, label, id, items, field);
        FixWhileDebugging(list);
        return list;
    }
    // Radio buttons "radio<firstId + i>" with the labels, one under the other in `grid`; the value
    // is the chosen button's index. A value outside the group shows no button and stays as it is
    // unless one is chosen.
    template <class Block>
    QButtonGroup* RadioParam(FieldGrid& grid, int firstId, std::span<const std::string_view> labels, int Block::*field)
    {
        return RadioGroup(grid, firstId, labels, Own(field));
    }

    // A unit written after a control of a grid ("秒" after a time).
    void UnitAfter(FieldGrid& grid, QWidget* control, const char* unit);

    // A picture of `size` pixels drawn by `paint`, centred as the next part of the body (or in
    // `into`).
    CodePicture* Picture(QSize size, CodePicture::Paint paint, QBoxLayout* into = nullptr);

    // A block of one input and one output: its picture, then the pin group with the input's value
    // (an edit for an analog input, a "0"/"1" list for a digital one) and the output's name; gives
    // the area for the parameters below them (`pairsPerRow` to a row).
    enum class Pin { Analog, Digital };
    FieldGrid& PictureAndPins(QSize size, CodePicture::Paint paint, Pin input, const char* inputLabel, int inputId,
                              const char* outputText, int pairsPerRow = 2);

    static QString Label(const char* utf8) { return QString::fromUtf8(utf8); }

private:
    struct OwnValue {
        virtual ~OwnValue() = default;
        virtual void WriteBack(CQvRect& block) const = 0;
    };
    template <class Block, class T>
    struct OwnField : OwnValue {
        OwnField(T Block::*f, const T& v) : field(f), value(v) {}
        void WriteBack(CQvRect& block) const override { static_cast<Block&>(block).*field = value; }
        T Block::*field;
        T value;
    };

    void FixWhileDebugging(QWidget* control);
    QButtonGroup* RadioGroup(FieldGrid& grid, int firstId, std::span<const std::string_view> labels, int& value);

    const CQvRect& m_loadedFrom;
    std::vector<std::unique_ptr<OwnValue>> m_own;
};

// A dialog of a block whose characteristic or table is typed as two number lists (the
// piecewise-linear block, the polyline and multi-step sources): "确定" reads both lists with the
// family's check, which refuses them with its message (the texts stay as typed and the block is
// unchanged) or gives the two ten-entry arrays that Apply writes back with the texts.
class CBreakpointTableDlg : public CTemplateBlockDlg {
public:
    using TableCheck = std::variant<BreakpointArrays, DialogRefusal> (*)(int page, int oldNumber, int newNumber,
                                                                        const BlockNumberTaken& taken,
                                                                        const std::string& firstText,
                                                                        const std::string& secondText);
    CBreakpointTableDlg(const char* className, const char* caption, const CQvRect& block,
                        const BlockDialogContext& context, QWidget* parent, TableCheck check);

protected:
    // The two list edits of the block's table, each on a row of its own.
    template <class Block>
    void TableLists(FieldGrid& grid, BreakpointTable Block::*table, const char* firstLabel, int firstId,
                    const char* secondLabel, int secondId)
    {
        m_table = &Own(table);
        ListEdits(grid, firstLabel, firstId, secondLabel, secondId);
    }

    CheckResult Check() override;

private:
    void ListEdits(FieldGrid& grid, const char* firstLabel, int firstId, const char* secondLabel, int secondId);

    TableCheck m_check;
    BreakpointTable* m_table = nullptr;
};

} // namespace dcs::diagram
