// The dialogs and velmora-cli give the same numbers: each calculator opened
// from the window on a specification file shows what the command prints for
// the same entries, and accepting it writes the same file as the command's -o.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>

#include "dialog_driver.h"
#include "gui/document/spec_document.h"
#include "gui/widgets/fmt_edit.h"
#include "gui_test_support.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

// A fixture of its own so these cases report under their own suite name, with everything else
// taken from DialogTest.
class DialogsAndCli : public DialogTest {};

// Runs velmora-cli with the given arguments and returns what it printed. A run longer than 30
// seconds, or a non-zero exit, fails the test with the command's error output shown, but whatever
// output was read is still returned.
QString runCli(const QStringList& args) {
    QProcess p;
    p.start(VELMORA_CLI_PATH, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Caption   value  unit" lines of the command's table, by caption.
QMap<QString, QString> tableValues(const QString& out) {
    // A row is a caption starting with a non-space, two or more spaces, the value as one run of
    // non-spaces, then optionally two or more spaces and the unit. The lazy caption stops only at
    // a run of two spaces, so captions may hold single spaces: "Pipe Size, mm   25  mm" gives
    // caption "Pipe Size, mm" and value "25". A line starting with a space is never a row.
    static const QRegularExpression row(R"(^(\S.*?)\s{2,}(\S+)(?:\s{2,}.*)?$)");
    QMap<QString, QString> values;
    for (const QString& line : out.split('\n')) {
        const auto m = row.match(line);
        // A caption met again later overwrites the value taken from the earlier line.
        if (m.hasMatch()) values[m.captured(1)] = m.captured(2);
    }
    return values;
}

// A file that cannot be opened fails the test and yields an empty array, so the byte comparison
// that uses it fails as well.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

}  // namespace

TEST_F(DialogsAndCli, TheDialogsShowAndAcceptWhatTheCommandsCompute) {
    struct Case {
        const char* name;
        SpecField button;
        const char* refrigerant;  // chosen in the list; null for the others
        const char* edit;
        const char* typed;
        QStringList command;
    };
    // The refrigerant case opens through the water-in button, like the water case. Its command
    // names the fluid as a plain argument, where the others name their entry as an option.
    const Case cases[] = {
        {"duty", SpecField::TotalDuty, nullptr, "totalDutyEdit", "180", {"duty", "--total", "180"}},
        {"airflow", SpecField::AirFlow, nullptr, "velocityEdit", "3", {"airflow", "--velocity", "3"}},
        {"water", SpecField::WaterIn, nullptr, "waterFlowEdit", "5", {"water", "--flow", "5"}},
        {"refrigerant", SpecField::WaterIn, "R134a", "temperatureEdit", "3", {"refrig", "R134a", "--temp", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, removed with everything in it when the iteration ends.
        QTemporaryDir dir;
        const QString in = dir.filePath("in.vmi"), byCli = dir.filePath("cli.vmi"), byWindow = dir.filePath("gui.vmi");
        auto form = StartMainForm();
        // For the refrigerant case the coolant label is clicked first, so that the water-in button
        // opens the dialog with the refrigerant list.
        if (c.refrigerant) ClickCoolantLabel(form.get());
        // Both start from the same file, read by the same reader.
        form->Document().SaveAs(in);
        form->Document().Open(in);
        // The command reads the same input through --spec and writes its result to cli.vmi through
        // -o, for the byte comparison at the end.
        const QString out = runCli(c.command + QStringList{"--spec", in, "-o", byCli});
        const QMap<QString, QString> table = tableValues(out);
        const QStringList lines = out.split('\n');
        // Counts the values actually checked against the command, so a dialog whose edits or
        // read-out are renamed cannot pass by checking nothing.
        int compared = 0;
        ModalDriver driver([&](QDialog* d) {
            TypeAndLeave(d->findChild<QLineEdit*>(c.edit), c.typed);
            // The read-out follows a refrigerant chosen, not a temperature typed.
            if (c.refrigerant) {
                auto* list = d->findChild<QListWidget*>("refrigerantList");
                list->setCurrentItem(list->findItems(c.refrigerant, Qt::MatchExactly).value(0));
            }
            // Every formatted edit carries a caption property that must equal a row's caption
            // exactly. A missing caption ends only this driver function, since ASSERT returns from
            // the lambda, and the dialog is then left without its button click.
            for (FmtEdit* e : d->findChildren<FmtEdit*>()) {
                const QString caption = e->property("caption").toString();
                ASSERT_TRUE(table.contains(caption)) << caption.toStdString() << "\n" << out.toStdString();
                EXPECT_EQ(e->text(), table[caption]) << caption.toStdString();
                ++compared;
            }
            if (auto* pipe = d->findChild<QComboBox*>("pipeSizeBox")) {
                EXPECT_EQ(pipe->currentText(), table["Pipe Size, mm"]);
            }
            const QString status = d->findChild<QStatusBar*>("statusBar")->currentMessage();
            // Only a status that begins with "Duty" is looked for as a whole line of the command's
            // output; any other status is not compared.
            if (status.startsWith("Duty")) {
                EXPECT_TRUE(lines.contains(status)) << status.toStdString();
            }
            // Each line of the read-out must appear verbatim as a whole line of the command's
            // output, so both sides must format their numbers the same way.
            if (auto* memo = d->findChild<QPlainTextEdit*>("readout"))
                for (const QString& line : memo->toPlainText().split('\n')) {
                    EXPECT_TRUE(lines.contains(line)) << line.toStdString();
                    ++compared;
                }
            QTest::mouseClick(d->findChild<QAbstractButton*>(c.refrigerant ? "okButton" : "acceptButton"), Qt::LeftButton);
        });
        Click(form->FieldButton(c.button));
        // Exactly one dialog must have been shown. Then the window's document, saved after the
        // accept, must equal the command's -o file byte for byte.
        ASSERT_EQ(driver.runs, 1);
        EXPECT_GE(compared, 3);
        form->Document().SaveAs(byWindow);
        EXPECT_EQ(fileBytes(byWindow), fileBytes(byCli));
    }
}
