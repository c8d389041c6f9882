// The shared block dialog frame and the way from a block's properties to its dialog and back, on
// the constant block: OK writes the values back and marks the document modified, a wired input's
// edit is disabled and keeps its value, the block-number checks refuse 0 and a number in use on the
// page and put the shown number back, a text that is not a number is refused (also by the real
// edits of other families: "nan", "inf", "1e999"), Cancel changes nothing, and a block without a
// dialog gets the base properties step.
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_leadlag.h"
#include "diagram/ui/blocks/analog/const_dlg.h"
#include "diagram/ui/blocks/block_properties.h"
#include "diagram/ui/tests/modal_script.h"
#include "dialog_fixture.h"
#include "platform/ui/testing/keyboard.h"

#include <QApplication>

namespace dcs::diagram::test {
namespace {

using dovotest::ModalScript;

struct ConstDialog : DialogFixture {
    CConst& block = Place<CConst>(1, 1);
    ConstDialog()
    {
        Place<CControlLeadlag>(1, 2);
        Place<CControlLeadlag>(2, 3);
        block.m_k = 2.5;
        block.m_aiValues[0] = 1.5;
    }
    BlockEditOutcome EditThroughProperties(const std::function<void(QWidget*)>& handle)
    {
        ModalScript script;
        script.then(handle);
        BlockEditServices services{Context(), nullptr, nullptr};
        BlockEditOutcome out = EditBlockProperties(block, services, nullptr);
        EXPECT_TRUE(script.done()) << "the dialog opened";
        return out;
    }
};

TEST_F(ConstDialog, OkWritesTheValuesBackAndMarksTheDocumentModified)
{
    doc.SetChanged(0);
    const auto out = EditThroughProperties([](QWidget* w) {
        EXPECT_EQ(w->objectName(), "CConstDlg");
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("常系数功能块"));
        EXPECT_EQ(Edit(w, 1199)->text(), "1");
        EXPECT_FALSE(Edit(w, 1199)->isEnabled());
        EXPECT_EQ(Edit(w, 1198)->text(), "1");
        EXPECT_EQ(Edit(w, 1070)->text(), "1.5");
        EXPECT_TRUE(Edit(w, 1070)->isEnabled());
        EXPECT_EQ(Edit(w, 1002)->text(), "2.5");
        Type(w, 1198, "4");
        Type(w, 1070, "3.25");
        Type(w, 1002, "-0.125");
        EXPECT_TRUE(PressOk(*static_cast<CBlockDlg*>(w)));
    });
    EXPECT_EQ(out.result, BlockEditOutcome::Result::Applied);
    EXPECT_FALSE(out.change.frameSent) << "offline: nothing sent";
    EXPECT_EQ(block.m_blockNumber, 4);
    EXPECT_EQ(block.m_page, 1);
    EXPECT_EQ(block.m_aiValues[0], 3.25);
    EXPECT_EQ(block.m_k, -0.125);
    EXPECT_EQ(doc.m_changed, 1);
    EXPECT_EQ(block.m_hasPen, 1);
}

// Where the keyboard is as a block dialog opens, one dialog of each family opened as the view opens
// it: "7" typed at once replaces the block number offered there (it made block 1-2 into 1-27).
TEST_F(DialogFixture, BlockDialogFocusTypingAtOpeningReplacesTheNumber)
{
    const struct {
        const char* family;
        const char* className;
    } rows[] = {
        {"the shared frame", "CConst"},     {"analog", "CChoiceInsel"}, {"io", "CIoAi"},
        {"control", "CControlAnms"},        {"logic", "CLogicAnd"},     {"math", "CMathAdd"},
        {"sources", "CSourceStep"},
    };
    for (const auto& row : rows) {
        CQvRect& block = PlaceClass(row.className, 1, 2);
        std::string focus = "(none)", number;
        dcs::ui::testing::typeIntoNextModal(
            "7", [&](QDialog&) { focus = QApplication::focusWidget()->objectName().toStdString(); },
            [&](QDialog& d) {
                number = Edit(&d, 1198)->text().toStdString();
                d.reject();
            });
        BlockEditServices services{Context(), nullptr, nullptr};
        EXPECT_EQ(EditBlockProperties(block, services, nullptr).result, BlockEditOutcome::Result::Cancelled)
            << row.family;
        EXPECT_EQ(focus, "edit1198") << row.family;
        EXPECT_EQ(number, "7") << row.family;
        EXPECT_EQ(block.m_blockNumber, 2) << row.family;
        Remove(block);
    }
}

TEST_F(ConstDialog, CancelChangesNothing)
{
    doc.SetChanged(0);
    const auto out = EditThroughProperties([](QWidget* w) {
        Type(w, 1002, "9");
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(out.result, BlockEditOutcome::Result::Cancelled);
    EXPECT_EQ(block.m_k, 2.5);
    EXPECT_EQ(doc.m_changed, 0);
}

TEST_F(ConstDialog, WiredInputIsDisabledAndKeepsItsValue)
{
    block.m_inputLines[0] = 7;
    CConstDlg dlg(block, Context());
    EXPECT_FALSE(Edit(&dlg, 1070)->isEnabled());
    EXPECT_EQ(Edit(&dlg, 1070)->text(), "1.5");
    EXPECT_TRUE(Edit(&dlg, 1002)->isEnabled());
    ASSERT_TRUE(PressOk(dlg));
    dlg.Apply(block);
    EXPECT_EQ(block.m_aiValues[0], 1.5);
}

TEST_F(ConstDialog, BlockNumberChecksRefuseZeroAndANumberInUseOnThePage)
{
    CConstDlg dlg(block, Context());
    struct Case {
        const char* typed;
        bool closes;
        const char* message;
    };
    const Case cases[] = {
        {"0", false, "页号应该是大于0的整数，请重新输入！"},
        {"-3", false, "页号应该是大于0的整数，请重新输入！"},
        {"2", false, "在第1页内已经存在2号块,请重新输入块号！"},
        {"x", false, "请输入一个整数。"},
    };
    for (const Case& c : cases) {
        log.shown.clear();
        Type(&dlg, 1198, c.typed);
        EXPECT_FALSE(PressOk(dlg)) << c.typed;
        EXPECT_EQ(LastMessage(), c.message) << c.typed;
        if (std::string(c.message) != "请输入一个整数。") {
            EXPECT_EQ(log.shown.back().caption, "错误");
            EXPECT_EQ(log.shown.back().kind, MessageKind::Warning);
            EXPECT_EQ(Edit(&dlg, 1198)->text(), "1") << "the shown number is put back";
        }
    }
    // A number used on another page only, and the unchanged number, are accepted.
    Type(&dlg, 1198, "3");
    EXPECT_TRUE(PressOk(dlg));
    CConstDlg again(block, Context());
    EXPECT_TRUE(PressOk(again));
}

TEST_F(ConstDialog, TextThatIsNotANumberIsRefusedAndLosesNothing)
{
    CConstDlg dlg(block, Context());
    Type(&dlg, 1002, "1,5");
    EXPECT_FALSE(PressOk(dlg));
    EXPECT_EQ(LastMessage(), "请输入一个数字。");
    EXPECT_EQ(Edit(&dlg, 1002)->text(), "1,5") << "the typed text stays for correction";
    Type(&dlg, 1002, "1e3");
    EXPECT_TRUE(PressOk(dlg));
    dlg.Apply(block);
    EXPECT_EQ(block.m_k, 1000.0);
}

// Every real-number edit takes finite numbers only: "nan", "inf" and a number beyond the range of a
// double are refused with the standard message, the dialog stays open and the block keeps its values
// (a NaN would pass the gain checks of the transfer functions and the logarithm's base check).
TEST_F(ConstDialog, NumbersThatAreNotFiniteAreRefusedByEveryRealEdit)
{
    struct Field {
        const char* className;
        int id;
    };
    const Field fields[] = {
        {"CConst", 1002},    // the constant
        {"CConst", 1070},    // an input's initial value
        {"CCtf1", 1015},     // the transfer function's gain
        {"CCtf2", 1015},
        {"CCtf2", 1022},     // its time constant
        {"CMathNl", 1091},   // the logarithm's base
        {"CMathExp", 1015},
        {"CTimeTotal", 1071},
        {"CTimeDelayOn", 1022},
    };
    for (const Field& e : fields)
        for (const char* typed : {"nan", "NAN", "inf", "-inf", "infinity", "1e999", "-1e999"}) {
            SCOPED_TRACE(std::string(e.className) + " " + std::to_string(e.id) + " " + typed);
            CQvRect& b = PlaceClass(e.className, 3, 1);
            auto dlg = Open(b);
            ASSERT_TRUE(dlg);
            log.shown.clear();
            Type(dlg.get(), e.id, QString::fromLatin1(typed));
            EXPECT_FALSE(PressOk(*dlg));
            ASSERT_EQ(log.shown.size(), 1u);
            EXPECT_EQ(log.shown[0].text, "请输入一个数字。");
            EXPECT_EQ(Edit(dlg.get(), e.id)->text(), QString::fromLatin1(typed)) << "kept for correction";
            dlg.reset();
            Remove(b);
        }
}

TEST_F(ConstDialog, ABlockWithoutADialogGetsTheBaseStep)
{
    BlockDialogRegistry empty;
    doc.SetChanged(0);
    BlockEditServices services{Context(), nullptr, nullptr};
    const auto out = EditBlockProperties(block, services, nullptr, empty);
    EXPECT_EQ(out.result, BlockEditOutcome::Result::NoDialog);
    EXPECT_EQ(doc.m_changed, 1);
    EXPECT_TRUE(BlockDialogs().Find(block)) << "the constant block has its dialog";
}

} // namespace
} // namespace dcs::diagram::test
