/*
 * Checks the deciphering of stored mail passwords in three steps: hexadecimal text to bytes, fixed
 * stored texts to passwords, and passwords enciphered by the test helper and deciphered again. A
 * stored text is a four-character prefix followed by two hexadecimal digits for each password
 * byte, and each byte is XORed with one key byte and one prefix byte. The fixed rows pin down the
 * cycles and the odd inputs by themselves. The round trip then covers many more values, but relies
 * on the helper using the same cycles. Each test function reads the rows of the _data function
 * before it.
 */
#include "tests/mail/tst_cipher.h"

#include "mail/cipher.h"
#include "tests/mail/cipher_test_helper.h"

#include <QTest>

#include <random>
#include <string>

using namespace std::string_literals;

// Lets std::string be a column type in the data tables, and has to stand before the first use
// there.
Q_DECLARE_METATYPE(std::string)

void CipherTest::hexToBytes_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("bytes");

    // The s suffix makes a std::string that knows its length. Without it, an expected value with a
    // zero byte would end at that byte.
    QTest::newRow("empty") << ""s
                           << ""s;
    QTest::newRow("one digit gives nothing") << "4"s
                                             << ""s;
    // '4' gives the high half and '1' the low half: 4 * 16 + 1 = 0x41, the letter A.
    QTest::newRow("one pair, high half first") << "41"s
                                               << "A"s;
    QTest::newRow("final unpaired digit ignored") << "414"s
                                                  << "A"s;
    QTest::newRow("lowercase and uppercase alike") << "4a4A"s
                                                   << "JJ"s;
    // 22 digits make 11 bytes, and the last three pairs repeat AB, CD and EF in capitals.
    QTest::newRow("all digit values") << "0123456789abcdefABCDEF"s
                                      << "\x01\x23\x45\x67\x89\xab\xcd\xef\xab\xcd\xef"s;
    QTest::newRow("top value") << "fF"s
                               << "\xff"s;
    // Only the bad digit counts as 0, and its partner keeps its value: "G1" is 0 * 16 + 1.
    QTest::newRow("non-hex high digit counts as 0") << "G1"s
                                                    << "\x01"s;
    QTest::newRow("non-hex low digit counts as 0") << "1z"s
                                                   << "\x10"s;
    // The pair still yields a byte, so the result has length 1 and isn't empty.
    QTest::newRow("non-hex pair gives a zero byte") << "zz"s
                                                    << "\0"s;
    // The literal is split because "\xd02" would be read as one escape. The first two bytes form a
    // pair worth 0, and the "2" is left without a partner and ignored.
    QTest::newRow("bytes above 127 and Chinese bytes count as 0") << "\xd6\xd0"
                                                                     "2"s
                                                                  << "\0"s;
}

void CipherTest::hexToBytes() {
    QFETCH(std::string, text);
    QFETCH(std::string, bytes);
    QCOMPARE(十六进制转字节集(text), bytes);
}

void CipherTest::decipher_data() {
    QTest::addColumn<std::string>("stored");
    QTest::addColumn<std::string>("key");
    QTest::addColumn<std::string>("password");

    // XOR with 0 changes nothing, so rows with this prefix show the body and the key alone. The
    // suffix keeps the four zero bytes, which a plain literal would lose.
    const std::string zeroPrefix = "\0\0\0\0"s;
    QTest::newRow("empty stored text") << ""s
                                       << "KEY"s
                                       << ""s;
    // Text too short to hold a body gives an empty password, even when the prefix itself is
    // incomplete.
    QTest::newRow("two characters: prefix only") << "AB"s
                                                 << "KEY"s
                                                 << ""s;
    QTest::newRow("four characters: prefix only") << "ABCD"s
                                                  << "KEY"s
                                                  << ""s;

    // With a zero prefix the key shows through: a 3-byte key cycles over its
    // first two bytes, its last byte never takes part.
    QTest::newRow("key wraps on reaching its length") << zeroPrefix + "0000000000"
                                                      << "xyz"s
                                                      << "xyxyx"s;
    // A 16-letter key as shipped: bytes 1 to 15, then 1 again.
    QTest::newRow("16-letter key repeats every 15 bytes")
        << zeroPrefix + std::string(32, '0') << "ABCDEFGHIJKLMNOP"s
        << "ABCDEFGHIJKLMNOA"s;
    // With an empty key the prefix shows through: 1, 2, 3, 1, never the 4th.
    QTest::newRow("prefix repeats every 3 bytes") << "abcd00000000"s
                                                  << ""s
                                                  << "abca"s;
    // A one-byte key never wraps: its position goes on past the end.
    QTest::newRow("one-byte key takes part in the first byte only") << "AAAA000000"s
                                                                    << "K"s
                                                                    << "\x0a"
                                                                       "AA"s;
    // With neither key nor prefix in play, the body is the password: 0x41 and 0x42 are "AB".
    QTest::newRow("empty key contributes nothing") << zeroPrefix + "4142"s
                                                   << ""s
                                                   << "AB"s;
    // The first pair, 0x0A, is 'K' XOR 'A': it deciphers to 0 and is
    // dropped. The second, 0x43, gives 'I'.
    QTest::newRow("a byte deciphering to 0 is left out") << "AAAA0A43"s
                                                         << "KQ"s
                                                         << "I"s;
    QTest::newRow("lowercase and uppercase digits alike") << zeroPrefix + "6a6B"s
                                                          << ""s
                                                          << "jk"s;
    QTest::newRow("lowercase body") << zeroPrefix + "6a6b"s
                                    << ""s
                                    << "jk"s;
    // "4G" reads as 0x40, the character @.
    QTest::newRow("non-hex digit counts as 0") << zeroPrefix + "4G"s
                                               << ""s
                                               << "@"s;
    // An odd body's last digit reads as 0, leaving the key byte alone.
    QTest::newRow("odd body: lone digit reads as 0") << zeroPrefix + "414"s
                                                     << "KQ"s
                                                     << "\x0a"
                                                        "K"s;
}

void CipherTest::decipher() {
    QFETCH(std::string, stored);
    QFETCH(std::string, key);
    QFETCH(std::string, password);
    QCOMPARE(解密文本(stored, key), password);
}

void CipherTest::roundTrip_data() {
    QTest::addColumn<std::string>("password");
    QTest::addColumn<std::string>("key");
    QTest::addColumn<std::string>("prefix");

    QTest::newRow("shipped shape") << "Abcdefgh12345678"s
                                   << "QWERTYUIOPASDFGH"s
                                   << "Vr2k"s;
    // A one-byte key changes the first password byte only, and the others are XORed with the
    // prefix alone.
    QTest::newRow("short key") << "mail-pass"s
                               << "k"s
                               << "p7Zq"s;
    QTest::newRow("empty key") << "mail-pass"s
                               << ""s
                               << "p7Zq"s;
    // This prefix is four digit characters of value 0x30, not zero bytes, so it does take part.
    // The password's bytes must pass through as unsigned values.
    QTest::newRow("bytes above 127") << "\xc3\xa9\xd6\xd0\xff"s
                                     << "KEYKEYKEY"s
                                     << "0000"s;
    // The stored text is then the prefix alone, four characters long.
    QTest::newRow("empty password") << ""s
                                    << "QWERTYUIOPASDFGH"s
                                    << "Vr2k"s;

    // Random passwords of every byte value but 0 (which cannot survive),
    // under random keys, from a fixed seed so every run checks the same.
    std::mt19937 random(20240601);
    // The distributions work on int, since the standard doesn't allow them for char. Their results
    // may differ between standard libraries, so a row such as "random 7" can hold other data
    // elsewhere.
    std::uniform_int_distribution<int> anyByte(1, 255);
    std::uniform_int_distribution<int> letter('A', 'Z');
    std::uniform_int_distribution<int> length(0, 40);
    for (int n = 0; n < 20; ++n) {
        std::string password;
        std::string key;
        std::string prefix;
        // The length is drawn once, when the loop starts, and then counted down.
        for (int k = length(random); k > 0; --k) {
            password += static_cast<char>(anyByte(random));
        }
        // The remainder keeps keys between 0 and 19 letters, so empty and one-letter keys can
        // occur, as well as keys shorter than the password.
        for (int k = length(random) % 20; k > 0; --k) {
            key += static_cast<char>(letter(random));
        }
        // The prefix has a fixed length of four, as deciphering takes the first four characters
        // for it.
        for (int k = 0; k < 4; ++k) {
            prefix += static_cast<char>(letter(random));
        }
        QTest::addRow("random %d", n) << password << key << prefix;
    }
}

void CipherTest::roundTrip() {
    QFETCH(std::string, password);
    QFETCH(std::string, key);
    QFETCH(std::string, prefix);
    // For the first row the first byte is 'A' XOR 'Q' XOR 'V', or 0x41 ^ 0x51 ^ 0x56 = 0x46, so
    // "46" follows the prefix.
    const std::string stored = ciphertest::encipher(password, key, prefix);
    // The prefix plus two digits a byte: a password of 16 bytes is stored in 36 characters. This
    // would catch a helper that drops a byte or a leading zero digit.
    QCOMPARE(stored.size(), 4 + 2 * password.size());
    QCOMPARE(解密文本(stored, key), password);
}

// The cipher works on plain strings, so no application object is made.
QTEST_APPLESS_MAIN(CipherTest)
