// The UTF-8 well-formedness test and repair, against Qt's own decoder.

#include "text/utf8.h"

#include <QStringDecoder>
#include <QTest>

#include <string>
#include <string_view>

class Utf8Test : public QObject {
    Q_OBJECT

private slots:
    void formsAsQtReadsThem();
};

// The well-formedness test and the repair of ill-formed bytes agree with
// Qt's strict UTF-8 decoder on every lead byte followed by a spread of
// second, third and fourth bytes: overlong forms, surrogates, values beyond
// U+10FFFF and cut sequences are refused, everything else is kept whole.
void Utf8Test::formsAsQtReadsThem() {
    const unsigned char thirds[] = {0x41, 0x80, 0xBF, 0xC0};
    const unsigned char fourths[] = {0x80, 0xBF};
    int wellFormed = 0;
    for (int lead = 0x00; lead <= 0xFF; ++lead)
        for (int second = 0x00; second <= 0xFF; ++second)
            for (const unsigned char third : thirds)
                for (const unsigned char fourth : fourths) {
                    const char sequence[] = {char(lead), char(second), char(third), char(fourth)};
                    for (const int length : {1, 2, 3, 4}) {
                        const std::string_view bytes(sequence, std::size_t(length));
                        QStringDecoder qt(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                        const QString decoded = qt.decode(QByteArrayView(bytes));
                        const bool good = !qt.hasError();
                        if (verimo::text::isWellFormedUtf8(bytes) != good)
                            QFAIL(qPrintable(QStringLiteral("%1 %2 %3 %4 (%5 bytes)")
                                                 .arg(lead, 2, 16, QChar(u'0'))
                                                 .arg(second, 2, 16, QChar(u'0'))
                                                 .arg(third, 2, 16, QChar(u'0'))
                                                 .arg(fourth, 2, 16, QChar(u'0'))
                                                 .arg(length)));
                        wellFormed += good;
                        // The repair keeps a good text as it is, and turns a
                        // bad one into one Qt reads without error.
                        const std::string repaired = verimo::text::validUtf8(bytes);
                        if (good)
                            QCOMPARE(repaired, std::string(bytes));
                        else
                            QCOMPARE(QString::fromStdString(repaired), decoded);
                    }
                }
    QVERIFY(wellFormed > 0);
}

QTEST_APPLESS_MAIN(Utf8Test)
#include "tst_utf8.moc"
