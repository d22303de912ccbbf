// The report window (preview, copy, printing and PDF, mail), e-mail for help
// and the help page, as a user drives them from the main window, offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include "common/version.h"
#include "gui/app/report_commands.h"
#include "gui/app/tool_programs.h"
#include "gui/dialogs/properties_form.h"
#include "gui/dialogs/report_form.h"
#include "gui/dialogs/report_printing.h"
#include "gui/platform/mail_sender.h"
#include "gui/platform/settings_store.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/widgets/fmt_edit.h"
#include "child_widgets.h"
#include "gui_test_support.h"
#include "spec/report_model.h"
#include "spec/spec_report.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

// The longest time, in milliseconds, a test waits for the mail sender to report that it has
// finished.
constexpr int kMailWaitMs = 10000;

// The report window's text and its toolbar commands, as the user sees them.
QTextEdit* shownText(const ReportForm* f) { return Child<QTextEdit>(f, "reportText"); }
void trigger(const ReportForm* f, const char* command) { Child<QAction>(f, command)->trigger(); }

// Joins the report lines with '\n' and adds no trailing line break; the clipboard must equal this
// text exactly.
QString reportText(const Specification& s) {
    QStringList lines;
    for (const ReportLine& l : BuildReportLines(s, SharedRefrigLib(), CaptionText())) lines << QString::fromStdString(l.text);
    return lines.join('\n');
}

// Puts a fake xdg-email first on the path; it records its arguments, each
// NUL-terminated, and exits with the given status.
class FakeMailer {
public:
    // When present, writes a shell script named xdg-email that prints each argument followed by
    // NUL into argsFile and exits with exitCode, and puts its folder first on PATH. When absent,
    // PATH holds only the empty temporary folder, so no mail program is found. The destructor
    // restores the old PATH.
    explicit FakeMailer(int exitCode, bool present = true) : oldPath_(qgetenv("PATH")) {
        if (present) {
            QFile script(dir_.filePath("xdg-email"));
            script.open(QIODevice::WriteOnly);
            script.write(QString("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1'\nexit %2\n")
                             .arg(argsFile(), QString::number(exitCode))
                             .toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
            qputenv("PATH", dir_.path().toLocal8Bit() + ":" + oldPath_);
        } else {
            qputenv("PATH", dir_.path().toLocal8Bit());  // nothing on it
        }
    }
    ~FakeMailer() { qputenv("PATH", oldPath_); }
    QString argsFile() const { return dir_.filePath("args.txt"); }
    QStringList Args() const {
        QFile f(argsFile());
        if (!f.open(QIODevice::ReadOnly)) return {};
        // Each argument ends with NUL, so splitting leaves an empty piece after the last NUL,
        // which is dropped.
        QStringList a = QString::fromUtf8(f.readAll()).split(QChar(0));
        a.removeLast();
        return a;
    }
    // Returns the argument after the named flag, or an empty string when the flag is missing or is
    // the last argument.
    QString Option(const QString& name) const {
        const QStringList a = Args();
        const int i = a.indexOf(name);
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
    }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

// Pages of a PDF as written by Qt: one "/Type /Page" object each.
int pdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page\\b")));
}

// Pixels of the chart's saturation curve (strong red) on the rendered pages.
int redPixels(const QString& pdf, const QString& outDir) {
    QProcess p;
    // Renders each page to a PNG at 40 dpi in outDir. A pixel counts as red when its red channel
    // is above 180 and its green and blue channels are below 90.
    p.start("pdftoppm", {"-r", "40", "-png", pdf, outDir + "/page"});
    p.waitForFinished(60000);
    int red = 0;
    for (const QString& png : QDir(outDir).entryList({"page*.png"})) {
        const QImage img(outDir + "/" + png);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++red;
            }
    }
    return red;
}

class Report : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // Caches the main window's ReportForm, which each test reuses.
        report = form->findChild<ReportForm*>();
    }
    // Report Preview, with body run while the window is up.
    void preview(const std::function<void(ReportForm*)>& body) {
        // As with any preview, the hook captures body by reference and is cleared below so it
        // never outlives the call.
        report->BeforeModal = [&](ReportForm* f) {
            body(f);
            f->close();
        };
        form->Action("ReportPrint")->trigger();
        report->BeforeModal = nullptr;
        // The desktop gives the focus back to the main window.
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        (void)QTest::qWaitForWindowActive(form.get());
    }
    ReportForm* report = nullptr;
};

}  // namespace

// Text without its line breaks and blanks, and with the typographic
// ligatures a PDF's text may carry spelled out: what reads the same.
static QString squeezed(QString t) {
    t.replace(QChar(0xFB00), "ff").replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl");
    // Removing all whitespace lets text that the page wrapped or spaced into columns still contain
    // the model's strings.
    return t.remove(QRegularExpression("\\s"));
}

// Every row of the report model, with its value as the model shows it.
static void expectModelShown(const QString& shown, const ReportModel& m) {
    // Each label and value only has to occur somewhere in the squeezed text; order and position
    // are not checked.
    const QString text = squeezed(shown);
    auto has = [&](const std::string& s) { return text.contains(squeezed(QString::fromStdString(s))); };
    for (const ReportSection& sec : m.sections)
        for (const ReportItem& i : sec.items) {
            EXPECT_TRUE(has(i.label)) << i.label;
            EXPECT_TRUE(has(ReportValueText(i))) << i.label << " " << ReportValueText(i);
        }
    // State-table values are formatted with their column's unit, matching how the report prints
    // them.
    for (const ReportStateRow& r : m.states.rows)
        for (size_t c = 0; c < r.values.size(); ++c)
            EXPECT_TRUE(has(ReportValueText(r.values[c], m.states.columns[c].unit))) << r.key << " " << m.states.columns[c].key;
}

static ReportModel modelOf(const Specification& s, UnitSystem units = UnitSystem::SI) {
    // Uses the shared refrigerant library and the same caption as the window, so the model matches
    // what the report shows.
    return BuildReportModel(s, SharedRefrigLib(), nullptr, "", CaptionText(), units);
}

TEST_F(Report, PreviewShowsTheReportOfTheCurrentSpecification) {
    TypeAndLeave(form->FieldEdit(SpecField::OffCoil), "14/12.5");
    QString text;
    preview([&](ReportForm* f) { text = shownText(f)->toPlainText(); });
    expectModelShown(text, modelOf(form->Spec()));
    TypeAndLeave(form->FieldEdit(SpecField::AirFlow), "8");
    preview([&](ReportForm* f) { text = shownText(f)->toPlainText(); });
    // After the air flow is changed to 8, the report must show it with three decimals.
    EXPECT_TRUE(text.contains("8.000")) << text.toStdString();
    expectModelShown(text, modelOf(form->Spec()));

    // The title in bold; the chart's picture under the tables.
    QTextDocument* shown = shownText(report)->document();
    // find returns a null cursor when the title is absent, and the assertion stops the test there.
    const QTextCursor title = shown->find("Velmora Specification");
    ASSERT_FALSE(title.isNull());
    EXPECT_EQ(title.charFormat().fontWeight(), QFont::Bold);
    // The chart is a document resource under this URL; a null image means it was not added.
    const QImage chart = shown->resource(QTextDocument::ImageResource, QUrl("report-chart:chart.png")).value<QImage>();
    EXPECT_FALSE(chart.isNull());
    EXPECT_EQ(report->ReportTitle, "Velmora");
}

TEST_F(Report, CopyPutsTheExactPlainText) {
    preview([](ReportForm* f) { trigger(f, "copyAction"); });
    // Copy must put exactly the plain report lines on the clipboard, and nothing else.
    EXPECT_EQ(QApplication::clipboard()->text(), reportText(form->Spec()));
    EXPECT_EQ(report->StatusText(), "Copied to Clipboard...");
}

TEST_F(Report, EmailHandsTheReportToTheMailClient) {
    struct Case {
        bool present;
        int exitCode;
        const char* status;
    } cases[] = {
        {true, 0, "Ready"},
        {true, 3, "No mail client available"},  // xdg-email found no mail program
        {true, 4, "No mail client available"},
        {false, 0, "No mail client available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "present " << c.present << " exit " << c.exitCode);
        FakeMailer mailer(c.exitCode, c.present);
        int results = 0;
        // The counter and connection belong to this case. Disconnecting after the case keeps the
        // slot from touching a counter that no longer exists.
        auto conn = QObject::connect(Child<MailSender>(report, "mailSender"), &MailSender::finished, [&] { ++results; });
        preview([&](ReportForm* f) {
            trigger(f, "emailAction");
            // Waiting inside the hook keeps the report window open until the mail sender has
            // finished.
            QTRY_VERIFY_WITH_TIMEOUT(results == 1, kMailWaitMs);
        });
        QObject::disconnect(conn);
        EXPECT_EQ(report->StatusText(), c.status);
        // With no program present nothing recorded any arguments, so the argument checks are
        // skipped.
        if (!c.present) continue;
        const QStringList args = mailer.Args();
        EXPECT_EQ(mailer.Option("--subject"), "Velmora");
        EXPECT_EQ(mailer.Option("--body").toStdString(),
                  ReportPlainText(BuildReportLines(form->Spec(), form->Document().refrigLib(), CaptionText())));
        EXPECT_FALSE(args.contains("--attach"));
        // The final argument is a bare "mailto:" with no address.
        EXPECT_EQ(args.last(), "mailto:");  // no recipient: the user adds one
    }
}

TEST_F(Report, EmailForHelpSavesTheSpecificationAndAttachesIt) {
    QTemporaryDir dir;
    const QString file = dir.filePath("for help.vmi");
    form->SaveFileChooser() = [&](const QString&) { return file; };
    // The help mail's body ends with the address taken from EMAIL, so it is set for this call and
    // removed afterwards.
    qputenv("EMAIL", "designer@example.org");
    FakeMailer mailer(0);
    int results = 0;
    QObject::connect(form->findChild<MailSender*>(), &MailSender::finished, [&] { ++results; });
    // HelpEmail first saves the job through the replaced chooser, then sends it as an attachment
    // to Maker().email, with Maker's user and company in the body.
    form->Action("HelpEmail")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(results == 1, kMailWaitMs);
    qunsetenv("EMAIL");
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(mailer.Option("--attach"), file);
    EXPECT_EQ(mailer.Option("--subject"), "Velmora. Request for assistance");
    EXPECT_EQ(mailer.Option("--body"), QString("Att: Aldermoor\n\nDescription of problem.\n\n\n\n%1\n%2\ndesigner@example.org")
                                          .arg(Maker().user, Maker().company));
    EXPECT_EQ(mailer.Args().last(), Maker().email);
}

TEST_F(Report, EmailForHelpWithoutAMailClientSaysSo) {
    QTemporaryDir dir;
    form->SaveFileChooser() = [&](const QString&) { return dir.filePath("job.vmi"); };
    FakeMailer mailer(0, false);
    MessageLog log;
    // With no mail program there is exactly one message, and it names the file that was saved.
    form->Action("HelpEmail")->trigger();
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].startsWith("No mail client available..."));
    EXPECT_TRUE(log.texts[0].contains(form->FileName()));
    EXPECT_TRUE(QFileInfo(form->FileName()).isFile());  // saved before the mail was tried
}

TEST_F(Report, PdfAndPrintCarryTextAndChart) {
    QTemporaryDir dir;
    const QString exported = dir.filePath("export.pdf"), printed = dir.filePath("printed.pdf");
    // The chooser is offered a name ending in "Untitled 1.pdf" and returns one without an
    // extension; the export adds ".pdf", which gives exported.
    report->PdfFileChooser = [&](const QString& start) {
        EXPECT_TRUE(start.endsWith("Untitled 1.pdf")) << start.toStdString();
        return dir.filePath("export");  // the extension is added
    };
    // Stands in for the print dialog: it points the printer at a PDF file and returns true, as an
    // accepted dialog would.
    report->PrintDialogRunner = [&](QPrinter* p) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(printed);
        return true;
    };
    preview([](ReportForm* f) {
        trigger(f, "exportPdfAction");
        trigger(f, "printAction");
    });
    EXPECT_EQ(report->StatusText(), "Ready");
    for (const QString& pdf : {exported, printed}) {
        SCOPED_TRACE(pdf.toStdString());
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Every PDF file starts with the "%PDF-" header.
        EXPECT_EQ(f.read(5), "%PDF-");
        EXPECT_EQ(pdfPageCount(pdf), 1) << "the default job fits one page";
        // Without the page renderer the chart and text checks are skipped for this file.
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
            std::cout << "pdftoppm not installed (poppler-utils): the chart on the page is not checked\n";
            continue;
        }
        QTemporaryDir pngs;
        // More than 50 strongly red pixels count as the saturation curve being drawn.
        EXPECT_GT(redPixels(pdf, pngs.path()), 50) << "no saturation curve drawn";
        // The page's text: the same report as the window, with its footer.
        QProcess toText;
        toText.start("pdftotext", {pdf, "-"});
        toText.waitForFinished(60000);
        const QString pageText = QString::fromUtf8(toText.readAllStandardOutput());
        expectModelShown(pageText, modelOf(form->Spec()));
        EXPECT_TRUE(pageText.contains("Page 1 of 1")) << pageText.toStdString();
        EXPECT_TRUE(pageText.contains(QString::fromStdString(CaptionText())));
    }
}

// Switched to IP on the toolbar, the window, the copied text and the PDF all
// show the IP report, and no SI unit.
TEST_F(Report, InIpTheWindowCopyAndPdfShowTheIpReport) {
    auto* bar = form->findChild<QToolBar*>("standardToolBar");
    ASSERT_TRUE(bar);
    // Clicking the toolbar button must switch the shared unit setting to IP.
    QTest::mouseClick(bar->widgetForAction(form->Action("ViewIpUnits")), Qt::LeftButton);
    ASSERT_EQ(UnitSystemSetting::Instance().System(), UnitSystem::IP);
    QTemporaryDir dir;
    const QString exported = dir.filePath("ip.pdf");
    report->PdfFileChooser = [&](const QString&) { return exported; };
    QString shown;
    preview([&](ReportForm* f) {
        shown = shownText(f)->toPlainText();
        trigger(f, "copyAction");
        trigger(f, "exportPdfAction");
    });
    // SI is restored before any check, so a failed check cannot leave IP set for later tests.
    UnitSystemSetting::Instance().SetSystem(UnitSystem::SI);
    const ReportModel ip = modelOf(form->Spec(), UnitSystem::IP);
    expectModelShown(shown, ip);
    const QString copied = QApplication::clipboard()->text();
    expectModelShown(copied, ip);
    for (const QString& text : {shown, copied}) {
        // Each text must contain IP units and none of the listed SI units.
        EXPECT_TRUE(text.contains("°F") && text.contains("cfm") && text.contains("MBh")) << text.toStdString();
        for (const char* si : {"°C", "kPa", "m³/s", "kg/s", "g/kg", "kJ/kg"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(si))) << si << "\n" << text.toStdString();
    }
    ASSERT_TRUE(QFile::exists(exported));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return;
    QProcess toText;
    toText.start("pdftotext", {exported, "-"});
    toText.waitForFinished(60000);
    const QString pageText = QString::fromUtf8(toText.readAllStandardOutput());
    expectModelShown(pageText, ip);
    EXPECT_FALSE(pageText.contains(QString::fromUtf8("°C"))) << pageText.toStdString();
}

TEST_F(Report, PdfToAFolderThatCannotBeWrittenIsAnError) {
    MessageLog log;
    // The chooser returns a path in a folder that does not exist, so writing the PDF there fails.
    report->PdfFileChooser = [](const QString&) { return QString("/nonexistent-folder/x.pdf"); };
    preview([](ReportForm* f) { trigger(f, "exportPdfAction"); });
    // The failure gives exactly one message, and it starts with the path.
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].startsWith("Unable to write to /nonexistent-folder/x.pdf")) << log.texts[0].toStdString();
}

TEST_F(Report, FontChangeRefreshesAndIsRememberedByTheNextWindow) {
    int refreshes = 0;
    // The original handler is kept and called from the wrapper, so counting refreshes does not
    // stop them.
    const auto handler = report->RefreshHandler;
    report->RefreshHandler = [&] {
        ++refreshes;
        handler();
    };
    // Stands in for the font dialog: it sets 14 points and returns true, as an accepted dialog
    // would.
    report->FontChooser = [](QFont& f) {
        f.setPointSizeF(14);
        return true;
    };
    preview([&](ReportForm* f) {
        f->resize(f->width() + 40, f->height());
        // Processing events delivers the resize, which must cause at least one refresh.
        QApplication::processEvents();
        EXPECT_GE(refreshes, 1);  // after a resize
        const int before = refreshes;
        trigger(f, "fontAction");
        EXPECT_EQ(refreshes, before + 1);  // after the font change
        EXPECT_EQ(f->StatusText(), "Ready");
    });
    EXPECT_TRUE(shownText(report)->toPlainText().contains("Velmora Specification"));
    EXPECT_DOUBLE_EQ(shownText(report)->document()->defaultFont().pointSizeF(), 14);
    // A freshly built ReportForm starts with the stored font, so the 14-point choice outlives the
    // window.
    ReportForm next;
    EXPECT_DOUBLE_EQ(next.ReportFont().pointSizeF(), 14);
}

// F1 asks the opener for the help page under the program folder. When the opener reports failure,
// one message gives the page's path instead.
TEST_F(Report, HelpContentsOpensTheHelpPage) {
    QUrl opened;
    form->findChild<ReportCommands*>()->UrlOpener = [&](const QUrl& u) {
        opened = u;
        return true;
    };
    MessageLog log;
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(opened, QUrl::fromLocalFile(AppFolders().ProgramFolder + "Help/Velmora.htm"));
    EXPECT_TRUE(log.texts.isEmpty());
    // A desktop that cannot show the page: the user is told where it is.
    form->findChild<ReportCommands*>()->UrlOpener = [](const QUrl&) { return false; };
    QTest::keyClick(form.get(), Qt::Key_F1);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].contains("Help/Velmora.htm")) << log.texts[0].toStdString();
}
