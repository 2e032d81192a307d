#pragma once
// Deciphering of the stored mail password.
//
// The password of the feedback-mail account is configured as a text of
// hexadecimal digits behind a four-character prefix, and turned back into the
// password with a second configured text, the key. Each byte of the password
// is XORed with a byte of the key and a byte of the prefix, both cycling. The
// program only ever deciphers; it holds no routine that produces a stored
// text.
//
// Every text here is a byte string (the bytes of the settings, as they are);
// lengths and positions count bytes. Nothing here fails or reports: every
// input gives a result, possibly empty.

#include <string>
#include <string_view>

// Reads the text as pairs of hexadecimal digits, the first of a pair being the
// high half of the byte. "0"-"9", "A"-"F" and "a"-"f" have their values, any
// other character counts as 0, and a final unpaired character is ignored.
std::string 十六进制转字节集(std::string_view text);

// Turns the stored text and its key back into the password. The first four
// bytes of the stored text are the prefix, the rest is the hexadecimal body,
// one pair per password byte. A byte that comes out as 0 is left out of the
// result.
//
// The position in the key and the one in the prefix each go back to the
// first byte when they reach the length of their text, so the last byte of
// the key and the fourth byte of the prefix never take part: stored values are
// made for exactly these cycles. A position past the end of a text (a key of
// one byte after its first use, or an empty key) contributes 0.
//
// A body of odd length is malformed; its final lone digit reads as the value
// 0, like a missing byte, so it yields the XOR of the key and prefix bytes
// alone (or nothing when that is 0).
std::string 解密文本(std::string_view cipherText, std::string_view key);
