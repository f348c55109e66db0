/*
 * Streams a Qt Linguist .ts file into a flat list of messages, and tests texts for Japanese
 * script. The reader loop remembers the latest context name and one message under construction,
 * which is appended when its end tag arrives. Each helper that takes an element's text must leave
 * the stream on that element's end tag, or the loop would lose its place. Malformed XML ends the
 * loops early and is reported only afterwards, so messages completed before the error stay in the
 * caller's list.
 */
#include "ts_file.h"
#include <QFile>
#include <QXmlStreamReader>

namespace ravonel::test {

namespace {
// The text of the current element up to its end, with <byte value="xN"/>
// turned into the character it stands for.
QString elementText(QXmlStreamReader& xml)
{
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        // Text can arrive in pieces around byte elements, so it is accumulated. A value of "xd"
        // loses its x and is read as hexadecimal d, 13, a CR. The end tag of byte must not end the
        // surrounding text.
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"byte")
            text += QChar(xml.attributes().value(QStringLiteral("value")).mid(1).toUInt(nullptr, 16));
        else if (xml.isEndElement() && xml.name() != u"byte")
            break;
    }
    return text;
}
} // namespace

bool readTsFile(const QString& path, QList<TsMessage>& messages, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"message") {
            messages.append(message);
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        // The name stays in force for each message that follows, until another context's name
        // replaces it.
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            // Starting afresh keeps a comment or plural forms of the previous message from leaking
            // into this one.
            message = TsMessage{context, {}, {}, {}, {}, {}};
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (name == u"source") {
            message.source = elementText(xml);
        } else if (name == u"comment") {
            message.comment = elementText(xml);
        } else if (name == u"translation" && numerus) {
            message.translationType = xml.attributes().value(QStringLiteral("type")).toString();
            // This stops at the end tag of translation only because both branches consume their
            // child completely.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"numerusform")
                    message.numerusForms << elementText(xml);
                else
                    xml.skipCurrentElement();
            }
            // With no forms at all, value(0) gives an empty string instead of reading out of
            // range.
            message.translation = message.numerusForms.value(0);
        } else if (name == u"translation") {
            message.translationType = xml.attributes().value(QStringLiteral("type")).toString();
            message.translation = elementText(xml);
        } else if (name != u"TS" && name != u"context") {
            // TS and context are entered because they enclose the messages; other elements are
            // passed over together with their children.
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

bool hasJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The first range also covers punctuation, so 「 (U+300C) alone counts, while an ellipsis
        // (U+2026) does not.
        if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

} // namespace ravonel::test
