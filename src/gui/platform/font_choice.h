#pragma once
// Choosing a font family that is really there. Asking for a family the
// system lacks lets fontconfig substitute anything, even a symbol face that
// draws the text as dingbats; so a list of wanted families is tried in turn,
// and a family is taken only when it is installed and has every character
// of the text it will show.
#include <QFont>
#include <QString>
#include <QStringList>

namespace velmora::gui {

// The first of families that is installed and covers sample; else the
// desktop's general font family.
QString ChooseFontFamily(const QStringList& families, const QString& sample);

// A bold display face for product and maker names.
QFont DisplayFont(int pixelSize, const QString& sample);

// True when every character of text has a glyph in font's own family.
bool FontCovers(const QFont& font, const QString& text);

}  // namespace velmora::gui
