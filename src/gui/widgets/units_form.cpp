/*
 * Shows the units of one UnitsType as a framed pop-up list. Fill rebuilds the rows and sizes the
 * dialog to fit them. The caller then shows it and reads SelectedIndex once it closes. The event
 * filter on the list and its viewport calls accept on Return, Enter, Escape or a mouse release, so
 * the current row is the result in each case.
 */
#include "gui/widgets/units_form.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>
#include <cmath>

namespace velmora::gui {

UnitsForm::UnitsForm(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("unitsForm");
    setWindowTitle(tr("Units"));
    list_ = new QListWidget(this);
    list_->setObjectName("unitsList");
    list_->setFrameShape(QFrame::Box);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(list_);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    setFocusProxy(list_);
}

void UnitsForm::Fill(UnitsType type, int selected) {
    list_->clear();
    for (int i = 0; i < UnitsCount(type); ++i) list_->addItem(QString::fromStdString(GetUnitsLabel(type, i)));
    // After clear no row is current, so an out-of-range selection leaves SelectedIndex at -1.
    if (selected >= 0 && selected < list_->count()) list_->setCurrentRow(selected);
    if (list_->count() == 0) return;
    // Each row is at least the font height plus 2 pixels tall, even if sizeHintForRow reports
    // less.
    const int itemH = std::max(list_->sizeHintForRow(0), fontMetrics().height() + 2);
    int w = 50;
    for (int i = 0; i < list_->count(); ++i) w = std::max(w, fontMetrics().horizontalAdvance(list_->item(i)->text()));
    // Width is the widest label (at least 50) plus 10 and both frames. Height is count + 0.5 rows
    // plus both frames, e.g. 4 rows of 18 px give lround(18 × 4.5) = 81.
    resize(w + 10 + 2 * list_->frameWidth(),
           static_cast<int>(std::lround(itemH * (list_->count() + 0.5))) + 2 * list_->frameWidth());
}

void UnitsForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A pop-up hands the keyboard to its focus widget: that is the list.
    list_->setFocus(Qt::PopupFocusReason);
}

int UnitsForm::SelectedIndex() const { return list_->currentRow(); }

bool UnitsForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
            // Escape accepts too, so the highlighted row is still the result even when the user
            // backs out.
            accept();
            return true;
        }
    }
    if (o == list_->viewport() && e->type() == QEvent::MouseButtonRelease) {
        // The press highlighted the item under the mouse; close on release.
        accept();
        // Returns false so the list still receives the release after the dialog has been accepted.
        return false;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace velmora::gui
