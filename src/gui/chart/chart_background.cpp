/*
 * Draws the chart's background line families, one QCPCurve each on the "grid" layer, plus text
 * items for their labels. Rebuild discards every label and recomputes each shown family over the
 * current axis ranges at pressure P. It joins all pieces of a family into one curve separated by
 * NaN gaps and adds a text item for each line that carries a label. GiveWay runs once pixel
 * geometry is known: it hides labels that leave the plot or collide with taken rectangles or with
 * labels already kept. VisibleLabelRects reports the survivors. SetShown only records the flag,
 * which takes effect at the next Rebuild.
 */
#include "gui/chart/chart_background.h"

#include <QFontMetricsF>
#include <qcustomplot.h>

#include "gui/chart/label_layout.h"
#include "gui/platform/unit_system_setting.h"

namespace velmora::gui {
namespace {

// The pen and label colour of one family.
struct FamilyStyle {
    QColor line;
    Qt::PenStyle style;
    double width;
    QColor text;
};

// Indexed by ChartLineFamily value, so the order must match that enum and kLineFamilies.
const FamilyStyle kStyles[kChartLineFamilyCount] = {
    {QColor(150, 190, 230), Qt::SolidLine, 0.8, QColor(90, 130, 175)},   // relative humidity
    {QColor(150, 200, 150), Qt::DashLine, 0.8, QColor(70, 130, 70)},     // wet bulb
    {QColor(220, 175, 120), Qt::DashDotLine, 0.8, QColor(165, 110, 40)},  // enthalpy
    {QColor(190, 160, 215), Qt::DotLine, 0.9, QColor(125, 90, 160)},     // specific volume
};

constexpr int kLabelPixelSize = 10;

}  // namespace

ChartBackground::ChartBackground(QCustomPlot* plot, QCPAxis* x, QCPAxis* y) : plot_(plot), x_(x), y_(y) {
    for (int i = 0; i < kChartLineFamilyCount; ++i) {
        auto* c = new QCPCurve(x, y);
        c->setPen(QPen(kStyles[i].line, kStyles[i].width, kStyles[i].style));
        // The grid layer sits below QCustomPlot's main layer, keeping these lines behind the
        // process.
        c->setLayer("grid");
        // Not selectable, so clicks never select a background line.
        c->setSelectable(QCP::stNone);
        curves_[i] = c;
    }
}

void ChartBackground::SetShown(ChartLineFamily family, bool shown) { shown_[static_cast<int>(family)] = shown; }

void ChartBackground::Rebuild(double P) {
    // Every label of every family is removed and made again, so the item count does not grow
    // across rebuilds.
    for (QCPItemText* t : labels_) plot_->removeItem(t);
    labels_.clear();
    // Lines are computed only for the visible box, so a Rebuild is needed after each range change.
    const ChartBox box{x_->range().lower, x_->range().upper, y_->range().lower, y_->range().upper};
    QFont f = plot_->font();
    f.setPixelSize(kLabelPixelSize);
    for (int i = 0; i < kChartLineFamilyCount; ++i) {
        QVector<double> xs, ys;
        // A hidden family still reaches setData with empty vectors, which clears its old points.
        if (shown_[i]) {
            const UnitSystem system = UnitSystemSetting::Instance().System();
            for (const ChartLine& l : ChartLines(static_cast<ChartLineFamily>(i), P, box, system)) {
                for (size_t p = 0; p < l.db.size(); ++p) {
                    for (size_t k = 0; k < l.db[p].size(); ++k) {
                        xs << l.db[p][k];
                        ys << l.w[p][k];
                    }
                    // Without the NaN, the curve would join the end of one piece to the start of
                    // the next.
                    xs << qQNaN();  // a gap between pieces and lines
                    ys << qQNaN();
                }
                if (!l.hasLabel) continue;
                auto* t = new QCPItemText(plot_);
                t->position->setAxes(x_, y_);
                t->position->setCoords(l.labelDb, l.labelW);
                // Anchored at its bottom-right corner, the text sits up and left of the
                // coordinate; labelRect depends on this alignment.
                t->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
                t->setPadding(QMargins(1, 0, 1, 0));
                t->setText(QString::fromStdString(l.label));
                t->setFont(f);
                t->setColor(kStyles[i].text);
                t->setClipToAxisRect(true);
                t->setLayer("grid");
                t->setSelectable(false);
                labels_ << t;
            }
        }
        curves_[i]->setData(xs, ys);
        curves_[i]->setVisible(shown_[i]);
    }
}

// Grows left and up from the anchor pixel: anchor (200,100), text 30×12 and padding 1+1 give w 32,
// h 12 and QRectF(168,88,32,12).
QRectF ChartBackground::labelRect(const QCPItemText* t) const {
    const QPointF a = t->position->pixelPosition();
    const QFontMetricsF fm(t->font());
    const QRectF text = fm.boundingRect(QRectF(), Qt::TextDontClip | t->textAlignment(), t->text());
    const QMargins m = t->padding();
    const double w = text.width() + m.left() + m.right(), h = text.height() + m.top() + m.bottom();
    return QRectF(a.x() - w, a.y() - h, w, h);
}

// First come, first kept: labels earlier in labels_ (family order, then line order) win over later
// ones.
void ChartBackground::GiveWay(const std::vector<QRectF>& taken, const QRectF& plotRect) {
    std::vector<QRectF> kept;
    for (QCPItemText* t : labels_) {
        const QRectF r = labelRect(t);
        // The whole rectangle must lie inside the plot; a partly clipped label is hidden.
        bool clear = plotRect.contains(r);
        // Zero overlap, such as shared edges, still counts as clear.
        for (const QRectF& o : taken) clear = clear && OverlapArea(r, o) <= 0;
        for (const QRectF& o : kept) clear = clear && OverlapArea(r, o) <= 0;
        t->setVisible(clear);
        if (clear) kept.push_back(r);
    }
}

// Labels hidden by GiveWay are left out.
std::vector<QRectF> ChartBackground::VisibleLabelRects() const {
    std::vector<QRectF> out;
    for (const QCPItemText* t : labels_)
        if (t->visible()) out.push_back(labelRect(t));
    return out;
}

}  // namespace velmora::gui
