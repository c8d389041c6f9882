// The main of the window tests: a QApplication (offscreen in the tests' environment) with the rules
// every window program installs, then every test.
#include "platform/ui/dialog_opening.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    dcs::ui::installDialogOpeningSelection();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
