// The chart as a user drives it with the mouse and the zoom commands, the
// undo history and the export of the chart.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cmath>

#include "gui/chart/chart_view.h"
#include "gui/widgets/fmt_edit.h"
#include "gui/chart/chart_background.h"
#include "gui_test_support.h"
#include "psy/air_state.h"
#include "spec/spec_edits.h"
#include "units/number_text.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class Chart : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        chart = form->Chart();
        form->resize(1200, 760);
        QApplication::processEvents();
        chart->replot();
    }

    void send(QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, pos, chart->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(chart, &e);
    }
    QPointF at(double db, double wGkg) const {
        return {chart->BottomAxis()->coordToPixel(db), chart->RightAxis()->coordToPixel(wGkg)};
    }
    // Presses on a point, moves through the positions, releases.
    void drag(QPointF from, std::initializer_list<QPointF> path) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        QPointF last = from;
        for (const QPointF& p : path) {
            send(QEvent::MouseMove, p, Qt::LeftButton);
            last = p;
        }
        send(QEvent::MouseButtonRelease, last, Qt::NoButton);
    }
    const Specification& spec() const { return form->Spec(); }

    ChartView* chart = nullptr;
};

}  // namespace

TEST_F(Chart, DraggingTheOutdoorPointMovesTheMixAndTheCoil) {
    const Specification before = spec();
    chart->SetAxisRange(chart->BottomAxis(), -5, 45);
    chart->SetAxisRange(chart->RightAxis(), 0, 25);
    chart->replot();
    drag(chart->PointPixel("OA"), {at(31, 11), at(33, 12)});
    EXPECT_NEAR(spec().Ambient.db, 33, 0.05);
    EXPECT_NEAR(spec().Ambient.wa * 1000, 12, 0.05);
    EXPECT_NE(spec().OnCoil.db, before.OnCoil.db);
    EXPECT_NE(spec().Qt, before.Qt);
    EXPECT_EQ(spec().Qai, before.Qai);  // the typed airflow stays; the mass flow follows the density
    EXPECT_NEAR(spec().ma, spec().Qai * spec().OnCoil.ro, 1e-12);
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), QString::fromStdString(FormatDbWb(spec().Ambient, "%0.1f")));
    // Above the saturation curve the point lands on it at the mouse's dry bulb.
    chart->SetAxisRange(chart->RightAxis(), 0, 40);
    chart->replot();
    drag(chart->PointPixel("OA"), {at(30, 33)});
    EXPECT_NEAR(spec().Ambient.db, 30, 0.05);
    EXPECT_NEAR(spec().Ambient.rh, 1, 1e-9);
    // Beyond the drag limits nothing moves.
    const double db = spec().Ambient.db;
    drag(chart->PointPixel("OA"), {at(-2, 3)});
    EXPECT_EQ(spec().Ambient.db, db);
}

TEST_F(Chart, TheMixedPointSlidesAlongTheMixingLineAndStopsAtItsEnds) {
    chart->SetAxisRange(chart->BottomAxis(), 0, 45);
    chart->replot();
    const AirStateRec oa = spec().Ambient, sp = spec().SetPoint;
    drag(chart->PointPixel("ai"), {at(oa.db + 5, oa.wa * 1000)});
    EXPECT_EQ(spec().FreshAir, 1);
    EXPECT_NEAR(spec().OnCoil.db, oa.db, 1e-6);
    // Now ai sits on OA: a click there takes the outdoor point (an input
    // wins), a second click on the same spot the on-coil point.
    const QPointF spot = chart->PointPixel("ai");
    send(QEvent::MouseButtonPress, spot, Qt::LeftButton);
    EXPECT_EQ(chart->DragLabel(), "OA");
    send(QEvent::MouseButtonRelease, spot, Qt::NoButton);
    drag(spot, {at(sp.db - 5, sp.wa * 1000)});
    EXPECT_EQ(spec().FreshAir, 0);
    const QPointF onSp = chart->PointPixel("ai");
    send(QEvent::MouseButtonPress, onSp, Qt::LeftButton);  // SP first
    send(QEvent::MouseButtonRelease, onSp, Qt::NoButton);
    drag(onSp, {at(sp.db + 0.5 * (oa.db - sp.db), (sp.wa + 0.5 * (oa.wa - sp.wa)) * 1000)});
    EXPECT_NEAR(spec().FreshAir, 0.5, 0.01);
    EXPECT_EQ(form->FieldEdit(SpecField::FreshAir)->text(), QString::fromStdString(FormatFloat("%0.1f", spec().FreshAir * 100)));
}

TEST_F(Chart, TheOffCoilPointSlidesAlongTheCoilLine) {
    const AirStateRec on = spec().OnCoil, adp = spec().ADP;
    drag(chart->PointPixel("ao"), {at(adp.db + 0.4 * (on.db - adp.db), 5)});
    EXPECT_NEAR(spec().BF, 0.4, 0.01);
    drag(chart->PointPixel("ao"), {at(adp.db - 2, adp.wa * 1000)});
    EXPECT_EQ(spec().BF, 0);
    EXPECT_NEAR(spec().OffCoil.db, adp.db, 1e-6);
}

// A dry coil cools at constant humidity: its line runs level from ai to ao,
// and a dashed leg joins ao to the coil surface (adp); a wet coil has no leg.
TEST_F(Chart, ADryCoilIsDrawnLevelWithADashedLegToItsSurface) {
    auto points = [](const QCPGraph* g) {
        std::vector<QPointF> pts;
        for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it) pts.emplace_back(it->key, it->value);
        return pts;
    };
    EXPECT_TRUE(points(chart->CoilSurfaceLine()).empty());
    const double dew = spec().OnCoil.td;
    form->Document().Apply("ADP", [&](Specification& s) { return EditADP(s, dew + 2); });
    ASSERT_TRUE(spec().IsDryCoil());
    const std::vector<QPointF> path = points(chart->CoilLine()), leg = points(chart->CoilSurfaceLine());
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path[0].y(), spec().OnCoil.wa * 1000, 1e-9);
    EXPECT_NEAR(path[1].y(), spec().OnCoil.wa * 1000, 1e-9);
    ASSERT_EQ(leg.size(), 2u);
    EXPECT_EQ(chart->CoilSurfaceLine()->pen().style(), Qt::DashLine);
    EXPECT_NEAR(leg[0].x(), spec().ADP.db, 1e-9);  // sorted by dry bulb: the surface is the cooler end
    EXPECT_NEAR(leg[1].x(), spec().OffCoil.db, 1e-9);
}

TEST_F(Chart, TheApparatusDewPointFollowsTheWetBulbUpTo35Degrees) {
    chart->SetAxisRange(chart->BottomAxis(), 0, 45);
    chart->SetAxisRange(chart->RightAxis(), 0, 25);
    chart->replot();
    drag(chart->PointPixel("adp"), {at(14, 8)});
    EXPECT_NEAR(spec().ADP.db, WetBulb(spec().BP, 14, 0.008, 2), 0.05);
    EXPECT_NEAR(spec().ADP.rh, 1, 1e-9);
    const double adp = spec().ADP.db;
    drag(chart->PointPixel("adp"), {at(36, 8)});
    EXPECT_EQ(spec().ADP.db, adp);
}

TEST_F(Chart, TheStatusLineReadsOutTheStateUnderTheMouse) {
    QString readout;
    QObject::connect(chart, &ChartView::cursorReadout, [&](const QString& t) { readout = t; });
    const double P = form->Spec().BP;
    // A moist state under the mouse: its properties at the site pressure.
    const QPoint moist = at(26, 10).toPoint();
    QTest::mouseMove(chart, moist);
    AirStateRec r;
    SetState(r, P, chart->BottomAxis()->pixelToCoord(moist.x()), chart->RightAxis()->pixelToCoord(moist.y()) / 1000,
             pairDbWa);
    const std::pair<const char*, double> shown[] = {
        {"db %0.1f", r.db}, {"RH %0.0f", r.rh * 100}, {"wb %0.1f", r.wb}, {"dp %0.1f", r.td}, {"h %0.1f", r.ha}};
    for (const auto& [fmt, v] : shown)
        EXPECT_TRUE(readout.contains(QString::fromStdString(FormatFloat(fmt, v)))) << fmt << readout.toStdString();
    EXPECT_EQ(form->findChild<QLabel*>("cursorReadout")->text(), readout);
    // Beyond saturation the read-out says so; off the plot it is empty.
    const QCPRange x = chart->BottomAxis()->range(), y = chart->RightAxis()->range();
    QTest::mouseMove(chart, at(x.lower + 0.5, y.upper - 0.2).toPoint());
    EXPECT_TRUE(readout.contains("beyond saturation")) << readout.toStdString();
    QTest::mouseMove(chart, QPoint(2, 2));
    EXPECT_TRUE(readout.isEmpty());
}

TEST_F(Chart, ClickingTheSaturationCurveMovesNothing) {
    const Specification before = spec();
    const QCPRange range = chart->BottomAxis()->range();
    const double t = range.lower + 0.3 * range.size();
    const QPointF onCurve = at(t, SaturationHumidityRatio(t, spec().BP) * 1000);
    send(QEvent::MouseButtonPress, onCurve, Qt::LeftButton);
    EXPECT_EQ(chart->DragSeries(), chart->SaturationLine());
    EXPECT_TRUE(chart->DragLabel().isEmpty());
    send(QEvent::MouseMove, onCurve + QPointF(60, 40), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, onCurve + QPointF(60, 40), Qt::NoButton);
    EXPECT_EQ(spec().Ambient.db, before.Ambient.db);
    EXPECT_EQ(spec().ADP.db, before.ADP.db);
    EXPECT_EQ(chart->BottomAxis()->range(), range);  // no pan either
    EXPECT_EQ(form->UndoStack()->count(), 0);
}

TEST_F(Chart, ZoomCommandsKeepTheCentreAndTheirLimits) {
    chart->SetAxisRange(chart->BottomAxis(), 10, 30);
    chart->SetAxisRange(chart->RightAxis(), 2, 12);
    form->Action("ZoomIn")->trigger();
    EXPECT_NEAR(chart->BottomAxis()->range().lower, 10.5, 1e-9);
    EXPECT_NEAR(chart->BottomAxis()->range().upper, 29.5, 1e-9);
    EXPECT_NEAR(chart->RightAxis()->range().size(), 9.5, 1e-9);
    form->Action("ZoomOut")->trigger();
    EXPECT_NEAR(chart->BottomAxis()->range().size(), 19 * 1.05, 1e-9);
    // The moisture axis grows from 0 when its minimum would fall below 0.
    chart->SetAxisRange(chart->RightAxis(), 0.2, 10.2);
    form->Action("ZoomOut")->trigger();
    EXPECT_EQ(chart->RightAxis()->range().lower, 0);
    EXPECT_NEAR(chart->RightAxis()->range().upper, 10.5, 1e-9);
    // At -60 or 100 °C zooming out stops.
    chart->SetAxisRange(chart->BottomAxis(), -60, 20);
    const QCPRange held = chart->BottomAxis()->range();
    form->Action("ZoomOut")->trigger();
    EXPECT_EQ(chart->BottomAxis()->range(), held);
    chart->SetAxisRange(chart->BottomAxis(), 50, 100);
    form->Action("ZoomOut")->trigger();
    EXPECT_EQ(chart->BottomAxis()->range().lower, 50);
    form->Action("ZoomIdeal")->trigger();
    const Specification& s = spec();
    EXPECT_NEAR(chart->BottomAxis()->range().lower, std::min({s.ADP.db, s.Ambient.db, s.SetPoint.db}) - 3, 1e-9);
    EXPECT_NEAR(chart->RightAxis()->range().upper,
                std::max({s.ADP.wa, s.Ambient.wa, s.SetPoint.wa}) * 1000 + 3, 1e-9);
}

TEST_F(Chart, TheCurveFollowsEveryRangeChange) {
    const int draws = chart->SaturationDrawCount();
    // A mouse pan on the background is the chart's own scrolling.
    const QPointF empty = at(chart->BottomAxis()->range().upper - 1, chart->RightAxis()->range().lower + 0.5);
    drag(empty, {empty + QPointF(-80, 0)});
    EXPECT_GT(chart->SaturationDrawCount(), draws);
    // The curve spans the view and stays inside it.
    const QCPRange r = chart->BottomAxis()->range(), w = chart->RightAxis()->range();
    ASSERT_GT(chart->SaturationLine()->dataCount(), 10);
    EXPECT_NEAR(chart->SaturationLine()->data()->begin()->key, r.lower, 1e-9);
    for (auto it = chart->SaturationLine()->data()->begin(); it != chart->SaturationLine()->data()->end(); ++it) {
        EXPECT_TRUE(r.contains(it->key) && w.contains(it->value)) << it->key << " " << it->value;
    }
    // Background lines and their labels are rebuilt with it.
    EXPECT_GT(chart->BackgroundLabelRects().size(), 3u);
}

TEST_F(Chart, UndoStepsBackThroughFieldEditsAndWholeDrags) {
    const Specification start = spec();
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "34/24");
    ASSERT_EQ(form->UndoStack()->count(), 1);
    EXPECT_EQ(form->UndoStack()->undoText(), "Ambient");
    // A drag of many moves is one step.
    chart->SetAxisRange(chart->BottomAxis(), 0, 45);
    chart->replot();
    drag(chart->PointPixel("adp"), {at(12, 7), at(13, 7.5), at(14, 8), at(15, 8.5)});
    ASSERT_EQ(form->UndoStack()->count(), 2);
    EXPECT_EQ(form->UndoStack()->undoText(), "Drag adp");
    const double adpAfter = spec().ADP.db;

    form->Action("EditUndo")->trigger();
    EXPECT_EQ(spec().ADP.db, start.ADP.db);
    EXPECT_EQ(spec().Ambient.db, 34);
    EXPECT_EQ(form->FieldEdit(SpecField::ADP)->text(), "9.0");
    form->Action("EditUndo")->trigger();
    EXPECT_EQ(spec().Ambient.db, start.Ambient.db);
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "30.0/20.0");
    form->Action("EditRedo")->trigger();
    form->Action("EditRedo")->trigger();
    EXPECT_EQ(spec().ADP.db, adpAfter);
    // Units and axes are not part of a step.
    form->FieldUnits(SpecField::Ambient)->ChooseUnits(1);
    const QCPRange axes = chart->BottomAxis()->range();
    form->Action("EditUndo")->trigger();
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->UnitsValue(), 1);
    EXPECT_EQ(chart->BottomAxis()->range(), axes);
    // New starts a job with a fresh history; the other keeps its own.
    QuestionLog questions(Answer::Discard);
    form->Action("FileNew")->trigger();
    EXPECT_TRUE(questions.texts.isEmpty());
    EXPECT_FALSE(form->UndoStack()->canUndo());
    EXPECT_TRUE(form->Jobs().At(0)->UndoStack()->canUndo());
    EXPECT_EQ(spec().Ambient.db, 32);
}

TEST_F(Chart, ExportWritesPngPdfAndSvg) {
    QTemporaryDir dir;
    MessageLog log;
    for (const char* ext : {"png", "pdf", "svg"}) {
        const QString file = dir.path() + "/chart." + ext;
        form->ExportFileChooser() = [&](const QString&) { return file; };
        form->Action("FileExportChart")->trigger();
        EXPECT_GT(QFileInfo(file).size(), 1000) << ext;
    }
    QFile png(dir.path() + "/chart.png");
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));
    form->ExportFileChooser() = [&](const QString&) { return dir.path() + "/missing/folder/chart.png"; };
    form->Action("FileExportChart")->trigger();
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].startsWith("Unable to write to "));
}

// The wheel zooms within the toolbar's limits, however often it turns, and
// the curves never leave the view or the library's domain.
TEST_F(Chart, TheWheelStaysWithinTheLimits) {
    const QPointF centre(chart->width() / 2.0, chart->height() / 2.0);
    for (int i = 0; i < 40; ++i) {
        QWheelEvent w(centre, chart->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &w);
    }
    chart->replot();
    const QCPRange x = chart->BottomAxis()->range(), y = chart->RightAxis()->range();
    EXPECT_GE(x.lower, kViewDbMin);
    EXPECT_LE(x.upper, kViewDbMax);
    EXPECT_GE(y.lower, kViewWMin);
    EXPECT_LE(y.upper, kViewWMax);
    for (auto it = chart->SaturationLine()->data()->begin(); it != chart->SaturationLine()->data()->end(); ++it)
        EXPECT_TRUE(x.contains(it->key) && y.contains(it->value) && std::isfinite(it->value)) << it->key;
    // Zooming in stops at a readable span.
    for (int i = 0; i < 200; ++i) {
        QWheelEvent w(centre, chart->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &w);
    }
    EXPECT_GE(chart->BottomAxis()->range().size(), kViewMinSpanDb - 1e-9);
    EXPECT_GE(chart->RightAxis()->range().size(), kViewMinSpanW - 1e-9);
}

// Each point's label is its own: clear of every point and every other label,
// inside the plot; background labels give way to them and to each other.
TEST_F(Chart, LabelsNeverCoverPointsOrEachOther) {
    struct Case {
        const char* what;
        std::vector<std::pair<SpecField, const char*>> edits;
    };
    const Case cases[] = {
        {"start", {}},
        {"no fresh air: ai on SP", {{SpecField::FreshAir, "0"}}},
        {"all fresh air: ai on OA", {{SpecField::FreshAir, "100"}}},
        {"the ADP on a wet-bulb label", {{SpecField::ADP, "10"}}},
        {"a saturated ambient", {{SpecField::Ambient, "28/28"}}},
        {"a short coil line", {{SpecField::BF, "90"}}},
    };
    for (const auto& family : kLineFamilies) form->Action(family.settingsKey)->setChecked(true);
    for (const Case& c : cases) {
        TypeAndLeave(form->FieldEdit(SpecField::FreshAir), "12");
        for (const auto& [field, text] : c.edits) TypeAndLeave(form->FieldEdit(field), text);
        form->Action("ZoomIdeal")->trigger();
        chart->replot();
        const QRectF plot = chart->axisRect()->rect();
        std::vector<QRectF> labels, markers;
        for (const char* l : {"OA", "SP", "ai", "adp", "ao"}) {
            labels.push_back(chart->LabelRect(l));
            const QPointF p = chart->PointPixel(l);
            markers.push_back(QRectF(p.x() - 5, p.y() - 5, 10, 10));
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(plot.contains(labels[i])) << c.what << " label " << i;
            for (size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(labels[i].intersects(labels[j])) << c.what << " labels " << i << "," << j;
            }
            for (const QRectF& m : markers) EXPECT_FALSE(labels[i].intersects(m)) << c.what << " label " << i;
        }
        const std::vector<QRectF> back = chart->BackgroundLabelRects();
        EXPECT_FALSE(back.empty()) << c.what;
        for (size_t i = 0; i < back.size(); ++i) {
            for (const QRectF& l : labels) EXPECT_FALSE(back[i].intersects(l)) << c.what;
            for (size_t j = i + 1; j < back.size(); ++j) EXPECT_FALSE(back[i].intersects(back[j])) << c.what;
        }
    }
}

// After a field edit that takes a point out of the view, the view fits the
// process again; a drag does not move the view.
TEST_F(Chart, TheViewFollowsEditsButNotDrags) {
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "40/28");
    EXPECT_TRUE(chart->BottomAxis()->range().contains(40));
    EXPECT_TRUE(chart->RightAxis()->range().contains(spec().Ambient.wa * 1000));
    const QCPRange before = chart->BottomAxis()->range();
    drag(chart->PointPixel("OA"), {at(before.upper - 0.5, spec().Ambient.wa * 1000)});
    EXPECT_EQ(chart->BottomAxis()->range(), before);
}

// A drag that would make the coil impossible leaves the point and says why
// in the status line, without a message box.
TEST_F(Chart, AnImpossibleDragStopsAndSaysWhy) {
    MessageLog log;
    const double adp = spec().ADP.db;
    chart->SetAxisRange(chart->BottomAxis(), 0, 45);
    chart->SetAxisRange(chart->RightAxis(), 0, 30);
    chart->replot();
    // Up the saturation curve past the on-coil dry bulb: that coil cannot cool.
    const double t = spec().OnCoil.db + 3;
    AirStateRec sat;
    SetState(sat, spec().BP, t, t, pairDbWb);
    drag(chart->PointPixel("adp"), {at(t, sat.wa * 1000 * 0.99)});
    EXPECT_EQ(spec().ADP.db, adp);
    EXPECT_TRUE(log.texts.isEmpty());
    EXPECT_TRUE(form->StatusText().contains("dew point")) << form->StatusText().toStdString();
}

// The SVG is clipped to the plot: no curve runs past the axes.
TEST_F(Chart, ExportedSvgStaysInsideItsViewBox) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/chart.svg";
    chart->ZoomOut();
    ASSERT_TRUE(chart->SaveChart(file, 800, 500));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    const QRegularExpression attr(R"re((?:points|d)="([^"]*)")re");
    const QRegularExpression number(R"re(-?\d+(?:\.\d+)?)re");
    int checked = 0;
    for (auto m = attr.globalMatch(svg); m.hasNext();) {
        const QString coords = m.next().captured(1);
        for (auto n = number.globalMatch(coords); n.hasNext();) {
            const double v = n.next().captured(0).toDouble();
            EXPECT_GE(v, -2);
            EXPECT_LE(v, 802);
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// A second specification (a design case to compare) is drawn beside the
// first and follows its own document; only the first is dragged.
TEST_F(Chart, ASecondProcessIsDrawnBesideTheFirst) {
    SpecDocument other(form->Document().refrigLib());
    const int graphs = chart->graphCount();
    chart->AddProcess(&other);
    EXPECT_EQ(chart->graphCount(), graphs + 4);  // mixing, coil, off coil, a dry coil's surface leg
    QCPGraph* mix = chart->graph(graphs);
    other.Apply("Ambient", [](Specification& s) { return EditAmbient(s, "35/24"); });
    chart->replot();
    ASSERT_EQ(mix->dataCount(), 2);
    bool found = false;
    for (auto it = mix->data()->begin(); it != mix->data()->end(); ++it) found = found || it->key == 35;
    EXPECT_TRUE(found);
    EXPECT_NE(spec().Ambient.db, 35);  // the window's own specification is untouched
}
