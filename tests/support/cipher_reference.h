#pragma once
// The mail-password cipher of tests/support/cipher_reference.py, a separate
// implementation of the scheme in Python, reached from the C++ tests: stored
// texts made from a password, and deciphered samples to check against.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>

namespace cipherreference {

inline QString script() {
    QString source = qEnvironmentVariable("VERIMO_SOURCE_DIR");
#ifdef VERIMO_TEST_SOURCE_DIR
    if (source.isEmpty()) {
        source = QStringLiteral(VERIMO_TEST_SOURCE_DIR);
    }
#endif
    return source + QStringLiteral("/tests/support/cipher_reference.py");
}

// The script's output for the arguments; empty when it fails.
inline QByteArray run(const QStringList& arguments) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{script()} + arguments);
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        qWarning("cipher_reference.py failed: %s", python.readAllStandardError().constData());
        return {};
    }
    return python.readAllStandardOutput();
}

inline QString hex(const std::string& bytes) {
    return QString::fromLatin1(QByteArray::fromStdString(bytes).toHex());
}

// The stored text of a password under a key and a four-byte prefix.
inline std::string encipher(const std::string& password, const std::string& key,
                            const std::string& prefix) {
    return run({QStringLiteral("encipher"), hex(password), hex(key), hex(prefix)}).toStdString();
}

struct Sample {
    std::string stored, key, password;
};

// Random stored texts and keys with what the reference deciphers from them.
inline QList<Sample> samples(int count, int seed) {
    QList<Sample> list;
    const auto bytes = [](const QByteArray& field) {
        return field == "-" ? std::string() : QByteArray::fromHex(field).toStdString();
    };
    for (const QByteArray& line :
         run({QStringLiteral("vectors"), QString::number(count), QString::number(seed)})
             .split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3) {
            list.append({bytes(fields[0]), bytes(fields[1]), bytes(fields[2])});
        }
    }
    return list;
}

} // namespace cipherreference
