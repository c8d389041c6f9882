// Where the keyboard goes in the stations' dialogs: each dialog, opened by the call its station
// makes, takes "50" and Return typed on the keyboard at once into the field the operator fills
// (replacing a text offered there), while the fields that only show a value cannot be typed into.
#include "station/pelmonb/dialogs/pelmon_window_dialogs.h"
#include "station/pelmonb/dialogs/point_info_dlg.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/testing/modal_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dcs::station::pelmonb {
namespace {

// The point information dialog of a form showing one point name; the name shown after OK.
template <class Dialog>
std::optional<std::string> PointInfoOf(const std::string& name, int nameId)
{
    Dialog dialog;
    dialog.info.pointName = name;
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;
    return dialog.ControlText(nameId).toStdString();
}

std::vector<int> Fields(int first)
{
    std::vector<int> ids;
    for (int id = first; id < first + 12; ++id)
        ids.push_back(id);
    return ids;
}

TEST(StationDialogFocus, TheKeyboardGoesToTheFieldTheOperatorFills)
{
    QWidget owner;
    ui::WindowCommandDialogs turvel(&owner);
    PelmonWindowDialogs pelmon(&owner);
    const struct {
        const char* name;
        std::function<std::optional<std::string>()> open;
        const char* focus; // the widget with the keyboard at opening; null: not looked at
        std::vector<int> shown; // the fields that only show a value
        std::optional<std::string> result;
    } rows[] = {
        {"the AO pad", [&] { return turvel.AoKeypad("37.5"); }, "1060", {1059}, "50"},
        {"Turvel's keypad offering the last text", [&] { return turvel.NumericKeypad("37.5"); }, "1000", {}, "50"},
        {"Turvel's password keypad", [&] { return turvel.PasswordKeypad(); }, "1000", {}, "50"},
        {"PelmonB's keypad offering the last text", [&] { return pelmon.NumericKeypad("37.5"); }, "1001", {}, "50"},
        {"PelmonB's password keypad", [&] { return pelmon.PasswordKeypad(); }, "1001", {}, "50"},
        {"Turvel's point information", [] { return PointInfoOf<ui::CPointInfoDlg>("AO-41", ui::kPointNameId); },
         nullptr, Fields(ui::kPointNameId), "AO-41"},
        {"PelmonB's point information", [] { return PointInfoOf<CPointInfoDlg>("AO-41", kPointNameId); }, nullptr,
         Fields(kPointNameId), "AO-41"},
    };
    for (const auto& row : rows) {
        std::string focus = "(none)";
        std::map<int, std::string> before, after;
        std::set<int> typable;
        ui::test::ModalScript script;
        script.Then([&](QWidget& dialog) {
            QWidget* keys = QTest::qWaitForWindowActive(&dialog) ? QApplication::focusWidget() : nullptr;
            if (!keys) {
                static_cast<QDialog&>(dialog).reject();
                return;
            }
            focus = keys->objectName().toStdString();
            const auto texts = [&](std::map<int, std::string>& into) {
                for (int id : row.shown)
                    if (auto* e = dialog.findChild<QLineEdit*>(QString::number(id))) {
                        into[id] = e->text().toStdString();
                        if (!e->isReadOnly())
                            typable.insert(id);
                    }
            };
            texts(before);
            QTest::keyClicks(keys, "50");
            texts(after);
            QTest::keyClick(keys, Qt::Key_Return);
        });
        EXPECT_EQ(row.open(), row.result) << row.name;
        if (row.focus)
            EXPECT_EQ(focus, row.focus) << row.name;
        EXPECT_EQ(before.size(), row.shown.size()) << row.name;
        EXPECT_EQ(after, before) << row.name;
        EXPECT_TRUE(typable.empty()) << row.name << ": " << ::testing::PrintToString(typable);
        EXPECT_EQ(script.Left(), 0u) << row.name;
    }
}

} // namespace
} // namespace dcs::station::pelmonb
