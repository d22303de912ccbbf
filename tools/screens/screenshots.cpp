// Renders Velmora's windows offscreen into PNG files, for looking at them and
// for the README: velmora-screenshots OUTPUT_FOLDER
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "gui/platform/application.h"
#include "gui/chart/chart_background.h"
#include "gui/chart/chart_view.h"
#include "gui/app/main_window.h"
#include "gui/app/weather_commands.h"
#include "gui/app/report_commands.h"
#include "gui/dialogs/properties_form.h"
#include "gui/dialogs/report_form.h"
#include "gui/dialogs/alt_barom_form.h"
#include "gui/dialogs/select_location_form.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"
#include "gui/shell/about_box.h"
#include "gui/tools/air_state_box.h"
#include "gui/tools/air_state_dlg.h"
#include "gui/widgets/entry_grid.h"
#include "psy/air_state_rows.h"
#include "gui/widgets/fmt_edit.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_drag.h"
#include "spec/spec_edits.h"

using namespace velmora;
using namespace velmora::gui;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    QDir().mkpath(out);
    const QString home = QDir::tempPath() + "/velmora-screens-" + QString::number(QCoreApplication::applicationPid());
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    VelmoraApplication app(argc, argv);
    InitFolders();
    // Run from the build tree: the shared files are those copied beside it.
    if (!QFileInfo::exists(AppFolders().SharedFilesFolder)) {
        Folders f = AppFolders();
        f.SharedFilesFolder = QCoreApplication::applicationDirPath() + "/Aldermoor/Common Files/";
        SetFoldersForTesting(f);
    }
    // Nothing here is worth keeping: no question about unsaved changes.
    SetQuestionSink([](const QString&) { return Answer::Discard; });
    RefrigLib lib((AppFolders().SharedFilesFolder + "RefLib8.rdf").toStdString());
    auto shot = [&](QWidget* w, const QString& name) {
        QApplication::processEvents();
        w->grab().save(out + "/" + name + ".png");
    };
    {
        MainWindow form(lib, {});
        form.resize(1280, 800);
        form.show();
        shot(&form, "main-start");
        for (int i = 0; i < kSpecFieldCount; ++i) {
            auto* e = form.FieldEdit(static_cast<SpecField>(i));
            if (e->unitsType() == utTemperature) e->SetUnitsValue(1);
        }
        form.FieldEdit(SpecField::AirFlow)->SetUnitsValue(4);
        form.FieldEdit(SpecField::Barometer)->SetUnitsValue(4);
        form.FieldUnits(SpecField::TotalDuty)->ChooseUnits(2);  // through the label, as a user does: the results follow
        form.FieldUnits(SpecField::WaterIn)->ChooseUnits(1);
        shot(&form, "main-ip-units");
        form.resize(form.minimumSize());
        shot(&form, "main-minimum");
        form.resize(1280, 800);
        form.Chart()->ZoomIn();
        for (int i = 0; i < 8; ++i) form.Chart()->ZoomIn();
        shot(&form, "chart-zoomed-in");
        for (int i = 0; i < 25; ++i) form.Chart()->ZoomOut();
        shot(&form, "chart-zoomed-out");
        form.Chart()->ZoomIdeal();
        for (const char* label : {"OA", "SP", "ai", "ao", "adp"}) {
            const QPointF p = form.Chart()->PointPixel(label);
            form.Chart()->BeginDrag(form.Chart()->SaturationLine(), label);
            form.Chart()->DragTo(Qt::LeftButton, p.x() - 40, p.y() + 30);
            form.Chart()->EndDrag();
            shot(&form, QString("chart-drag-%1").arg(label));
        }
        // Every background line family, then the process dragged into a
        // corner where labels crowd.
        for (const auto& family : kLineFamilies) form.Action(family.settingsKey)->setChecked(true);
        form.Chart()->ZoomIdeal();
        shot(&form, "chart-all-lines");
        if (argc > 2 && QString::fromLocal8Bit(argv[2]) == "--exports") {
            for (const char* ext : {"png", "pdf", "svg"}) form.Chart()->SaveChart(out + "/chart-export." + ext);
        }
        for (int i = 1; i < kChartLineFamilyCount; ++i) form.Action(kLineFamilies[i].settingsKey)->setChecked(i == 1);
        // A weather year behind the process, with its design markers.
        form.findChild<WeatherCommands*>()->Load(VELMORA_WEATHER_FILE, false);
        form.Chart()->SetAxisRange(form.Chart()->BottomAxis(), -5, 48);
        form.Chart()->SetAxisRange(form.Chart()->RightAxis(), 0, 25);
        shot(&form, "chart-weather-year");
        form.Action("ViewWeatherYear")->setChecked(false);
        form.findChild<AboutBoxDlg*>()->BeforeModal = [&](AboutBox* box) {
            box->show();
            shot(box, "about-box");
        };
        form.Action("HelpAbout")->trigger();

        // The report window, its print preview, and the properties pages.
        ReportForm* report = form.findChild<ReportForm*>();
        report->resize(780, 820);
        report->BeforeModal = [&](ReportForm* r) {
            shot(r, "report-window");
            r->PreviewRunner = [&](QPrintPreviewDialog* preview) {
                preview->resize(900, 760);
                preview->show();
                shot(preview, "report-print-preview");
                preview->close();
            };
            r->findChild<QAction*>("previewAction")->trigger();
            r->close();
        };
        form.Action("ReportPrint")->trigger();
        form.Action("FileSave")->trigger();
        PropertiesForm* props = form.findChild<PropertiesForm*>();
        props->BeforeModal = [&](PropertiesForm* p) {
            p->findChild<QLineEdit*>("projectNameEdit")->setText("Harbour Tower, level 3 AHU");
            p->findChild<QLineEdit*>("projectNumberEdit")->setText("P-117");
            shot(p, "properties-project");
            auto* pages = p->findChild<QTabWidget*>("pages");
            pages->setCurrentWidget(p->findChild<QWidget*>("userPage"));
            shot(p, "properties-user");
            pages->setCurrentWidget(p->findChild<QWidget*>("generalPage"));
            shot(p, "properties-general");
            p->findChild<QPushButton*>("cancelButton")->click();
        };
        form.Action("FileProperties")->trigger();
        // The side dialogs, each as its button opens it.
        CalcDialog::BeforeModal = [&](QDialog* d) {
            d->activateWindow();
            if (auto* p = qobject_cast<SelectLocationForm*>(d)) {
                for (auto [name, text] : {std::pair{"databaseBox", "USA"}, std::pair{"regionBox", "Arizona"}}) {
                    auto* box = p->findChild<QComboBox*>(name);
                    box->setCurrentIndex(box->findText(text));
                    emit box->activated(box->currentIndex());
                }
                p->findChild<QLineEdit*>("searchEdit")->setText("phoenix");
                shot(p, "dialog-location");
                p->accept();
                return;
            }
            if (auto* b = qobject_cast<AltBaromForm*>(d)) {
                b->findChild<QToolButton*>("findPlaceButton")->click();
                shot(b, "dialog-barometer");
                b->reject();
                return;
            }
            const QMap<QString, QString> names = {{"DutyForm", "dialog-duty"},
                                                  {"AirflowForm", "dialog-airflow"},
                                                  {"WaterForm", "dialog-water"},
                                                  {"RefrigTypeForm", "dialog-refrigerant"}};
            shot(d, names.value(d->objectName(), d->objectName()));
            d->reject();
        };
        for (QToolButton* b : {form.FieldButton(SpecField::Barometer), form.FieldButton(SpecField::TotalDuty), form.FieldButton(SpecField::AirFlow), form.FieldButton(SpecField::WaterIn)}) b->click();
        {  // a click on the coolant's caption switches to the refrigerant
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(form.findChild<QLabel*>("coolantLabel"), &release);
        }
        form.FieldButton(SpecField::WaterIn)->click();
        CalcDialog::BeforeModal = nullptr;
        form.close();
    }
    {
        // The moist air state tool, SI and IP units, with a given pair that
        // is not the dry and wet bulb.
        AirStateDlg dlg(nullptr, "AirStateShotDlg");
        dlg.Modal = false;
        dlg.SetPressure(101.325);
        dlg.SetTemperature("30/22");
        dlg.Execute(nullptr, 40, 40);
        AirStateBox* box = dlg.Box();
        // Values put in the table as if typed: the tool takes them as edits.
        auto* grid = box->findChild<EntryGrid*>("grid");
        grid->SetCellValue(1, rowRelHumidity, 0.45);
        emit grid->cellEdited(1, rowRelHumidity);
        shot(box, "air-state-tool-si");
        const std::pair<int, int> ip[] = {{rowPressure, 4}, {rowDryBulb, 1}, {rowWetBulb, 1}, {rowEnthalpy, 1},
                                          {rowAbsHumidity, 2}, {rowDewPoint, 1}, {rowVapPressure, 2},
                                          {rowSatPressure, 2}, {rowDensity, 2}, {rowSpecificHeat, 1},
                                          {rowSpecVolume, 1}, {rowAltitude, 1}};
        for (const auto& [row, unit] : ip) grid->SetRowUnitsValue(row, unit);
        shot(box, "air-state-tool-ip");
        grid->SetCellValue(1, rowWetBulb, 95.0);
        emit grid->cellEdited(1, rowWetBulb);
        shot(box, "air-state-tool-error");
        box->close();
    }
    QDir(home).removeRecursively();
    return 0;
}
