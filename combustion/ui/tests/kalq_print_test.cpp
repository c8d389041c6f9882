// Printing the current page: to a PDF file without the dialog, through the print dialog and in
// print preview; the printed page carries the page drawn on the 4500 x 3500 surface.
#include "combustion/core/kalq_texts.h"
#include "kalq_fixture.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <fstream>
#include <iterator>

using namespace dcs;
using namespace dcs::combustion;
using namespace dcs::kalqtest;

namespace {

// Sends the view's printer to a file in the session folder, so that a test can judge a printed
// page by the bytes it leaves.
class KalqPrintTest : public KalqFixture {
protected:
    // The view's printer writes PDF into `file`.
    void printTo(const std::filesystem::path& file)
    {
        // The printer belongs to the view and keeps these settings, so this must run before each
        // print; without the second call the table would overwrite chart.pdf.
        view().Printer().setOutputFormat(QPrinter::PdfFormat);
        view().Printer().setOutputFileName(QString::fromStdString(file.string()));
    }
    static std::string contents(const std::filesystem::path& file)
    {
        // A file that was never written gives an empty string, which then fails the header check
        // of the caller.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(KalqPrintTest, BothPagesPrintToPdf)
{
    start();
    WriteReadings(HandReadings());
    view().OnTimer(1);
    const auto chart = session.dir() / "chart.pdf";
    printTo(chart);
    frame().Action(cmd::kPrintDirect)->trigger();
    const std::string pdf = contents(chart);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the PDF signature.
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos) << "one sheet";

    frame().Action(cmd::kParameterPage)->trigger();
    const auto table = session.dir() / "table.pdf";
    printTo(table);
    frame().Action(cmd::kPrintDirect)->trigger();
    EXPECT_EQ(contents(table).rfind("%PDF", 0), 0u);
    EXPECT_NE(contents(table), pdf) << "the table, not the chart";
}

TEST_F(KalqPrintTest, PrintDialogAndPreview)
{
    start();
    const auto file = session.dir() / "dialog.pdf";
    printTo(file);
    // The handler has to be in place before the trigger: the file is expected as soon as trigger()
    // returns, so the dialog must be answered within that call.
    OnNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_TRUE(dialog);
        dialog->accept();
    });
    frame().Action(cmd::kPrint)->trigger();
    EXPECT_TRUE(std::filesystem::exists(file)) << "printed after the dialog's OK";

    // Set only after the cast has succeeded, so it proves both that a modal window came up and
    // that it was the preview.
    bool previewed = false;
    OnNextModal([&previewed](QWidget* w) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_TRUE(preview);
        previewed = true;
        preview->reject();
    });
    frame().Action(cmd::kPrintPreview)->trigger();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(frame().isVisible());
}

} // namespace
