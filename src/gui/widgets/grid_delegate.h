#pragma once
// The string grid's item delegate: creates the in-place editor, lets the
// grid fill it and store its text, and lets the grid style each cell before
// it is drawn.
#include <QStyledItemDelegate>

namespace velmora::gui {

class StringGrid;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(StringGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Keys go to the editor itself (it hands the grid's keys to the grid);
    // only the focus leaving the editor ends the edit here.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    StringGrid* grid_;
};

}  // namespace velmora::gui
