#pragma once
// Finding the widgets a window shows by their object names, as a test
// reaches what the user sees without the window's insides.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace velmora::test {

// The child of that name and type; a missing one fails the test (and gives
// null).
template <class W>
W* Child(const QObject* parent, const char* name) {
    W* w = parent->findChild<W*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no child named " << name << " in " << parent->objectName().toStdString();
    return w;
}

}  // namespace velmora::test
