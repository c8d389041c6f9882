// Every block kind's dialog over one diagram: "确定" pressed on a dialog nobody touched leaves the
// saved diagram as it was, byte for byte, also where a value needs 16 or 17 digits and where a
// wired input holds a value that is no number (from a damaged file); so does "确定" in each of its
// inner dialogs (input descriptions and initial values, debug-operation panels). And in every
// dialog Tab walks the fields in their order on screen, the buttons last, so that what is typed
// after a Tab lands in the next field.
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/registry/block_classes.h"
#include "diagram/blocks/control/control_anms.h"
#include "diagram/compiler/diagram_builder.h"
#include "diagram/model/block_kinds.h"
#include "diagram/ui/blocks/control/anms_dlgs.h"
#include "diagram/ui/core/field_checks.h"
#include "diagram/ui/hyperlink_button.h"
#include "diagram/ui/tests/modal_script.h"
#include "dialog_fixture.h"

#include <QApplication>

#include <cmath>
#include <limits>
#include <map>

namespace dcs::diagram::test {
namespace {

// The kinds whose blocks have a dialog of their own, in the kind table's order.
std::vector<const BlockKind*> KindsWithDialogs()
{
    std::vector<const BlockKind*> out;
    for (const BlockKind& k : BlockKinds())
        if (k.typeCode && BlockDialogs().Find(k.className))
            out.push_back(&k);
    return out;
}

std::string ClassOf(const CQvObj& obj) { return obj.GetRuntimeClass()->m_lpszClassName; }

// A value next to the one a text shows that needs 17 significant digits (1 gives
// 1.0000000000000002, 0 gives 0.30000000000000004).
QString SeventeenDigitsNextTo(double shown)
{
    const double v = shown == 0 ? 0.1 + 0.2 : std::nextafter(shown, std::numeric_limits<double>::infinity());
    return QString::number(v, 'g', 17);
}

struct EveryDialog : DialogFixture {
    EveryDialog()
    {
        RegisterBlockClasses();
        AddPoint<CDataAO>(points.listDataAO, 41, 1, "AA101", "阀门");
        AddPoint<CDataDO>(points.listDataDO, 61, 1, "XA01", "启泵");
        AddPoint<CDataAM>(points.listDataAM, 71, 1, "AM1", "数值");
        AddPoint<CDataAM>(points.listDataAM, 73, 50, "EXT_AM", "外部数值");
        AddPoint<CDataDM>(points.listDataDM, 81, 1, "DM1", "逻辑");
        AddPoint<CDataDM>(points.listDataDM, 82, 50, "EXT_DM", "外部逻辑");
        AddPoint<CDataTM>(points.listDataTM, 91, 1, "TM1", "时间");
    }

    // The first block of a class in the document.
    CQvRect& First(std::string_view className)
    {
        for (const auto& o : doc.Objects())
            if (ClassOf(*o) == className)
                return static_cast<CQvRect&>(*o);
        ADD_FAILURE() << "no " << className;
        return static_cast<CQvRect&>(*doc.Objects().front());
    }

    // What a kind's dialog needs before its "确定" is taken: a point bound, a partner named, a
    // table typed (a new block's dialog refuses it without).
    void Complete(CBlockDlg& dlg, const std::string& className)
    {
        const auto partner = [&](const char* partnerClass, int pageId, int blockId) {
            const CQvRect& p = First(partnerClass);
            Type(&dlg, pageId, QString::number(p.m_page));
            Type(&dlg, blockId, QString::number(p.m_blockNumber));
        };
        const auto firstPoint = [&] {
            auto* list = dlg.findChild<QListWidget*>();
            ASSERT_TRUE(list && list->count() > 0) << className;
            ClickEntry(list, list->item(0)->text());
        };
        if (className == "CSourceRefract")
            Fill(&dlg, {{1071, "0,5,7"}, {1072, "1,2,3"}}, {});
        else if (className == "CSourceRect")
            Fill(&dlg, {{1075, "1"}, {1076, "4"}}, {});
        else if (className == "CIoAo" || className == "CIoDo" || className == "CIoAm" || className == "CIoDm" ||
                 className == "CIoTm")
            firstPoint();
        else if (className == "CIoNetAi" || className == "CIoNetDi") {
            QTest::mouseClick(Radio(&dlg, 1419), Qt::LeftButton);
            firstPoint();
        } else if (className == "CIoInput")
            partner("CIoOutput", 1192, 1193);
        else if (className == "CIoPageDi")
            partner("CIoPageDo", 1192, 1193);
        else if (className == "CIoReturnInput")
            partner("CIoReturnOutput", 1072, 1071);
        else if (className == "CIoReturnAI")
            partner("CIoReturnAO", 1072, 1071);
    }

    // "确定" of a dialog or of an inner one, clicked; true when it closed the dialog.
    static bool Confirm(QDialog& dlg)
    {
        auto* ok = dlg.findChild<QPushButton*>("okButton");
        if (!ok)
            return false;
        QTest::mouseClick(ok, Qt::LeftButton);
        return dlg.result() == QDialog::Accepted && !dlg.isVisible();
    }

    // Every real value the dialog shows in an edit replaced by one of 17 digits, as a user types
    // it; where "确定" refuses a value (an integer field, a range), that edit gets its text back.
    // True when the dialog closed with "确定".
    static bool TypeSeventeenDigitValues(QDialog& dlg)
    {
        struct Typed {
            QLineEdit* edit;
            QString before;
        };
        std::vector<Typed> typed;
        for (QLineEdit* e : dlg.findChildren<QLineEdit*>()) {
            if (!e->isEnabled() || !e->objectName().startsWith("edit") || e->objectName() == "edit1198")
                continue;
            const auto value = ReadNumberField(e->text().toStdString());
            if (!std::holds_alternative<double>(value))
                continue;
            typed.push_back({e, e->text()});
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, SeventeenDigitsNextTo(std::get<double>(value)));
        }
        while (!Confirm(dlg)) {
            if (typed.empty())
                return false;
            auto refused = std::find_if(typed.begin(), typed.end(),
                                        [&](const Typed& t) { return t.edit == dlg.focusWidget(); });
            if (refused == typed.end())
                refused = typed.end() - 1;
            refused->edit->setText(refused->before);
            typed.erase(refused);
        }
        return true;
    }

    // Each inner dialog of a block's dialog opened by its link and given to `handle`.
    static void ThroughInnerDialogs(QDialog& dlg, const std::function<void(QDialog&)>& handle)
    {
        for (CHyperLinkButton* link : dlg.findChildren<CHyperLinkButton*>()) {
            SCOPED_TRACE(link->objectName().toStdString());
            dovotest::ModalScript script;
            script.then([&](QWidget* w) {
                auto& inner = static_cast<QDialog&>(*w);
                handle(inner);
                if (inner.isVisible())
                    inner.reject();
            });
            QTest::mouseClick(link, Qt::LeftButton);
            EXPECT_TRUE(script.done()) << "no inner dialog opened";
        }
    }

    // Every kind placed by its tool on a page of its own, its first analog input wired from a
    // constant block; each dialog then takes values of 17 digits through its edits. Last, the
    // wired inputs hold a value that is no number, as a damaged file may give them.
    std::vector<CQvRect*> Build()
    {
        std::vector<CQvRect*> blocks;
        DiagramBuilder builder(doc);
        int page = 1;
        for (const BlockKind* k : KindsWithDialogs()) {
            auto& block = static_cast<CQvRect&>(
                builder.Add(CreateBlock(k->shape, CRect{200 - k->width, -100, 200, -100 - k->height}), page));
            if (block.m_aiCount > 0)
                builder.Wire(builder.Place<CConst>(page, 100, -150), 1, block, 1);
            blocks.push_back(&block);
            ++page;
        }
        for (CQvRect* b : blocks) {
            const std::string name = ClassOf(*b);
            SCOPED_TRACE(name);
            auto dlg = Open(*b);
            Complete(*dlg, name);
            ThroughInnerDialogs(*dlg, [](QDialog& inner) {
                EXPECT_TRUE(TypeSeventeenDigitValues(inner)) << inner.objectName().toStdString();
            });
            if (!TypeSeventeenDigitValues(*dlg)) {
                ADD_FAILURE() << "refused: " << LastMessage();
                continue;
            }
            dlg->Apply(*b);
            b->CQvObj::EditProperties(nullptr);
        }
        for (CQvRect* b : blocks)
            if (b->m_aiCount > 0)
                b->m_aiValues[0] = std::numeric_limits<double>::quiet_NaN();
        return blocks;
    }
};

TEST_F(EveryDialog, OkUntouchedKeepsEveryStoredByte)
{
    const std::vector<CQvRect*> blocks = Build();
    ASSERT_FALSE(HasFailure());
    const Bytes saved = doc.StoreBytes();
    for (CQvRect* b : blocks) {
        const std::string name = ClassOf(*b);
        SCOPED_TRACE(name);
        const Bytes before = storedRecord(*b);
        auto dlg = Open(*b);
        const std::size_t told = log.shown.size();
        if (!PressOk(*dlg)) {
            ADD_FAILURE() << "refused: " << LastMessage();
            dlg->reject();
            continue;
        }
        EXPECT_EQ(log.shown.size(), told);
        dlg->Apply(*b);
        b->CQvObj::EditProperties(nullptr);
        EXPECT_EQ(storedRecord(*b), before);
    }
    EXPECT_TRUE(doc.StoreBytes() == saved) << "the saved diagram changed";
}

TEST_F(EveryDialog, OkUntouchedInTheInnerDialogsKeepsEveryStoredByte)
{
    const std::vector<CQvRect*> blocks = Build();
    ASSERT_FALSE(HasFailure());
    const Bytes saved = doc.StoreBytes();
    int opened = 0;
    for (CQvRect* b : blocks) {
        const std::string name = ClassOf(*b);
        SCOPED_TRACE(name);
        const Bytes before = storedRecord(*b);
        auto dlg = Open(*b);
        ThroughInnerDialogs(*dlg, [&](QDialog& inner) {
            ++opened;
            EXPECT_TRUE(Confirm(inner)) << inner.objectName().toStdString();
        });
        if (!PressOk(*dlg)) {
            ADD_FAILURE() << "refused: " << LastMessage();
            dlg->reject();
            continue;
        }
        dlg->Apply(*b);
        b->CQvObj::EditProperties(nullptr);
        EXPECT_EQ(storedRecord(*b), before);
    }
    EXPECT_GT(opened, 10);
    EXPECT_TRUE(doc.StoreBytes() == saved) << "the saved diagram changed";
}

// The names of the controls that the keyboard reaches by Tab from the control that has it,
// until "帮助" (or the walk comes back where it began).
QStringList TabWalk(QDialog& dlg, QWidget* from)
{
    dlg.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    from->setFocus(Qt::TabFocusReason);
    QStringList walk;
    for (int i = 0; i < 100; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at)
            break;
        walk << at->objectName();
        if (at->objectName() == "helpButton")
            break;
        QTest::keyClick(at, Qt::Key_Tab);
        if (QApplication::focusWidget() == from)
            break;
    }
    return walk;
}

// In every dialog the walk from the block number reaches each field that can be typed into or
// chosen from before "确定", "取消" and "帮助", which come last in that order.
TEST_F(EveryDialog, TabReachesEveryFieldBeforeTheButtons)
{
    for (CQvRect* b : Build()) {
        const std::string name = ClassOf(*b);
        SCOPED_TRACE(name);
        auto dlg = Open(*b);
        const QStringList walk = TabWalk(*dlg, Edit(dlg.get(), 1198));
        ASSERT_GE(walk.size(), 4);
        EXPECT_EQ(walk.mid(walk.size() - 3), QStringList({"okButton", "cancelButton", "helpButton"}));
        const QStringList fields = walk.mid(0, walk.size() - 3);
        for (QWidget* w : dlg->findChildren<QWidget*>()) {
            const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w);
            if (field && w->isEnabled() && w->isVisible() && !w->objectName().isEmpty())
                EXPECT_TRUE(fields.contains(w->objectName())) << w->objectName().toStdString() << " not reached";
        }
        dlg->reject();
    }
}

// One dialog of each family, walked by Tab in its order on screen (the first analog input is
// wired, so its edit is passed over); what is typed after the first Tab lands in the first field.
TEST_F(EveryDialog, TabOrderOfEachFamily)
{
    struct Case {
        const char* className;
        QStringList walk;
    };
    const QStringList buttons = QStringList({"okButton", "cancelButton", "helpButton"});
    const Case cases[] = {
        {"CControlPid", QStringList({"edit1198", "edit1087", "edit1071", "edit1072", "edit1073", "edit1082", "edit1083",
                               "edit1084", "combo1248", "edit1154", "edit1077", "edit1157", "edit1078", "edit1158",
                               "edit1085", "edit1159", "edit1086", "edit1074", "edit1079", "edit1075", "edit1080",
                               "edit1076", "edit1081", "combo1155", "combo1156", "radio1284", "list1275",
                               "list1277"}) + buttons},
        {"CControlAnms", QStringList({"edit1198", "edit1015", "edit1084", "edit1207", "edit1401", "edit1402", "edit1411",
                                "edit1205", "edit1202", "combo1407", "combo1405", "combo1408", "combo1271",
                                "combo1409", "edit1209", "edit1208", "button1414", "button1410"}) + buttons},
        {"CControlStep", QStringList({"edit1198", "button1322", "button1323", "edit1204", "edit1211", "edit1202", "edit1212",
                                "edit1203", "edit1213", "edit1205", "edit1214", "edit1206", "edit1215", "edit1207",
                                "edit1216", "edit1208", "edit1217", "edit1209", "edit1218", "edit1210"}) + buttons},
        {"CIoInput", QStringList({"edit1198", "edit1192", "edit1193"}) + buttons},
        {"CIoNetAi", QStringList({"edit1198", "radio1418", "list1275"}) + buttons},
        {"CLogicCount", QStringList({"edit1198", "combo1244", "combo1245", "radio1204", "radio1207", "edit1148"}) + buttons},
        {"CLogicAlm", QStringList({"edit1198", "edit1072", "edit1075", "edit1080", "edit1071"}) + buttons},
        {"CMathAdd", QStringList({"edit1198", "edit1075", "edit1073", "edit1074", "edit1082", "edit1083", "edit1071",
                            "edit1072"}) + buttons},
        {"CNonLinearityDead", QStringList({"edit1198", "edit1015", "edit1100", "edit1101"}) + buttons},
        {"CSourceSin", QStringList({"edit1198", "combo1243", "edit1055", "edit1057", "edit1056", "edit1052"}) + buttons},
        {"CTimeCond", QStringList({"edit1198", "edit1142", "edit1075", "edit1076", "edit1143", "edit1077", "edit1078",
                             "radio1134", "radio1136"}) + buttons},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        CQvRect& block = First(c.className);
        auto dlg = Open(block);
        QLineEdit* number = Edit(dlg.get(), 1198);
        EXPECT_EQ(TabWalk(*dlg, number), c.walk);
        // From the block number, Tab, then typing: the text goes into the next field.
        number->setFocus(Qt::TabFocusReason);
        QTest::keyClick(number, Qt::Key_Tab);
        auto* next = dlg->findChild<QWidget*>(c.walk[1]);
        ASSERT_EQ(QApplication::focusWidget(), next);
        if (auto* edit = qobject_cast<QLineEdit*>(next)) {
            QTest::keyClicks(QApplication::focusWidget(), "42");
            EXPECT_EQ(edit->text(), "42");
            EXPECT_EQ(number->text(), QString::number(block.m_blockNumber));
        }
        dlg->reject();
    }
}

// The inner dialogs of the control blocks: the input description with its initial values, the
// debug-operation panel.
TEST_F(EveryDialog, TabOrderOfTheInnerDialogs)
{
    CAnmsIoDlg io(log);
    io.m_real.assign(4, 0.0);
    io.m_int.assign(4, 0);
    io.m_free.assign(8, true);
    io.Load();
    io.show();
    EXPECT_EQ(TabWalk(io, Edit(&io, 1400)),
              QStringList({"edit1400", "edit1403", "edit1334", "edit1402", "combo1404", "combo1406", "combo1405", "combo1407",
                     "okButton", "cancelButton", "helpButton"}));
    auto& anms = Place<CControlAnms>(1, 3);
    CAnmsDebugDlg panel(anms.m_typeCode, DebugKind::Anms, anms.rectCount, Context());
    panel.show();
    EXPECT_EQ(TabWalk(panel, panel.findChild<QPushButton*>("button1413")),
              QStringList({"button1413", "button1414", "edit1070", "button1415", "edit1071", "button1416", "edit1072",
                     "button1419", "edit1073", "button1417", "edit1074", "button1418", "edit1075", "button1420",
                     "okButton", "cancelButton", "helpButton"}));
}

} // namespace
} // namespace dcs::diagram::test
