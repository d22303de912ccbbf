#include "gui/widgets/grid_delegate.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "gui/widgets/inplace_edit.h"
#include "gui/widgets/string_grid.h"

namespace velmora::gui {

GridDelegate::GridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* e = new InplaceEdit(parent, grid_, index.column(), index.row() + 1);
    grid_->editor_ = e;
    return e;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex&) const {
    // Only when the editor opens: a cell rewritten while it is being edited
    // (the tool refreshing its table) must not reset what the user typed.
    auto* e = qobject_cast<InplaceEdit*>(editor);
    if (!e || e->Prepared()) return;
    grid_->PrepareEditor(e, e->Col(), e->Row());
    e->SetPrepared();
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
    if (auto* e = qobject_cast<InplaceEdit*>(editor)) grid_->StoreEdit(e, e->Col(), e->Row());
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The view paints a selected row's panel before the cell; a cell the
    // grid draws unselected covers it with its own background.
    if (!(opt.state & QStyle::State_Selected))
        painter->fillRect(opt.rect, opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush
                                                                                : opt.palette.brush(QPalette::Base));
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    grid_->DrawCell(index.column(), index.row() + 1, *option);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace velmora::gui
