// Dialog 140 "动画连接" driven offscreen: the ticks that survive OK by link kind, the messages,
// the packed-point dialog on every click of its kind, the faces by owner, the settings dialogs that
// keep a confirmed setting, and the read-only face of the outline shapes.
#include "graphics/model/type_codes.h"
#include "graphics/ui/animation_link_dialog.h"
#include "graphics/ui/tests/dialog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using namespace dcs;
using namespace dcs::graphics;
using namespace dcs::graphics::ui;
using namespace dcs::graphics::ui::testing;

namespace {

// The database is a function-local static, so the reference stays valid for as long as a dialog
// built on it lives. It is empty: these tests look at ticks, kinds and messages and need no point
// to exist.
const PointDatabase& noPoints()
{
    static const PointDatabase db;
    return db;
}

// The second member stands where a file would be picked: it returns a fixed path at once, so no
// modal picker can block an offscreen run.
LinkDialogServices linkServices()
{
    return {{1, 2, 7}, [](QWidget*) { return std::optional<std::filesystem::path>("/elsewhere/open.bmp"); }};
}

const char* const kChooseKind = "请选择连接的类型!";
const char* const kMoveNeedsAnalog = "移动连接必须选择模拟量连接!";

// The nine ticks as 1038, 1039, 1040, 1168, 1169, 1189, 1246, 1511.
std::array<int, 8> ticks(const AnimationLinkData& d)
{
    // The order here is the order of the expected rows below, so a new tick has to be added to
    // both in the same place. A std::array compares element by element, which lets one EXPECT_EQ
    // check the whole set.
    return {d.analogBorderOn, d.analogFillOn, d.hideOn, d.digitalBorderOn, d.digitalFillOn, d.blinkOn, d.moveOn,
            d.stateSwitchOn};
}

AnimationLinkData everythingTicked(int kind)
{
    // Besides the kind and the ticks, the data keeps its defaults, so a tick found at 0 after OK
    // was cleared by the dialog and was not missing from the start.
    AnimationLinkData d;
    d.linkKind = kind;
    d.analogBorderOn = d.analogFillOn = d.hideOn = d.digitalBorderOn = d.digitalFillOn = d.blinkOn = d.moveOn =
        d.stateSwitchOn = 1;
    return d;
}

// Ends the next modal dialog with Cancel, noting its title.
void cancelNext(std::vector<QString>& titles)
{
    // Call this before the click that opens the dialog, because that click returns only once the
    // modal dialog has ended. The titles are captured by reference and must outlive the callback.
    whenShown([&titles](QWidget& w) {
        titles.push_back(w.windowTitle());
        static_cast<QDialog&>(w).reject();
    });
}

// The data starts with the same kind whose radio is clicked, so a clicked case tests a click on a
// radio that is already chosen. For the analog kind that click matters: hide and blink survive as
// stored but are gone after the click, while the digital kind keeps them both ways.
TEST(AnimationLinkDialog, TicksThatSurviveOkByKind)
{
    // OK keeps hide and blink for the analog and the digital kind (the polyline and the bitmap hide
    // and blink by them); it drops only the colour ticks of the other kind and an analog move.
    struct Case {
        const char* what;
        int kind;
        bool clicked; // the kind's radio clicked (else the kind the owner stored)
        std::array<int, 8> kept; // 1038, 1039, 1040 hide, 1168, 1169, 1189 blink, 1246 move, 1511
    };
    const Case cases[] = {
        {"analog, as stored", 0, false, {1, 1, 1, 0, 0, 1, 1, 1}},
        {"analog, its radio clicked", 0, true, {1, 1, 0, 0, 0, 0, 1, 1}},
        {"digital, as stored", 1, false, {0, 0, 1, 1, 1, 1, 0, 1}},
        {"digital, its radio clicked", 1, true, {0, 0, 1, 1, 1, 1, 0, 1}},
        {"three-position", 2, true, {0, 0, 0, 1, 1, 0, 0, 1}},
        {"packed point", 3, true, {0, 0, 1, 1, 1, 1, 0, 1}},
        {"no kind", -1, false, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answers answers;
        AnimationLinkData data = everythingTicked(c.kind);
        CAnimationLinkDlg dialog(data, answers.services(), noPoints(), linkServices());
        dialog.show();
        std::vector<QString> opened;
        if (c.clicked) {
            // The packed-point kind opens a modal dialog on its click, so the answer to it has to
            // be registered first; the other radios open nothing.
            if (c.kind == 3)
                cancelNext(opened);
            // The array is indexed by the kind: 0 gives 1166, 2 gives 1443 and 3 gives 1437. The
            // row with kind -1 has clicked set to false, so it does not reach this index.
            const int ids[] = {1166, 1167, 1443, 1437};
            click(dialog, QString("c%1").arg(ids[c.kind]));
        }
        click(dialog, "ok");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // For the packed kind this also shows that cancelling the packed-point dialog leaves the
        // kind itself chosen.
        EXPECT_EQ(data.linkKind, c.kind);
        EXPECT_EQ(ticks(data), c.kept);
        EXPECT_EQ(opened, (c.kind == 3 ? std::vector<QString>{"打包点连接"} : std::vector<QString>{}));
    }
}

TEST(AnimationLinkDialog, MessagesForAnUnsuitableKind)
{
    Answers answers;
    AnimationLinkData data;
    CAnimationLinkDlg dialog(data, answers.services(), noPoints(), linkServices());
    dialog.show();
    // A fresh dialog: no kind, the colour ticks off.
    for (int id : {1166, 1167, 1443, 1437})
        EXPECT_FALSE(dialog.Control<QRadioButton>(id)->isChecked()) << id;
    // The colour ticks belong to the analog or the digital kind, so they stay disabled until a
    // kind is chosen; the ticks clicked next are open without one and answer with a message.
    for (int id : {1038, 1039, 1168, 1169})
        EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
    click(dialog, "c1040");
    click(dialog, "c1189");
    click(dialog, "c1511");
    click(dialog, "c1246");
    // The messages stand in the order of the clicks: hide, blink and state switch ask for a kind,
    // while move asks for the analog kind even though no kind is chosen at all.
    EXPECT_EQ(answers.refusals, (std::vector<std::string>{kChooseKind, kChooseKind, kChooseKind, kMoveNeedsAnalog}));
    // The boxes stay ticked and no kind prunes them.
    click(dialog, "ok");
    // By position the set entries are 1040 (index 2), 1189 (5), 1246 (6) and 1511 (7), the four
    // boxes clicked above. Even the refused move is stored, since pruning depends on a kind.
    EXPECT_EQ(ticks(data), (std::array<int, 8>{0, 0, 1, 0, 0, 1, 1, 1}));

    // Digital: "移动" is refused and opens nothing; a state switch opens dialog 238.
    Answers second;
    AnimationLinkData digital;
    digital.linkKind = 1;
    CAnimationLinkDlg d2(digital, second.services(), noPoints(), linkServices());
    d2.show();
    EXPECT_TRUE(d2.Control(1168)->isEnabled());
    EXPECT_FALSE(d2.Control(1038)->isEnabled());
    // No answer is registered before this click, because a refused move has no dialog to end.
    click(d2, "c1246");
    EXPECT_EQ(second.refusals, (std::vector<std::string>{kMoveNeedsAnalog}));
    std::vector<QString> opened;
    // One registration answers one dialog, so it is repeated before the next click that opens one.
    cancelNext(opened);
    click(d2, "c1511");
    cancelNext(opened);
    click(d2, "c1040");
    EXPECT_EQ(opened, (std::vector<QString>{"开关量状态切换", "开关量连接："}));
    // The count is still the one from the move, so neither the state switch nor hide was refused
    // for the digital kind.
    EXPECT_EQ(second.refusals.size(), 1u);
}

TEST(AnimationLinkDialog, EachTickOpensItsSettingsDialog)
{
    struct Case {
        int kind;
        int tick;
        const char* title;
    };
    // The dialog depends on the tick and the kind together. Hide (1040) opens "可见属性:" for kind 0
    // but "开关量连接：" for kind 3, and the state switch (1511) has one title for kind 0 and another
    // for kind 2.
    const Case cases[] = {
        {0, 1038, "模拟量前景颜色："}, {0, 1039, "模拟量填充色:"},     {0, 1040, "可见属性:"},
        {0, 1189, "可见属性:"},       {0, 1246, "移动："},            {0, 1511, "阀门状态"},
        {1, 1168, "开关量前景色："},   {1, 1169, "开关量背景颜色："},  {1, 1189, "开关量连接："},
        {2, 1511, "三位开关量状态切换"}, {3, 1040, "开关量连接："},     {3, 1169, "开关量背景颜色："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Answers answers;
        AnimationLinkData data;
        data.linkKind = c.kind;
        CAnimationLinkDlg dialog(data, answers.services(), noPoints(), linkServices());
        dialog.show();
        std::vector<QString> opened;
        cancelNext(opened);
        click(dialog, QString("c%1").arg(c.tick));
        EXPECT_EQ(opened, std::vector<QString>{c.title});
        EXPECT_TRUE(answers.refusals.empty());
        // Unticking opens nothing.
        click(dialog, QString("c%1").arg(c.tick));
        // No answer is registered for the second click, and the count of titles stays at the one
        // from the first.
        EXPECT_EQ(opened.size(), 1u);
    }
    // The kind reaches the settings dialogs that depend on it.
    Answers answers;
    AnimationLinkData data;
    data.linkKind = 3;
    CAnimationLinkDlg dialog(data, answers.services(), noPoints(), linkServices());
    dialog.show();
    std::vector<QString> opened;
    bool pointHidden = false;
    whenShown([&](QWidget& w) {
        // With the packed kind the blink dialog hides its controls 1207 and 1430. The result is
        // noted in a flag and checked after the click, when the dialog has been closed.
        pointHidden = w.findChild<QWidget*>("c1207")->isHidden() && w.findChild<QWidget*>("c1430")->isHidden();
        static_cast<QDialog&>(w).reject();
    });
    click(dialog, "c1189");
    EXPECT_TRUE(pointHidden);
    // The settings dialog ended with reject, yet the kind is in its data: passing the kind on does
    // not depend on the settings being confirmed. The digital fill data below behaves the same
    // way.
    EXPECT_EQ(data.digitalBlink.mode, 3);
    cancelNext(opened);
    click(dialog, "c1169");
    EXPECT_EQ(data.digitalBack.linkKind, 3);
}

TEST(AnimationLinkDialog, PackedPointDialogOnEveryClickOfItsKind)
{
    Answers answers;
    AnimationLinkData data;
    // The order is station, block, kind and pin: station 2 and block 12 here. The dialog's own
    // PackedPointLinkData uses another order, so the two initialisers cannot be swapped.
    data.packed = {2, 12, 3, 1};
    CAnimationLinkDlg dialog(data, answers.services(), noPoints(), linkServices());
    dialog.show();
    std::vector<QString> opened;
    cancelNext(opened);
    click(dialog, "c1437");
    EXPECT_EQ(data.packed, (PackedChoice{2, 12, 3, 1})) << "Cancel keeps the packed point";
    whenShown([&opened](QWidget& w) {
        opened.push_back(w.windowTitle());
        auto* module = w.findChild<QLineEdit*>("c1438");
        ASSERT_NE(module, nullptr);
        module->setText("33");
        static_cast<QDialog&>(w).accept();
    });
    click(dialog, "c1437"); // already chosen: opens again
    EXPECT_EQ(opened, (std::vector<QString>{"打包点连接", "打包点连接"}));
    // The new block is in the data although OK of the outer dialog was not clicked: accepting the
    // packed-point dialog writes it straight away. The untouched station keeps its 2.
    EXPECT_EQ(data.packed.block, 33);
    EXPECT_EQ(data.packed.station, 2);
}

// The owner's type code decides which ticks are offered and what the border ticks are called.
// Owner 0 hides none; a line loses both fill ticks and move, while a fold line keeps move.
TEST(AnimationLinkDialog, FacesByOwnerType)
{
    struct Case {
        int owner;
        std::vector<int> hidden;
        QString borderCaption;
    };
    const Case cases[] = {
        {0, {}, "修改边框色"},
        {type_code::CLine, {1039, 1169, 1246}, "修改直线颜色"},
        {type_code::CFoldLine, {1039, 1169}, "修改折线颜色"},
        {type_code::CGroup, {1038, 1039, 1168, 1169, 1246}, "修改边框色"},
        {type_code::CMyBitmap, {1038, 1039, 1168, 1169}, "修改边框色"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        Answers answers;
        AnimationLinkData data;
        data.ownerTypeCode = c.owner;
        CAnimationLinkDlg dialog(data, answers.services(), noPoints(), linkServices());
        dialog.show();
        for (int id : {1038, 1039, 1040, 1168, 1169, 1189, 1246, 1511}) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), id) != c.hidden.end();
            // isVisible is true only when the ancestors are shown as well, so the dialog has to be
            // shown before this loop.
            EXPECT_EQ(dialog.Control(id)->isVisible(), !hidden) << id;
        }
        // The captions are checked even where the owner hides the ticks. A group has 1038 and 1168
        // hidden, and both still carry the default caption.
        EXPECT_EQ(dialog.Control<QCheckBox>(1038)->text(), c.borderCaption);
        EXPECT_EQ(dialog.Control<QCheckBox>(1168)->text(), c.borderCaption);
    }
}

TEST(AnimationLinkDialog, TextsOfTheDialog)
{
    Answers answers;
    AnimationLinkData data;
    CAnimationLinkDlg dialog(data, answers.services(), noPoints(), linkServices());
    EXPECT_EQ(dialog.windowTitle(), "动画连接");
    const std::pair<int, const char*> texts[] = {
        {1166, "模拟量连接"}, {1167, "开关量连接"}, {1443, "三位开关连接"}, {1437, "打包点连接"},
        {1038, "修改边框色"}, {1039, "修改填充色"}, {1168, "修改边框色"},   {1169, "修改填充色"},
        {1040, "隐藏"},       {1189, "闪烁"},       {1246, "移动"},         {1511, "状态切换"},
    };
    // Radio buttons and check boxes share the base QAbstractButton, so one table covers both
    // sorts.
    for (const auto& [id, text] : texts)
        EXPECT_EQ(dialog.Control<QAbstractButton>(id)->text(), text) << id;
    QStringList boxes;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
        boxes << box->title();
    // The group boxes are compared as a list, so their order among the dialog's children counts as
    // well as their titles.
    EXPECT_EQ(boxes, (QStringList{"连接类型：", "模拟量连接", "开关量连接", "其它连接："}));
}

TEST(AnimationLinkDialog, AConfirmedSettingSurvivesACancelledOpening)
{
    Answers answers;
    AnimationLinkData data;
    data.linkKind = 0;
    CAnimationLinkDlg dialog(data, answers.services(), noPoints(), linkServices());
    dialog.show();
    whenShown([](QWidget& w) {
        type(w, "c1065", "5");
        click(w, "c1063");
        click(w, "ok");
    });
    click(dialog, "c1040");
    // OK of the hide dialog writes threshold and condition at once, with the outer dialog still
    // open.
    EXPECT_EQ(data.analogHide.threshold, 5.0);
    EXPECT_EQ(data.analogHide.condition, 1);
    click(dialog, "c1040"); // off
    QString shown;
    whenShown([&shown](QWidget& w) {
        shown = text(w, "c1065");
        type(w, "c1065", "9");
        click(w, "c1062");
        click(w, "cancel");
    });
    click(dialog, "c1040");
    // Unticking hide did not reset its settings: the reopened dialog starts from the stored 5. The
    // 9 typed there is dropped by Cancel.
    EXPECT_EQ(shown, "5");
    EXPECT_EQ(data.analogHide.threshold, 5.0);
    EXPECT_EQ(data.analogHide.condition, 1);
    // Cancel of dialog 140 writes no tick back; the settings stay.
    click(dialog, "cancel");
    // The box itself is ticked again after the third click, but ticks are written back by OK
    // alone, so the stored value stays 0.
    EXPECT_EQ(data.hideOn, 0);
    EXPECT_EQ(data.analogHide.threshold, 5.0);
}

TEST(AnimationLinkDialog, ReadOnlyWithItsNote)
{
    Answers answers;
    AnimationLinkData data = everythingTicked(0);
    // The note is the sole difference from an editable dialog here: setting it disables the
    // controls, hides OK and turns Cancel into "关闭".
    data.readOnlyNote = "note";
    CAnimationLinkDlg dialog(data, answers.services(), noPoints(), linkServices());
    dialog.show();
    EXPECT_EQ(child<QLabel>(dialog, "readOnlyNote")->text(), "note");
    EXPECT_FALSE(dialog.Control(1040)->isEnabled());
    EXPECT_FALSE(dialog.Control(1166)->isEnabled());
    EXPECT_FALSE(child<QWidget>(dialog, "ok")->isVisible());
    EXPECT_EQ(child<QAbstractButton>(dialog, "cancel")->text(), "关闭");
    click(dialog, "c1040"); // disabled: nothing opens, nothing changes
    click(dialog, "cancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ticks(everythingTicked(0)), ticks(data));
}

} // namespace
