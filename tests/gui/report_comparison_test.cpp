// The comparison page after the report: offered with two or more jobs open,
// remembered, and laid out on the page without a cell running into another
// or off the paper, however many jobs there are.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "cases/comparison.h"
#include "gui/app/main_window.h"
#include "gui/dialogs/comparison_pages.h"
#include "gui/document/job_list.h"
#include "gui/document/spec_document.h"
#include "gui/dialogs/report_form.h"
#include "gui/dialogs/report_printing.h"
#include "gui_test_support.h"
#include "spec/spec_setting.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

// Counts page objects in the raw PDF bytes. The \b keeps "/Type /Pages" from matching, because the
// "s" after "Page" is a word character. Returns -1 when the file cannot be read.
int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page\\b")));
}

// With -layout the extractor keeps a table row on one text line, so a row's cells can be matched
// in order. It waits at most 60 s, and if the process cannot start the output is empty.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    // The typographic ligatures a PDF's text may carry, spelled out.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB00), "ff")
        .replace(QChar(0xFB01), "fi")
        .replace(QChar(0xFB02), "fl");
}

// Builds a comparison of default specifications whose ADP setting runs 7, 8, 9, 10, 11 and then
// starts again, so neighbouring jobs differ. Names are the prefix plus a 1-based number; for
// example, 3 jobs gives job1, job2 and job3 with ADP 7, 8 and 9.
ComparisonTable tableOf(int jobs, const std::string& namePrefix) {
    std::vector<CaseJob> cases;
    for (int i = 0; i < jobs; ++i) {
        Specification s;
        s.NewSpecification();
        ApplySetting(s, SpecSetting::ADP, std::to_string(7 + i % 5));
        cases.push_back({namePrefix + std::to_string(i + 1), s});
    }
    return {"Jobs compared", ComparisonCells(CompareJobs(cases, 0, SharedRefrigLib()), CellPrecision::Shown)};
}

class ComparisonReport : public MainFormTest {
protected:
    // Report Preview with body run while the window is up.
    void preview(const std::function<void(ReportForm*)>& body) {
        // The body is captured by reference, so the hook is cleared after the action returns.
        // Otherwise a later opening would call a body that no longer exists.
        ReportForm* report = form->findChild<ReportForm*>();
        report->BeforeModal = [&](ReportForm* f) {
            body(f);
            f->close();
        };
        form->Action("ReportPrint")->trigger();
        report->BeforeModal = nullptr;
    }
    QTemporaryDir dir;
};

}  // namespace

// Each page's cells lie inside the text rectangle and apart from each other;
// every job column is on exactly one page.
TEST(ComparisonPages, CellsStayOnThePageAndApart) {
    // Lays out 3 short-named jobs and 10 long-named jobs on A4 at high resolution; the long names
    // must spread over at least two pages.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("p.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QRectF body = ReportPageRect(&printer, DefaultReportFont());
    struct Case {
        int jobs;
        const char* prefix;
        int minPages;
    };
    for (const Case& c : {Case{3, "job", 1}, Case{10, "cooling coil option with a long name ", 2}}) {
        SCOPED_TRACE(c.jobs);
        ComparisonPages pages(tableOf(c.jobs, c.prefix), DefaultReportFont());
        const int n = pages.Layout(&printer, body);
        EXPECT_GE(n, c.minPages);
        // The layout may shrink the font to fit, but must never make it larger than the report
        // font.
        EXPECT_LE(pages.FontPoints(), DefaultReportFont().pointSizeF());
        // seen has one counter per table column: 2, plus one per job, plus two per job after the
        // first. For 3 jobs that is 2 + 3 + 4 = 9. Columns 0 and 1 may repeat on each page, so the
        // check below starts at 2.
        std::vector<int> seen(static_cast<size_t>(2 + c.jobs + 2 * (c.jobs - 1)), 0);
        for (int p = 0; p < n; ++p) {
            for (size_t col : pages.PageColumns()[size_t(p)]) ++seen[col];
            const std::vector<QRectF> rects = pages.CellRects(p);
            for (size_t i = 0; i < rects.size(); ++i) {
                EXPECT_TRUE(body.contains(rects[i])) << "page " << p << " cell " << i;
                // Cells that only share an edge give a zero-width or zero-height intersection; the
                // 1e-6 limits keep those from counting as overlap.
                for (size_t k = i + 1; k < rects.size(); ++k)
                    ASSERT_FALSE(rects[i].intersected(rects[k]).isValid() &&
                                 rects[i].intersected(rects[k]).width() > 1e-6 &&
                                 rects[i].intersected(rects[k]).height() > 1e-6)
                        << "page " << p << " cells " << i << " and " << k;
            }
        }
        for (size_t col = 2; col < seen.size(); ++col) EXPECT_EQ(seen[col], 1) << col;
        // The pages drawn, to look at when VELMORA_SHOTS names a folder.
        const QString shots = qEnvironmentVariable("VELMORA_SHOTS");
        if (shots.isEmpty()) continue;
        QPrinter out(QPrinter::HighResolution);
        out.setOutputFormat(QPrinter::PdfFormat);
        out.setOutputFileName(shots + QString("/comparison-%1-jobs.pdf").arg(c.jobs));
        out.setPageSize(QPageSize(QPageSize::A4));
        // The layout is redone for the output printer before painting, so the drawn pages match
        // that device.
        pages.Layout(&out, body);
        QPainter painter(&out);
        for (int p = 0; p < n; ++p) {
            // A new page is started between pages but not before the first, which the printer
            // opens itself.
            if (p > 0) out.newPage();
            pages.Paint(&painter, p);
        }
    }
}

// With one job the comparison box is disabled. After FileNew there are two jobs: ticking the box
// and exporting gives a two-page PDF. The choice carries over to a new report window, and every
// comparison row appears in the PDF's text.
TEST_F(ComparisonReport, TheBoxIsOfferedWithTwoJobsAndAddsTheTableAfterTheReport) {
    // One job: nothing to compare, the box is not offered.
    preview([](ReportForm* f) { EXPECT_FALSE(f->ComparisonBox()->isEnabled()); });

    form->Action("FileNew")->trigger();
    const QString pdf = dir.filePath("two.pdf");
    form->findChild<ReportForm*>()->PdfFileChooser = [&](const QString&) { return pdf; };
    preview([](ReportForm* f) {
        QCheckBox* box = f->ComparisonBox();
        ASSERT_TRUE(box->isEnabled());
        ASSERT_FALSE(box->isChecked());
        // Clicking half the box's height in from its top-left corner puts the click on the check
        // indicator rather than the label text.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        EXPECT_TRUE(box->isChecked());
        f->findChild<QAction*>("exportPdfAction")->trigger();
    });
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // The choice is remembered by the next report window.
    ReportForm next;
    EXPECT_TRUE(next.ComparisonBox()->isChecked());
    const QString shots = qEnvironmentVariable("VELMORA_SHOTS");
    if (!shots.isEmpty()) QFile::copy(pdf, shots + "/comparison-page.pdf");
    // The text checks need the external PDF-to-text tool; without it the test stops here after the
    // page count.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return;
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Jobs compared: differences to Untitled 2, in SI units")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 2 of 2")) << text.toStdString();
    // Every row as the comparison makes it, values and differences as shown.
    std::vector<CaseJob> jobs;
    // Rebuilds the same comparison from the window's open jobs and titles, with index 1 as the job
    // the differences are taken to, as the heading above expects.
    for (const SpecDocument* d : form->Jobs().Jobs()) jobs.push_back({JobList::Title(*d).toStdString(), d->Spec()});
    const auto cells = ComparisonCells(CompareJobs(jobs, 1, SharedRefrigLib()), CellPrecision::Shown);
    // Rows from index 3 are checked. Each row becomes a pattern of escaped cells joined by runs of
    // whitespace, and empty cells are skipped, so column spacing in the extracted text still
    // matches.
    for (size_t r = 3; r < cells.size(); ++r) {
        QString row = QRegularExpression::escape(QString::fromStdString(cells[r][0]));
        for (size_t c = 1; c < cells[r].size(); ++c)
            if (!cells[r][c].empty()) row += "\\s+" + QRegularExpression::escape(QString::fromStdString(cells[r][c]));
        EXPECT_TRUE(QRegularExpression(row).match(text).hasMatch()) << row.toStdString() << "\n" << text.toStdString();
    }
}
