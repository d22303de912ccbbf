// Renders Velmora's windows offscreen into PNG files, for looking at them and
// for the README: velmora-screenshots OUTPUT_FOLDER
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include "gui/app/application.h"
#include "gui/app/chart_view.h"
#include "gui/app/main_form.h"
#include "gui/dialogs/alt_barom_form.h"
#include "gui/dialogs/select_location_form.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"
#include "gui/shell/about_box.h"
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
    TRefrigLib lib((AppFolders().SharedFilesFolder + "RefLib8.rdf").toStdString());
    auto shot = [&](QWidget* w, const QString& name) {
        QApplication::processEvents();
        w->grab().save(out + "/" + name + ".png");
    };
    {
        TMainForm form(lib, {});
        form.resize(1280, 800);
        form.show();
        shot(&form, "main-start");
        for (int i = 0; i < kSpecFieldCount; ++i) {
            auto* e = form.FieldEdit(static_cast<SpecField>(i));
            if (e->UnitsType() == utTemperature) e->SetUnitsValue(1);
        }
        form.AirFlowEd->SetUnitsValue(4);
        form.BarometerEd->SetUnitsValue(4);
        form.TotalDutyEd->SetUnitsValue(2);
        form.ShowSpecification();
        shot(&form, "main-ip-units");
        form.resize(form.minimumSize());
        shot(&form, "main-minimum");
        form.resize(1280, 800);
        form.Chart1->ZoomInButtonClick();
        for (int i = 0; i < 8; ++i) form.Chart1->ZoomInButtonClick();
        shot(&form, "chart-zoomed-in");
        for (int i = 0; i < 25; ++i) form.Chart1->ZoomOutButtonClick();
        shot(&form, "chart-zoomed-out");
        form.Chart1->ZoomIdealButtonClick();
        for (const char* label : {"OA", "SP", "ai", "ao", "adp"}) {
            const QPointF p = form.Chart1->PointPixel(label);
            form.Chart1->Chart1ClickSeries(form.Chart1->SatSeries, label);
            form.Chart1->Chart1MouseMove(Qt::LeftButton, p.x() - 40, p.y() + 30);
            form.Chart1->Chart1MouseUp();
            shot(&form, QString("chart-drag-%1").arg(label));
        }
        form.AboutBoxDlg1->BeforeModal = [&](TAboutBox* box) {
            box->show();
            shot(box, "about-box");
        };
        form.HelpAbout->trigger();

        // The side dialogs, each as its button opens it.
        TCalcDialog::BeforeModal = [&](QDialog* d) {
            d->activateWindow();
            if (auto* p = qobject_cast<TSelectLocationForm*>(d)) {
                for (auto [box, text] : {std::pair{p->ComboBox1, "USA"}, std::pair{p->ComboBox2, "Arizona"}}) {
                    box->setCurrentIndex(box->findText(text));
                    emit box->activated(box->currentIndex());
                }
                p->SearchEd->setText("phoenix");
                shot(p, "dialog-location");
                p->accept();
                return;
            }
            if (auto* b = qobject_cast<TAltBaromForm*>(d)) {
                b->SpeedButton1->click();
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
        for (QToolButton* b : {form.PressureBtn, form.DutyBtn, form.AirflowBtn, form.FluidBtn}) b->click();
        form.FluidLabelClick();
        form.FluidBtn->click();
        TCalcDialog::BeforeModal = nullptr;
        form.close();
    }
    QDir(home).removeRecursively();
    return 0;
}
