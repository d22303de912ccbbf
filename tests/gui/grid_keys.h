#pragma once
// Driving a grid by keys as a user does: the first key goes to the grid
// (which opens the in-place editor), the rest to the editor.
#include <QApplication>
#include <QTest>

#include "gui/widgets/entry_grid.h"

namespace velmora::test {

inline void FocusGrid(gui::StringGrid* g) {
    QApplication::setActiveWindow(g->window());
    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// Types text into the value cell of row and ends with endKey (Return, Tab,
// an arrow, Escape...).
inline void TypeIntoRow(gui::StringGrid* g, int row, const QString& text, Qt::Key endKey = Qt::Key_Return) {
    FocusGrid(g);
    g->SetCurrent(1, row);
    QApplication::processEvents();
    if (!text.isEmpty()) QTest::keyClick(g, text.at(0).toLatin1());
    QWidget* target = g->Editor() ? static_cast<QWidget*>(g->Editor()) : static_cast<QWidget*>(g);
    if (text.size() > 1) QTest::keyClicks(target, text.mid(1));
    QTest::keyClick(g->Editor() ? static_cast<QWidget*>(g->Editor()) : static_cast<QWidget*>(g), endKey);
    QApplication::processEvents();
}

}  // namespace velmora::test
