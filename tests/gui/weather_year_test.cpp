// A user's weather file: imported from the File menu, its year drawn behind
// the process without slowing a drag, its design conditions a click away,
// its place stored for the location picker, and it comes back at the next start.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QUndoStack>

#include "gui/chart/chart_view.h"
#include "gui/chart/climate_layer.h"
#include "gui/app/weather_commands.h"
#include "gui/platform/settings_store.h"
#include "dialog_driver.h"
#include "gui/dialogs/alt_barom_form.h"
#include "gui/dialogs/select_location_form.h"
#include "gui/widgets/fmt_edit.h"
#include "gui_test_support.h"
#include "psy/psychro.h"
#include "sitedata/regions_index.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

const QString kPhoenix =
    QString(VELMORA_TEST_DATA_DIR) + "/weather/USA_AZ_Phoenix-Sky.Harbor.Intl.AP.722780_TMY3.epw";

void click(ChartView* chart, QPointF pos) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, pos, chart->mapToGlobal(pos), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &e);
    }
}

}  // namespace

TEST(WeatherYear, ImportDrawPickAndRemember) {
    ClearSettings();
    QDir(UserLocationsFolder()).removeRecursively();
    {
        auto form = StartMainForm();
        form->resize(1200, 760);
        ChartView* chart = form->Chart();
        form->findChild<WeatherCommands*>()->WeatherFileChooser = [](const QString&) { return kPhoenix; };
        form->Action("FileImportWeather")->trigger();
        QApplication::processEvents();
        ASSERT_NE(chart->Climate()->Year(), nullptr);
        EXPECT_TRUE(form->StatusText().contains("42.8/21.3")) << form->StatusText().toStdString();
        EXPECT_TRUE(form->Action("ViewWeatherYear")->isEnabled());
        // The place is in the User database the picker reads.
        const RegionsIndex index =
            RegionsIndex::FromFile((UserLocationsFolder() + "Regions.idx").toStdString());
        EXPECT_FALSE(index.RegionNames("User").empty());

        // The hours beyond the ambient: a count and a share of the year.
        const QString beyond = chart->Climate()->OutdoorText(form->Spec().Ambient);
        EXPECT_TRUE(beyond.contains("of 8,760 hours")) << beyond.toStdString();
        // Zoom Ideal fits the year's hours too, and a legend says what the colours are.
        form->Action("ZoomIdeal")->trigger();
        chart->replot();
        const QRectF hours = chart->Climate()->HoursBounds();
        EXPECT_LE(chart->BottomAxis()->range().lower, hours.left());
        EXPECT_GE(chart->BottomAxis()->range().upper, hours.right());
        EXPECT_GE(chart->RightAxis()->range().upper, hours.bottom());

        // A drag replots the process, not the year's dots.
        form->Action("ZoomIdeal")->trigger();
        chart->replot();
        const int builds = chart->Climate()->ImageBuilds();
        chart->BeginDrag(chart->CoilLine(), "adp");
        const QPointF adp = chart->PointPixel("adp");
        for (int i = 1; i <= 5; ++i) {
            chart->DragTo(Qt::LeftButton, adp.x() + i, adp.y() - i);
            chart->replot();
        }
        chart->EndDrag();
        EXPECT_EQ(chart->Climate()->ImageBuilds(), builds);

        // A click on the 1 % marker takes that design condition as the ambient.
        const CoolingDesign& onePercent = chart->Climate()->Year()->designs[1];
        chart->SetAxisRange(chart->BottomAxis(), 5, 48);
        chart->SetAxisRange(chart->RightAxis(), 0, 25);
        chart->replot();
        AirStateRec r;
        SetState(r, form->Spec().BP, onePercent.dryBulb, onePercent.meanCoincidentWetBulb, 0);
        const int steps = form->UndoStack()->count();
        click(chart, {chart->BottomAxis()->coordToPixel(onePercent.dryBulb), chart->RightAxis()->coordToPixel(r.wa * 1000)});
        EXPECT_EQ(form->UndoStack()->count(), steps + 1);
        EXPECT_NEAR(form->Spec().Ambient.db, onePercent.dryBulb, 0.05);
        EXPECT_NEAR(form->Spec().Ambient.wb, onePercent.meanCoincidentWetBulb, 0.05);
        EXPECT_NE(form->Spec().Site.OutdoorSource.find("1.0 % design condition of the weather year"), std::string::npos)
            << form->Spec().Site.OutdoorSource;
        // The ambient now sits on the marker: a press there takes OA, as the
        // hover speaks of OA, not of the marker under it.
        chart->replot();
        const QPointF oa = chart->PointPixel("OA");
        QMouseEvent press(QEvent::MouseButtonPress, oa, chart->mapToGlobal(oa), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(chart, &press);
        EXPECT_EQ(chart->DragLabel(), "OA");
        QMouseEvent release(QEvent::MouseButtonRelease, oa, chart->mapToGlobal(oa), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(chart, &release);
        // The markers' labels never overlap one another: the dry bulb's and
        // the humid families' (wet bulb, dew point, enthalpy) at 0.4, 1, 2 %.
        auto markerLabels = [&] {
            chart->replot();
            std::vector<QRectF> labels;
            for (QCPItemText* t : chart->findChildren<QCPItemText*>()) {
                if (!t->property("dryBulb").isValid() || !t->visible()) continue;  // the design markers' labels
                labels.push_back(QRectF(t->topLeft->pixelPosition(), t->bottomRight->pixelPosition()));
            }
            return labels;
        };
        const std::vector<QRectF> labels = markerLabels();
        ASSERT_EQ(labels.size(), 12u);
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(labels[i].intersects(labels[j])) << i << j;
        // Each family is switched off from the View menu; a humid marker is
        // taken like a dry-bulb one.
        for (const char* family : {"ViewDesignWetBulb", "ViewDesignDewPoint", "ViewDesignEnthalpy"})
            form->Action(family)->trigger();
        EXPECT_EQ(markerLabels().size(), 3u);
        form->Action("ViewDesignEnthalpy")->trigger();
        EXPECT_EQ(markerLabels().size(), 6u);
        const HumidDesign& enthalpy = chart->Climate()->Year()->humid.front();
        const DesignMarker* marker = nullptr;
        for (const DesignMarker& m : chart->Climate()->Markers())
            if (m.family == DesignFamily::Enthalpy && m.exceedance == enthalpy.exceedance) marker = &m;
        ASSERT_NE(marker, nullptr);
        click(chart, {chart->BottomAxis()->coordToPixel(marker->dryBulb), chart->RightAxis()->coordToPixel(marker->humidity)});
        EXPECT_NEAR(form->Spec().Ambient.db, enthalpy.enthalpy.meanCoincidentDryBulb, 0.05);
        EXPECT_NEAR(form->Spec().Ambient.ha, enthalpy.enthalpy.value, 0.3);  // taken to 0.1 K
        form->UndoStack()->undo();

        // The imported place is chosen in the picker's User database like any
        // other: the barometer dialog takes its altitude and design ambient.
        {
            ModalDriver driver([&](QDialog* d) {
                if (auto* p = qobject_cast<SelectLocationForm*>(d)) {
                    Choose(Child<QComboBox>(p, "databaseBox"), "User");
                    EXPECT_TRUE(p->HasLocation());
                    EXPECT_NEAR(p->ChosenLocation().CoolingDB, 42.8, 1e-4);
                    Click(p, "acceptButton");
                    return;
                }
                Click(d, "findPlaceButton");
                Click(d, "acceptButton");
            });
            Click(form->FieldButton(SpecField::Barometer));
            Activate(form.get());
        }
        EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "42.8/21.3");
        EXPECT_NEAR(form->Spec().SiteAltitude, chart->Climate()->Year()->year.location.elevation, 0.5);

        form->Action("ViewWeatherYear")->setChecked(false);
        EXPECT_FALSE(chart->Climate()->Shown());
        form->Action("ViewWeatherYear")->setChecked(true);
        form->Action("FileClose")->trigger();
    }
    // The next start shows the same year again.
    auto again = StartMainForm();
    ASSERT_NE(again->Chart()->Climate()->Year(), nullptr);
    EXPECT_EQ(again->Chart()->Climate()->Year()->hours.States().size(), 8760u);
    again.reset();
    ClearSettings();
    QDir(UserLocationsFolder()).removeRecursively();
}
