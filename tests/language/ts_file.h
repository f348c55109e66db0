#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace ravonel::test {

// One message of a Qt Linguist .ts file, its texts decoded (lupdate writes
// a control character such as CR as <byte value="xd"/>).
struct TsMessage {
    QString context;
    QString source;
    QString comment;
    QString translation;     // a text with plural forms: its first form
    QString translationType; // "" finished, "unfinished", "vanished", "obsolete"
    QStringList numerusForms; // a text with plural forms (tr()'s %n): each form, singular first
};

// The messages of a .ts file; false when it cannot be read or parsed.
bool readTsFile(const QString& path, QList<TsMessage>& messages, QString& error);

// Whether a text holds Japanese script (kana, kanji, full-width forms).
bool hasJapanese(const QString& text);

} // namespace ravonel::test
