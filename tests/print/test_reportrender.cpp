/*
 * Tests the report output from the model: PDF files written by writeReportPdf, pages printed
 * through printReport, and a page drawn with renderPage onto an image. The PDF tests check that
 * the page count matches buildReportPlan. They also cover write errors, replacing an existing
 * file, texts and locale-dependent numbers (read back through the pdftotext tool), and landscape
 * scaling. Helpers count page objects in the raw PDF bytes, place files in the system temp folder
 * and capture shell command output. NumbersFollowTheLocale changes the process-wide default
 * QLocale and sets it back to the system locale at its end.
 */
#include "featurefilm.h"
#include "print/pdfreport.h"
#include "print/reportrender.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace report;

namespace {

// Returns -1 if the file cannot be opened. Latin-1 maps each byte to one character, so the regex
// can scan binary PDF data; the lookahead skips "/Pages" tree nodes and longer names, counting
// only leaf page objects.
int pdfPageCount(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    return static_cast<int>(
        QString::fromLatin1(data).count(QRegularExpression("/Type\\s*/Page(?![s\\w])")));
}

// Only builds the path; nothing is created on disk.
std::filesystem::path tempPath(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

// Several tall multi-angle rows: more than one A4 page.
ProjectModel longProject() {
    // Builds twelve rows with the same recipe (600 seconds, 9 angles). berechneContent runs after
    // all rows exist, so the plan sees their computed content.
    ProjectModel m = testutil::newProject();
    testutil::chooseDisc(m, 10);
    for (int i = 0; i < 12; ++i) {
        RowRecipe s;
        s.seconds = 600;
        s.angles = 9;
        s.audio[0] = 11;
        buildRow(m, i, s);
    }
    berechneContent(m);
    return m;
}

TEST(ReportPdf, WritesEveryPageOfThePlan) {
    const ProjectModel m = longProject();
    const auto path = tempPath("quorvex-test-long.pdf");
    // Removes any leftover file first, so the page count read back comes only from this write.
    std::filesystem::remove(path);
    const PdfResult r = writeReportPdf(m, path.string(), "1/1/26 - 12:00:00");
    ASSERT_TRUE(r.ok) << r.error;
    // A4 less the margins: 769 units; the same plan with any font has as many pages.
    const ReportPlan plan =
        buildReportPlan(m, 769, "x", [](const std::string&, bool) { return 0.0; });
    EXPECT_GE(r.pages, 3);
    // The PdfResult page count must equal the plan's pages, and the file itself must hold the same
    // number of page objects.
    EXPECT_EQ(r.pages, static_cast<int>(plan.pages.size()));
    EXPECT_EQ(pdfPageCount(path.string()), r.pages);
    std::filesystem::remove(path);
}

TEST(ReportPdf, UnwritablePathReportsAnErrorAndLeavesNothing) {
    const ProjectModel m = testutil::newProject();
    // The parent folder does not exist, so the write has to fail.
    const auto path = tempPath("quorvex-no-such-folder") / "report.pdf";
    const PdfResult r = writeReportPdf(m, path.string());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.pages, 0);
    // The error text must name the file the user asked for.
    EXPECT_NE(r.error.find("report.pdf"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ReportPdf, ExistingFileIsReplacedWhole) {
    const auto path = tempPath("quorvex-test-replace.pdf");
    { std::ofstream(path) << "old content"; }
    const PdfResult r = writeReportPdf(testutil::newProject(), path.string());
    ASSERT_TRUE(r.ok) << r.error;
    // A new project with no rows still gives one page.
    EXPECT_EQ(r.pages, 1);
    std::ifstream in(path);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    std::filesystem::remove(path);
}

// Reads the pipe in 4096-byte chunks until EOF. Returns an empty string if popen fails, which the
// tests treat as a missing tool.
std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The feature-film project as a reader gets it: the PDF is left in the test's working folder
// ("featurefilm-report.pdf") to be looked at.
TEST(ReportPdf, FeatureFilmReportCarriesItsTexts) {
    const ProjectModel m = printtest::featureFilm();
    const std::string path = "featurefilm-report.pdf";
    const PdfResult r = writeReportPdf(m, path);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(pdfPageCount(path), r.pages);

    // "2>&1" merges stderr into the captured text, so any tool message shows up in the failure
    // output of the next checks.
    const std::string text = commandOutput("pdftotext -enc UTF-8 " + path + " - 2>&1");
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) is needed";
    EXPECT_NE(text.find(m.NameEFProjet), std::string::npos) << text;
    EXPECT_NE(text.find(m.NameEFAuthor), std::string::npos);
    for (const char* t : {"Disc-Space", "Page 1", "calculate with Quorvex vers. 0.5.2 BETA",
                          "This asset is excluded from the calculation!", "\u00D8 Video-Datarate"})
        EXPECT_NE(text.find(t), std::string::npos) << t;
    // Walks every row index up to and including maxIndex. Rows with content above zero must be
    // named in the PDF, and rows with none must not appear.
    for (int i = 0; i <= m.maxIndex; ++i) {
        const Row& row = m.row(i);
        if (row.myContentMBitTotal > 0)
            EXPECT_NE(text.find(row.ContentName), std::string::npos) << row.ContentName;
        else
            EXPECT_EQ(text.find(row.ContentName), std::string::npos) << row.ContentName;
    }
}

// The PDF prints its numbers with the separator of the user's locale; the model, like its files,
// writes them with ".".
TEST(ReportPdf, NumbersFollowTheLocale) {
    struct Case {
        QLocale locale;
        char expected;
    };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), ','},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), '.'},
    };
    const auto path = tempPath("quorvex-test-locale.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // The default locale is global, so both localeDecimalSeparator and the rendered PDF pick
        // it up for this case.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(localeDecimalSeparator(), c.expected);
        ProjectModel m = printtest::featureFilm();
        const PdfResult r = writeReportPdf(m, path.string(), "date");
        ASSERT_TRUE(r.ok) << r.error;
        const std::string text = commandOutput("pdftotext -enc UTF-8 " + path.string() + " -");
        ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) is needed";
        const std::string sep(1, c.expected);
        // Each figure is expected with two decimals and the locale's separator, e.g. "7,95 GB"
        // under German and "7.95 GB" under UK English.
        for (const std::string& number : {"100" + sep + "00 %", "68320" + sep + "00 MBit",
                                          "8540" + sep + "00 MB", "7" + sep + "95 GB"})
            EXPECT_NE(text.find(number), std::string::npos) << number;
    }
    QLocale::setDefault(QLocale::system());
    std::filesystem::remove(path);
}

// Landscape: the report is enlarged to the page's width, so each page holds fewer units down and
// the plan is broken into pages for that height.
TEST(ReportPdf, LandscapePageIsFilledToItsWidth) {
    writeReportPdf(testutil::newProject(), tempPath("quorvex-warmup.pdf").string()); // Qt up
    std::filesystem::remove(tempPath("quorvex-warmup.pdf"));
    const ProjectModel m = longProject();
    // Page count of a plan for a given page height in report units, with a text measure that
    // returns zero widths.
    const auto planned = [&m](double height) {
        return static_cast<int>(
            buildReportPlan(m, static_cast<int>(height), "date", [](const std::string&, bool) {
                return 0.0;
            }).pages.size());
    };
    struct Printed {
        int pages, width, height;
    };
    const auto printOn = [&m](QPageLayout::Orientation orientation) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                         QMarginsF(0, 36, 0, 36), QPageLayout::Point));
        return Printed{printReport(writer, m, "date"), printableWidthOf(writer),
                       printableHeightOf(writer)};
    };
    const Printed landscape = printOn(QPageLayout::Landscape);
    const Printed portrait = printOn(QPageLayout::Portrait);
    // A4 landscape less the margins: 841 x 523 units, the report enlarged by 841 / 594.
    EXPECT_NEAR(landscape.width, 841, 1);
    EXPECT_NEAR(landscape.height, 523, 1);
    // Landscape height in report units is the device height divided by the enlargement: 523 / (841
    // / 594) ≈ 369.4, cast to 369.
    EXPECT_EQ(landscape.pages, planned(landscape.height / (landscape.width / 594.0)));
    EXPECT_EQ(portrait.pages, planned(portrait.height));
    EXPECT_GT(landscape.pages, portrait.pages);
}

// Drawn on an image at 144 dpi: two device pixels per report unit.
TEST(ReportRender, ScalesReportUnitsToTheDevice) {
    writeReportPdf(testutil::newProject(), tempPath("quorvex-warmup.pdf").string()); // Qt up
    std::filesystem::remove(tempPath("quorvex-warmup.pdf"));

    // 144 / 0.0254 + 0.5 rounds to 5669 dots per metre. At two pixels per unit, the 1700-pixel
    // height gives the 850 units checked below.
    QImage image(1200, 1700, QImage::Format_ARGB32);
    image.setDotsPerMeterX(static_cast<int>(144 / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(144 / 0.0254 + 0.5));
    image.fill(Qt::white);
    EXPECT_EQ(printableHeightOf(image), 850);

    ProjectModel m = printtest::featureFilm();
    const ReportPlan plan =
        buildReportPlan(m, printableHeightOf(image), "date", textMeasureFor(image));
    QPainter painter(&image);
    renderPage(painter, plan.pages.at(0), defaultPicture);
    painter.end();

    auto grey = [&](int x, int y) { return qGray(image.pixel(x, y)); };
    // The header frame's top edge: the unit row 0..1, device rows 0..2.
    EXPECT_LT(grey(2 * 300, 1), 100);
    // Left of the tables (x0 = 46 units = 92 pixels) the page stays white.
    EXPECT_EQ(grey(80, 200), 255);
    // The excluded row's block has the light grey ground inside it.
    const BlockExtent* excluded = nullptr;
    // Finds the asset block for row 7. The pointer stays null if no such block exists, which the
    // assert catches.
    for (const BlockExtent& b : plan.blocks)
        if (b.kind == BlockExtent::Kind::Asset && b.row == 7) excluded = &b;
    ASSERT_NE(excluded, nullptr);
    // The colour is checked only when the block's page field is 1. The sample lies 3 units below
    // the block's top at unit x 440, converted to pixels by doubling.
    if (excluded->page == 1) {
        const QColor c = image.pixelColor(2 * 440, static_cast<int>(2 * (excluded->top + 3)));
        EXPECT_EQ(c, QColor(236, 236, 236));
    }
    // Text widths in report units do not depend on the resolution.
    QImage low(10, 10, QImage::Format_ARGB32);
    // 72 / 0.0254 ≈ 2834.6, rounded to 2835.
    low.setDotsPerMeterX(2835); // 72 dpi
    low.setDotsPerMeterY(2835);
    const double atHigh = textMeasureFor(image)("Disc-Space", false);
    const double atLow = textMeasureFor(low)("Disc-Space", false);
    // An 8% tolerance allows for font hinting at different resolutions. The bold width must exceed
    // the regular width.
    EXPECT_NEAR(atHigh, atLow, atLow * 0.08);
    EXPECT_GT(atHigh, 30);
    EXPECT_LT(atHigh, 70);
    EXPECT_GT(textMeasureFor(image)("Disc-Space", true), atHigh);
}

} // namespace
