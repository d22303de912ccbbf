// velmora-report-pdf FILE.vmi OUT.pdf [--refrigerant-data FILE] [--units si|ip] [--force]: the report
// of a specification file as the report window prints it, text and chart,
// written as a PDF without a display. velmora-cli report --pdf runs it.
#include <QApplication>
#include <QFileInfo>
#include <QTextDocument>
#include <cstdio>
#include <exception>

#include "common/processor_check.h"
#include "common/pdf_target.h"
#include "common/version.h"
#include "gui/chart/chart_print.h"
#include "gui/document/spec_document.h"
#include "gui/dialogs/report_printing.h"
#include "gui/platform/settings_store.h"
#include "gui/platform/unit_system_setting.h"
#include "calc/pipe_table.h"
#include "refrig/refrig_lib.h"
#include "spec/report_model.h"
#include "spec/spec_file.h"
#include "spec/spec_report.h"

using namespace velmora;
using namespace velmora::gui;

namespace {

constexpr int kUsageStatus = 2;

int fail(const QString& text) {
    std::fprintf(stderr, "velmora-report-pdf: %s\n", text.toLocal8Bit().constData());
    return kUsageStatus;
}

// Only real failures reach standard error: the platform's notes about its
// environment (no runtime folder and the like) mean nothing in a batch run.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    // A batch program: never a window, whatever display there is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    QString refrigerantFile;
    const int r = args.indexOf("--refrigerant-data");
    if (r >= 0) {
        if (r + 1 >= args.size()) return fail("--refrigerant-data needs a value");
        refrigerantFile = args[r + 1];
        args.remove(r, 2);
    }
    UnitSystem units = UnitSystem::SI;
    const int u = args.indexOf("--units");
    if (u >= 0) {
        const auto named = u + 1 < args.size() ? UnitSystemFromName(args[u + 1].toStdString()) : std::nullopt;
        if (!named) return fail("--units needs si or ip");
        units = *named;
        args.remove(u, 2);
    }
    const bool force = args.removeAll("--force") > 0;
    if (args.size() != 2)
        return fail("usage: velmora-report-pdf FILE.vmi OUT.pdf [--refrigerant-data FILE] [--units si|ip] [--force]");
    // The chart draws in the system too.
    UnitSystemSetting::Instance().UseForSession(units);
    const QString in = args[0], out = args[1];
    if (const std::string problem = ProcessorProblem(); !problem.empty()) return fail(QString::fromStdString(problem));
    try {
        CheckPdfTarget(out.toStdString(), in.toStdString(), force);
        InitFolders();
        if (refrigerantFile.isEmpty()) refrigerantFile = RefrigerantDataFile();
        if (!QFileInfo(in).isFile()) return fail("cannot open " + in + ": no such file");
        const RefrigLib lib(refrigerantFile.toStdString());
        // Read as velmora-cli reads it, so that the PDF and the text report agree.
        const Specification s = LoadSpecFile(lib, in.toStdString());
        SpecDocument doc(lib);
        doc.Reset(s);
        doc.SetFileName(QFileInfo(in).absoluteFilePath());
        QTextDocument text;
        text.setDefaultFont(DefaultReportFont());
        const PipeTable pipes = PipeTable::Load((AppFolders().SharedFilesFolder + "SteelPipe.ini").toStdString());
        BuildReportDocument(&text, BuildReportModel(s, lib, &pipes, QFileInfo(in).fileName().toStdString(),
                                                    CaptionText(), units));
        if (!ExportReportPdf(out, QString::fromLatin1(kProductName), text, Qt::black,
                             [&doc](QPainter* p, const QRectF& r) { PaintSpecChart(p, r, &doc); }))
            return fail("Unable to write to " + out + "...");
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
