#include "gui/platform/font_choice.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

namespace velmora::gui {

bool FontCovers(const QFont& font, const QString& text) {
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return false;
    for (const QChar c : text)
        if (!c.isSpace() && !raw.supportsCharacter(c)) return false;
    return true;
}

QString ChooseFontFamily(const QStringList& families, const QString& sample) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : families) {
        if (!installed.contains(name, Qt::CaseInsensitive)) continue;
        QFont f(name);
        // The face Qt really gives for the name must be that family.
        if (QFontInfo(f).family().compare(name, Qt::CaseInsensitive) != 0) continue;
        if (FontCovers(f, sample)) return name;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont DisplayFont(int pixelSize, const QString& sample) {
    static const QStringList kDisplayFamilies = {"Impact", "Anton", "Oswald", "Bebas Neue", "DejaVu Sans Condensed",
                                                 "Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans",
                                                 "Liberation Sans"};
    QFont f(ChooseFontFamily(kDisplayFamilies, sample));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

}  // namespace velmora::gui
