/*
 * Runs both print commands on the feature-film project under an offscreen Qt application,
 * answering each modal dialog they open from a polling timer. The timer must be armed before the
 * command is called, because the call blocks in the dialog and the timer only fires inside that
 * dialog's event loop. Printing goes to a PDF in the temporary folder, so whether anything was
 * printed shows as that file.
 */
#include "featurefilm.h"
#include "print/printcommands.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// One application for the whole test binary, made on first use and never deleted. argc and argv
// are static because QApplication keeps referring to them. The offscreen platform is chosen only
// when none is set, and before the application exists.
QApplication& application() {
    static int argc = 1;
    static char name[] = "test_printcommands";
    static char* argv[] = {name, nullptr};
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Answers the next modal dialog as soon as it is up, optionally changing it first. The returned
// flag tells whether a dialog was shown; the watch gives up after a few seconds.
std::shared_ptr<bool> answerNextDialog(bool accept,
                                       std::function<void(QDialog&)> change = nullptr) {
    // Shared with the timer's lambda, so the test can still read it after the dialog is gone.
    auto answered = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, accept, change, answered, ticks] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // At 20 ms a tick, 250 ticks give up after about five seconds. The timer stops on the
        // first dialog it sees and deletes itself later.
        if (dialog || ++*ticks > 250) {
            timer->stop();
            timer->deleteLater();
        }
        if (!dialog) return;
        if (change) change(*dialog);
        *answered = true;
        accept ? dialog->accept() : dialog->reject();
    });
    timer->start();
    return answered;
}

// One fixed file serves both print tests, which is why each test removes it before starting.
std::filesystem::path outputPath() {
    return std::filesystem::temp_directory_path() / "quorvex-test-print.pdf";
}

// A kept printer that prints into a PDF file, so that what the print command does shows.
PrintSetup pdfSetup() {
    PrintSetup setup;
    setup.PrntPageSetup = std::make_unique<QPrinter>();
    setup.PrntPageSetup->setOutputFormat(QPrinter::PdfFormat);
    setup.PrntPageSetup->setOutputFileName(QString::fromStdString(outputPath().string()));
    return setup;
}

TEST(PrintCommands, CancelledPrintDialogPrintsNothing) {
    application();
    std::filesystem::remove(outputPath());
    PrintSetup setup = pdfSetup();
    const ProjectModel m = printtest::featureFilm();
    const auto shown = answerNextDialog(false);
    EXPECT_FALSE(Drucken(nullptr, setup, m));
    EXPECT_TRUE(*shown);
    EXPECT_FALSE(std::filesystem::exists(outputPath()));
}

TEST(PrintCommands, AcceptedPrintDialogPrintsTheReport) {
    application();
    std::filesystem::remove(outputPath());
    PrintSetup setup = pdfSetup();
    const ProjectModel m = printtest::featureFilm();
    const auto shown = answerNextDialog(true);
    EXPECT_TRUE(Drucken(nullptr, setup, m));
    EXPECT_TRUE(*shown);
    ASSERT_TRUE(std::filesystem::exists(outputPath()));
    // More than 1000 bytes means pages were drawn, not an almost empty file.
    EXPECT_GT(std::filesystem::file_size(outputPath()), 1000u);
    std::filesystem::remove(outputPath());
}

TEST(PrintCommands, PageSetupKeepsThePrinterAndRecordsThePage) {
    application();
    PrintSetup setup;
    const auto shown = answerNextDialog(false); // the answer is not examined
    DruckerEinrichten(nullptr, setup);
    EXPECT_TRUE(*shown);
    ASSERT_TRUE(setup.PrntPageSetup);
    QPrinter* kept = setup.PrntPageSetup.get();
    EXPECT_GT(setup.PrntPageWidth, 0);
    EXPECT_GT(setup.PrntPageHeight, setup.PrntPageWidth);
    EXPECT_GT(setup.PrntPageDruckbarHeight, 0);
    EXPECT_LE(setup.PrntPageDruckbarHeight, setup.PrntPageHeight);
    EXPECT_LE(setup.PrntPageDruckbarWidth, setup.PrntPageWidth);
    EXPECT_LE(setup.PrntPageLeft, 0);
    EXPECT_LE(setup.PrntPageTop, 0);

    // A page changed in the dialog is kept and recorded; the same printer serves again.
    const bool native = kept->outputFormat() == QPrinter::NativeFormat;
    // With a native printer, the orientation is set on the printer before the call; otherwise the
    // dialog's second combo box picks it.
    if (native) kept->setPageOrientation(QPageLayout::Landscape);
    const auto shownAgain = answerNextDialog(true, [native](QDialog& dialog) {
        if (native) return;
        const auto boxes = dialog.findChildren<QComboBox*>();
        // A failing ASSERT here only leaves the lambda; the dialog is still answered afterwards.
        ASSERT_EQ(boxes.size(), 2);
        boxes[1]->setCurrentIndex(1); // Landscape
    });
    DruckerEinrichten(nullptr, setup);
    EXPECT_TRUE(*shownAgain);
    // The same pointer shows that the printer was kept, not replaced.
    EXPECT_EQ(setup.PrntPageSetup.get(), kept);
    EXPECT_EQ(kept->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(setup.PrntPageWidth, setup.PrntPageHeight);
    EXPECT_GT(setup.PrntPageDruckbarWidth, setup.PrntPageDruckbarHeight);
}

} // namespace
