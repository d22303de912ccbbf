// Every dialog the window opens, switched to IP: no SI unit on any label,
// field or read-out. VELMORA_SHOTS=DIR keeps a picture of each to look at.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>

#include "dialog_driver.h"
#include "gui/dialogs/report_form.h"
#include "gui/platform/unit_system_setting.h"
#include "gui_test_support.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

// Units of SI as a whole word of a dialog's text.
const char* const kSiUnits[] = {"°C", "kPa", "kW", "m³/s", "kg/s", "g/s", "l/s", "kJ/kg", "g/kg", "m/s", "mm", "Pa/m"};

// Every text a user reads in w: labels, fields, lists and read-outs.
QStringList textsOf(const QWidget* w) {
    // Only widgets visible relative to w count, so texts on hidden pages are not checked.
    QStringList t;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w)) t << l->text();
    for (const QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isVisibleTo(w)) t << e->text();
    for (const QComboBox* c : w->findChildren<QComboBox*>())
        if (c->isVisibleTo(w)) t << c->currentText();
    for (const QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>())
        if (e->isVisibleTo(w)) t << e->toPlainText();
    for (const QTextEdit* e : w->findChildren<QTextEdit*>())
        if (e->isVisibleTo(w)) t << e->toPlainText();
    // Status bar messages are read whether the bar is visible or not.
    for (const QStatusBar* b : w->findChildren<QStatusBar*>()) t << b->currentMessage();
    // Every header and every filled cell of each table, visible or not; a null item (an empty
    // cell) is skipped.
    for (const QTableWidget* table : w->findChildren<QTableWidget*>()) {
        for (int c = 0; c < table->columnCount(); ++c)
            if (auto* h = table->horizontalHeaderItem(c)) t << h->text();
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (auto* i = table->item(r, c)) t << i->text();
    }
    return t;
}

// The SI units standing as words in the texts ("mm" but not "comm").
QStringList siUnitsIn(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
        for (const char* si : kSiUnits) {
            // A unit must follow the start, whitespace, "(" or "/", and be followed by the end,
            // whitespace, ")", ",", ".", ";" or ":". So "12 mm" and "(kPa)" match, while "comm"
            // does not, because "o" comes before "mm".
            const QRegularExpression word("(^|[\\s(/])" + QRegularExpression::escape(QString::fromUtf8(si)) +
                                          "($|[\\s),.;:])");
            // Each hit keeps the unit and its whole text, so the failure message shows where it
            // stood.
            if (text.contains(word)) found << QString::fromUtf8(si) + " in \"" + text + "\"";
        }
    return found;
}

void keepPicture(QWidget* w, const QString& name) {
    // Does nothing unless VELMORA_SHOTS is set; grab renders the widget even offscreen.
    if (qEnvironmentVariableIsSet("VELMORA_SHOTS")) w->grab().save(qEnvironmentVariable("VELMORA_SHOTS") + "/" + name);
}

class IpDialogs : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        auto* bar = form->findChild<QToolBar*>("standardToolBar");
        ASSERT_TRUE(bar);
        // Switches to IP through the toolbar button as a user does; the ASSERT stops the test if
        // the unit setting did not follow.
        QTest::mouseClick(bar->widgetForAction(form->Action("ViewIpUnits")), Qt::LeftButton);
        ASSERT_EQ(UnitSystemSetting::Instance().System(), UnitSystem::IP);
    }
    void TearDown() override {
        // The unit setting is one instance for the whole process, so it goes back to SI before the
        // base tear-down, or every later test would start in IP.
        UnitSystemSetting::Instance().SetSystem(UnitSystem::SI);
        MainFormTest::TearDown();
    }
    SharedFilesFromSource shared;
};

}  // namespace

TEST_F(IpDialogs, EachSideDialogShowsIpUnitsOnly) {
    const struct Case {
        const char* name;
        SpecField button;
        bool refrigerant;
    } cases[] = {
        {"barometer", SpecField::Barometer, false}, {"airflow", SpecField::AirFlow, false},
        {"duty", SpecField::TotalDuty, false},      {"water", SpecField::WaterIn, false},
        {"refrigerant", SpecField::WaterIn, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last case clicks the caption, so the WaterIn button then opens the refrigerant
        // dialog.
        if (c.refrigerant) ClickCoolantLabel(form.get());
        QStringList found;
        // The callback gets the modal dialog the button opens; runs must be exactly 1, so a button
        // that opens nothing, or more than one dialog, fails.
        ModalDriver driver([&](QDialog* d) {
            keepPicture(d, QString("ip-dialog-%1.png").arg(c.name));
            found = siUnitsIn(textsOf(d));
        });
        Click(form->FieldButton(c.button));
        EXPECT_EQ(driver.runs, 1);
        EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
        // Focus goes back to the main window before the next case clicks its button.
        Activate(form.get());
    }
}

TEST_F(IpDialogs, TheReportWindowShowsIpUnitsOnly) {
    auto* report = form->findChild<ReportForm*>();
    ASSERT_TRUE(report);
    QStringList found;
    // Called with the report form before it goes modal; it reads the texts, then closes the form,
    // so the test does not wait on it.
    report->BeforeModal = [&](ReportForm* f) {
        f->resize(900, 1000);
        keepPicture(f, "ip-report-window.png");
        found = siUnitsIn(textsOf(f));
        f->close();
    };
    form->Action("ReportPrint")->trigger();
    // Cleared because the form is still a child of the window afterwards, and this callback
    // captures locals of this test by reference.
    report->BeforeModal = nullptr;
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
    keepPicture(form.get(), "ip-main-window.png");
}
