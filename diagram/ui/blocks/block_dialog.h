// CBlockDlg: the frame that every block parameter dialog shares. On top the block's page (shown,
// never changed) and its number in the page; below, the areas that the block's own dialog builds
// from label-control pairs (the value controls of its inputs, its parameters, its texts); at the
// bottom "确定", "取消" and "帮助", which Tab reaches after the controls, in their order on screen.
// A value control of an input is enabled only while no line ends on that input, and keeps its value
// either way. "确定" reads every enabled control back (a text that is not a number is refused with
// the standard message; a real number whose text was not changed keeps all its digits), runs the
// dialog's OK check (by default the common block-number check) and, when that refuses, shows the
// message, puts back what the refusal names and stays open. Apply then writes the dialog's values
// into the block.
#pragma once

#include "diagram/blocks/common/dialog_checks.h"
#include "diagram/model/qv_rect.h"
#include "diagram/ui/real_edit.h"
#include "platform/log/log.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dcs {
struct PointDatabase;
}

namespace dcs::diagram {

class CDovoDoc;
class ControllerLink;

// What a block dialog reads around its block: the active document (its station, the block numbers
// in use, the points its blocks bind), the log that shows the messages, the point database and the
// program folder (other stations' diagram files); for the online change and the debug-operation
// panels the view's link to the station's controller and the editor's debugging flag.
struct BlockDialogContext {
    CDovoDoc& document;
    Log& log;
    const PointDatabase& points;
    std::filesystem::path programFolder;
    ControllerLink* link = nullptr;
    // The editor's debugging flag, read each time a step asks whether the editor is online, so that
    // debugging that ends while a dialog is open is seen by its "确定" and its buttons; null: the
    // editor does not debug.
    const int* debugRunning = nullptr;

    bool Online() const { return debugRunning && *debugRunning != 0; }
    int Station() const;
    // Whether an object of the document stands on the page with that block number.
    BlockNumberTaken NumberTaken() const;
};

// The standard message for a text that is not an integer.
inline constexpr const char* kMsgEnterInteger = "请输入一个整数。";

// Label-control pairs in a grid, `pairsPerRow` pairs to a row, filled row by row.
class FieldGrid {
public:
    FieldGrid(QGridLayout* layout, int pairsPerRow);

    // The next pair; the label may be empty.
    void Add(const QString& label, QWidget* control);
    // A widget over the whole width of a row of its own.
    void AddWide(QWidget* widget);
    // A text over the whole width of a row of its own.
    void AddText(const QString& text);
    // The following pairs begin a new row.
    void NextRow();
    QGridLayout* Layout() const { return m_layout; }

private:
    QGridLayout* m_layout;
    int m_pairsPerRow;
    int m_row = 0;
    int m_pair = 0;
};

class CBlockDlg : public QDialog {
    Q_OBJECT
public:
    // `className` is the dialog's class name (its object name, by which tests find it).
    CBlockDlg(const char* className, const QString& caption, const CQvRect& block, const BlockDialogContext& context,
              QWidget* parent = nullptr);
    ~CBlockDlg() override;

    // The dialog's values, loaded from the block.
    int m_page = 0;
    int m_blockNumber = 0;
    std::vector<double> m_aiValues;
    std::vector<int> m_diValues;
    // One flag per input: its value control is enabled (no line ends on it).
    std::vector<bool> m_inputEnabled;

    // Writes the values back into the block after "确定": page, block number and input values;
    // a dialog with parameters of its own writes them too.
    virtual void Apply(CQvRect& block) const;

    // "确定": the controls read, the OK check, then the dialog closes or stays open.
    void accept() override;

    const BlockDialogContext& Context() const { return m_context; }
    QPushButton* OkButton() const { return m_ok; }

protected:
    // --- layout: the body below the page and number row, in the order the dialog adds to it ---
    // A group box with label-control pairs, in the body or in `into` (a row of the body).
    FieldGrid& Group(const QString& title, int pairsPerRow = 2, QBoxLayout* into = nullptr);
    // Label-control pairs without a frame, in the body or in `into`.
    FieldGrid& Area(int pairsPerRow = 2, QBoxLayout* into = nullptr);
    // A row of the body, for parts that stand side by side.
    QHBoxLayout* BodyRow();
    // Any widget (lists, pictures) as the next part of the body.
    void AddToBody(QWidget* widget);
    // The body's layout, for dialogs that arrange their parts side by side.
    QVBoxLayout* Body() const { return m_body; }

    // --- controls; `id` names the control in its object name ("edit1070", "combo1251") ---
    // The value of analog input `analogInput` (from 0), enabled while that input has no line.
    QLineEdit* AnalogInputEdit(FieldGrid& grid, const QString& label, int id, int analogInput);
    // The value of digital input `digitalInput` (from 0): items "0" and "1"; only a chosen item
    // changes the value (also where the box has an edit field); enabled while that input has no line.
    QComboBox* DigitalInputList(FieldGrid& grid, const QString& label, int id, int digitalInput,
                                bool withEditField = false);
    QLineEdit* RealEdit(FieldGrid& grid, const QString& label, int id, double& member);
    QLineEdit* IntegerEdit(FieldGrid& grid, const QString& label, int id, int& member);
    QLineEdit* TextEdit(FieldGrid& grid, const QString& label, int id, std::string& member);
    // A drop-down list whose item index is the member's value; a value outside the list shows no
    // selection and stays until an item is chosen.
    QComboBox* ChoiceList(FieldGrid& grid, const QString& label, int id, std::span<const std::string_view> items,
                          int& member);
    // A control that the dialog reads and shows itself: `show` puts the value into it, `read`
    // takes it back (false: refused, the message already shown). A control that is disabled when
    // "确定" reads the dialog (the value of a wired input, a field its mode does not use) is not
    // read: its value stays as it is.
    void AddField(QWidget* widget, std::function<void()> show, std::function<bool()> read);

    // --- the OK check ---
    // Runs after the controls were read; the default is the common block-number check.
    virtual CheckResult Check();
    // The common check: number above 0, and not used on the page when it changed.
    CheckResult CommonCheck() const;
    // Puts back what a refusal names; the base puts back the block number shown before this OK.
    virtual void Restore(RestoreField field);
    // The block's own number, as the dialog opened: an unchanged number is not searched for, and a
    // refused number gives way to it again. (Compared with the block's own number rather than with
    // a number typed before an earlier refusal, so that a number in use cannot slip through a
    // second "确定".)
    int OpeningNumber() const { return m_openingNumber; }
    // Shows a refusal (beep, box with its caption and icon).
    void ShowRefusal(const DialogRefusal& refusal) const;
    // Shows every value in its control again.
    void ShowValues();

    // The first show: Tab walks the controls in their order on screen, the buttons last (the
    // buttons are made with the frame, before the controls of the block's own dialog).
    void showEvent(QShowEvent* event) override;

private:
    struct Field {
        QWidget* widget;
        std::function<void()> show;
        std::function<bool()> read;
    };
    bool ReadControls();
    bool InputEnabled(int pin) const;

    BlockDialogContext m_context;
    int m_analogCount = 0;
    int m_openingNumber = 0;
    std::vector<Field> m_fields;
    std::vector<std::unique_ptr<FieldGrid>> m_grids;
    QVBoxLayout* m_body = nullptr;
    QLineEdit* m_numberEdit = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_tabsOrdered = false;
};

// Reads an integer from an edit as the dialogs do: the standard message through the log and the
// focus on the edit when the text is not one. (Real numbers: ReadRealEdit.)
bool ReadIntegerEdit(QLineEdit* edit, int& value, Log& log);

} // namespace dcs::diagram
