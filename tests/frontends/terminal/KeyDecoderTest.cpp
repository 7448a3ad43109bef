// The key decoder: every byte sequence of the table gives its keys, however the bytes are
// split between reads, and nothing of an unknown sequence leaks out as letters.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frontends/terminal/KeyDecoder.h"
#include "screen/Keyboard.h"

namespace syllogrid {
namespace {

// Bytes outside 0x20 to 0x7E become a backslash, an x and two hex digits, so a failed comparison
// can be read: the escape byte shows as \x1b and DEL as \x7f. Extended keys need this most, since
// they begin with a NUL byte.
std::string printable(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    // Going through unsigned char matters where char is signed. There 0xC3 would be negative, and
    // passed to the format as an int it would print as ffffffc3, cut short by the buffer, instead
    // of c3.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      // The text is four characters and a terminator, five bytes in all, since an unsigned byte
      // never needs more than two hex digits.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// The keys stay separate elements, so the comparisons also check where one key ends and the next
// begins: {"a", "b"} is not equal to {"ab"}.
std::vector<std::string> printableKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  for (const std::string& key : keys) out.push_back(printable(key));
  return out;
}

// Feeds the chunks one read at a time, collecting the keys after each; then, if asked,
// lets the wait for the rest of a sequence run out.
std::vector<std::string> decode(const std::vector<std::string>& chunks, bool expireAtEnd) {
  // Each call has a decoder of its own, so a sequence left open by one case cannot change the next
  // one.
  KeyDecoder decoder;
  std::vector<std::string> keys;
  for (const std::string& chunk : chunks) {
    // The keys are drained before the next chunk is fed. A key given too early, from the first
    // half of a sequence, therefore ends up in the result and fails the comparison.
    decoder.feed(chunk);
    while (auto key = decoder.nextKey()) keys.push_back(*key);
  }
  // The wait is ended only if the decoder says that it is waiting. Keys that come out then are
  // appended to the earlier ones, so the result holds both.
  if (expireAtEnd && decoder.waiting()) {
    decoder.expire();
    while (auto key = decoder.nextKey()) keys.push_back(*key);
  }
  return keys;
}

// Keeping the escape byte in a string of its own also keeps it apart from the text after it. In a
// single literal, "\x1bA" would be read as one longer hex number, because A is a hex digit. It
// must stay above the tables, which use it while they are being initialised.
const std::string Esc = "\x1b";

// Builds parameter lists of a chosen length: "1;" taken 20 times gives 40 bytes. A count of zero
// or less gives an empty string.
std::string repeated(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// The keys are those expected in order while the wait has not run out. The bytes are a std::string
// because they may contain NUL, in which case the length must be given explicitly, as in the "NUL
// dropped" case.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> keys;
};

// Many cases end in a plain letter to show where the sequence before it stops. After an unknown
// sequence the letter must come out alone; if it is missing, too much was swallowed, and if other
// letters come with it, too little was. In "endless parameters" the q is itself the final byte of
// the sequence, so no key is left, whereas in the next case ~ ends the sequence and q counts. An
// escape inside an open sequence drops that sequence and starts a new one.
const Case cases[] = {
    {"letters", "aQ1 ", {"a", "Q", "1", " "}},
    {"enter as CR", "\r", {"\r"}},
    {"enter as LF", "\n", {"\r"}},
    {"backspace as DEL", "\x7f", {"\b"}},
    {"backspace as BS", "\x08", {"\b"}},
    {"tab", "\t", {"\t"}},
    {"control letter", "\x01", {"\x01"}},
    {"NUL dropped", std::string("\0x", 2), {"x"}},
    {"xterm up", Esc + "[A", {extendedKey(ScanCode::Up)}},
    {"xterm down", Esc + "[B", {extendedKey(ScanCode::Down)}},
    {"xterm right", Esc + "[C", {extendedKey(ScanCode::Right)}},
    {"xterm left", Esc + "[D", {extendedKey(ScanCode::Left)}},
    {"xterm home", Esc + "[H", {extendedKey(ScanCode::Home)}},
    {"xterm end", Esc + "[F", {extendedKey(ScanCode::End)}},
    {"application up", Esc + "OA", {extendedKey(ScanCode::Up)}},
    {"application left", Esc + "OD", {extendedKey(ScanCode::Left)}},
    {"application home", Esc + "OH", {extendedKey(ScanCode::Home)}},
    {"application end", Esc + "OF", {extendedKey(ScanCode::End)}},
    {"ctrl up", Esc + "[1;5A", {extendedKey(ScanCode::Up)}},
    {"shift end", Esc + "[1;2F", {extendedKey(ScanCode::End)}},
    {"vt220 home", Esc + "[1~", {extendedKey(ScanCode::Home)}},
    {"insert", Esc + "[2~", {extendedKey(ScanCode::Ins)}},
    {"delete", Esc + "[3~", {extendedKey(ScanCode::Del)}},
    {"vt220 end", Esc + "[4~", {extendedKey(ScanCode::End)}},
    {"page up", Esc + "[5~", {extendedKey(ScanCode::PgUp)}},
    {"page down", Esc + "[6~", {extendedKey(ScanCode::PgDn)}},
    {"rxvt home", Esc + "[7~", {extendedKey(ScanCode::Home)}},
    {"rxvt end", Esc + "[8~", {extendedKey(ScanCode::End)}},
    {"ctrl delete", Esc + "[3;5~", {extendedKey(ScanCode::Del)}},
    {"F1 SS3", Esc + "OP", {extendedKey(functionKey(1))}},
    {"F2 SS3", Esc + "OQ", {extendedKey(functionKey(2))}},
    {"F3 SS3", Esc + "OR", {extendedKey(functionKey(3))}},
    {"F4 SS3", Esc + "OS", {extendedKey(functionKey(4))}},
    {"F1 vt220", Esc + "[11~", {extendedKey(functionKey(1))}},
    {"F4 vt220", Esc + "[14~", {extendedKey(functionKey(4))}},
    {"F5", Esc + "[15~", {extendedKey(functionKey(5))}},
    {"F6", Esc + "[17~", {extendedKey(functionKey(6))}},
    {"F7", Esc + "[18~", {extendedKey(functionKey(7))}},
    {"F8", Esc + "[19~", {extendedKey(functionKey(8))}},
    {"F9", Esc + "[20~", {extendedKey(functionKey(9))}},
    {"F10", Esc + "[21~", {extendedKey(functionKey(10))}},
    {"F11", Esc + "[23~", {extendedKey(ScanCode::F11)}},
    {"F12", Esc + "[24~", {extendedKey(ScanCode::F12)}},
    {"shift F1 xterm", Esc + "[1;2P", {extendedKey(functionKey(1))}},
    {"ctrl F5", Esc + "[15;5~", {extendedKey(functionKey(5))}},
    {"F1 console", Esc + "[[A", {extendedKey(functionKey(1))}},
    {"F5 console", Esc + "[[E", {extendedKey(functionKey(5))}},
    {"F2 old xterm modifier", Esc + "O2Q", {extendedKey(functionKey(2))}},
    {"keys around a sequence", "a" + Esc + "[Bb", {"a", extendedKey(ScanCode::Down), "b"}},
    {"two sequences",
     Esc + "[A" + Esc + "OB",
     {extendedKey(ScanCode::Up), extendedKey(ScanCode::Down)}},
    {"unknown tilde code", Esc + "[25~x", {"x"}},
    {"unknown final", Esc + "[Zx", {"x"}},
    {"paste start marker", Esc + "[200~q", {"q"}},
    {"focus report", Esc + "[Iq", {"q"}},
    {"letter key with odd parameter", Esc + "[2Aq", {"q"}},
    {"private parameters", Esc + "[?1;2cq", {"q"}},
    {"sgr mouse report", Esc + "[<0;12;5Mq", {"q"}},
    {"x10 mouse report", Esc + "[M !!q", {"q"}},
    {"intermediate byte", Esc + "[1 qz", {"z"}},
    {"unknown SS3", Esc + "OMq", {"q"}},
    {"alt letter", Esc + "xq", {"x", "q"}},
    {"capital letter right after escape", Esc + "A", {"A"}},
    {"alt enter", Esc + "\rq", {"\r", "q"}},
    {"stray string terminator", Esc + "\\q", {"q"}},
    {"escape twice, the second still open", Esc + Esc, {Esc}},
    {"escape before a sequence", Esc + Esc + "[A", {Esc, extendedKey(ScanCode::Up)}},
    {"sequence cut by escape", Esc + "[1;" + Esc + "[B", {extendedKey(ScanCode::Down)}},
    {"sequence cut by a letter's control byte", Esc + "[1\rq", {"\r", "q"}},
    {"two-byte utf-8", "\xc3\xa9q", {"q"}},
    {"three-byte utf-8",
     "\xe2\x82\xac"
     "q",
     {"q"}},
    {"four-byte utf-8", "\xf0\x9f\x99\x82q", {"q"}},
    {"utf-8 cut short", "\xe2\x82q", {"q"}},
    {"stray continuation byte", "\x80q", {"q"}},
    {"invalid lead byte", "\xffq", {"q"}},
    {"alt utf-8", Esc + "\xc3\xa9q", {"q"}},
    {"endless parameters", Esc + "[" + std::string(40, '1') + "q", {}},
    {"endless parameters then a key", Esc + "[" + std::string(400, '1') + "~q", {"q"}},
    {"many parameters before a letter", Esc + "[" + repeated("1;", 20) + "1Aq", {"q"}},
    {"modifier and more", Esc + "[1;5;3Aq", {"q"}},
    {"device attributes reply", Esc + "[?64;1;2;6;9;15;16;17;18;21;22;28cq", {"q"}},
    {"cursor position reply", Esc + "[12;40Rq", {"q"}},
    {"parameter after an intermediate", Esc + "[1 2qz", {"z"}},
    {"x10 mouse report cut by escape", Esc + "[M!" + Esc + "[A", {extendedKey(ScanCode::Up)}},
    {"SS3 cut by escape", Esc + "O" + Esc + "[A", {extendedKey(ScanCode::Up)}},
    {"console key cut by escape", Esc + "[[" + Esc + "[A", {extendedKey(ScanCode::Up)}},
    {"colour reply ended by BEL", Esc + "]11;rgb:0000/0000/0000\aq", {"q"}},
    {"title ended by ST", Esc + "]0;review test" + Esc + "\\q", {"q"}},
    {"DCS reply", Esc + "P1$r0;1m" + Esc + "\\q", {"q"}},
    {"APC string", Esc + "_Gi=1;OK" + Esc + "\\q", {"q"}},
    {"PM string", Esc + "^private\aq", {"q"}},
    {"SOS string", Esc + "Xstart of string" + Esc + "\\q", {"q"}},
    {"string with a UTF-8 character", Esc + "]0;\xc5\x9c\x9c" + Esc + "\\q", {"q"}},
    {"string cancelled by CAN", Esc + "]0;rt\x18q", {"q"}},
    {"string cut by a key sequence", Esc + "]0;rt" + Esc + "[A", {extendedKey(ScanCode::Up)}},
    {"string cut by escape twice", Esc + "]0;rt" + Esc + Esc + "[A", {extendedKey(ScanCode::Up)}},
    {"long string ended by BEL", Esc + "]" + std::string(1000, 'r') + "\aq", {"q"}},
    {"long string ended by ST", Esc + "P" + std::string(300, 't') + Esc + "\\q", {"q"}},
    {"long string cut by escape twice",
     Esc + "]" + std::string(700, 'r') + Esc + Esc + "[B",
     {extendedKey(ScanCode::Down)}},
    {"long string cut by a key sequence",
     Esc + "]" + std::string(700, 'r') + Esc + "[B",
     {extendedKey(ScanCode::Down)}},
};

// The wait is never ended here, so each case must give its keys from the bytes alone. That is why
// two escapes give just one key: the second could still begin a sequence.
TEST(KeyDecoder, SequencesGiveTheirKeysInOneRead) {
  for (const Case& c : cases) {
    EXPECT_EQ(printableKeys(decode({c.bytes}, false)), printableKeys(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, SequencesGiveTheSameKeysWhenSplitAnywhere) {
  for (const Case& c : cases) {
    // Starting at 1 and stopping before the size leaves neither chunk empty. ESC [ A is split as
    // ESC and [A, then as ESC [ and A; a case of one byte has no split and is passed over.
    for (std::size_t split = 1; split < c.bytes.size(); ++split) {
      const std::vector<std::string> chunks = {c.bytes.substr(0, split), c.bytes.substr(split)};
      EXPECT_EQ(printableKeys(decode(chunks, false)), printableKeys(c.keys))
          << c.name << ", split after byte " << split;
    }
  }
}

// Here every byte is a read of its own, so the decoder is asked for keys at every point inside a
// sequence. ESC [ 1 5 ~ takes five reads, and the first four must give nothing.
TEST(KeyDecoder, SequencesGiveTheSameKeysByteByByte) {
  for (const Case& c : cases) {
    std::vector<std::string> chunks;
    // The arguments are a count and a character, which makes a string of exactly one byte, even
    // for NUL.
    for (char byte : c.bytes) chunks.emplace_back(1, byte);
    EXPECT_EQ(printableKeys(decode(chunks, false)), printableKeys(c.keys)) << c.name;
  }
}

// The second list is the whole result, not just what the wait adds, because decode collects
// everything in one vector. For "a" and an escape the lists are {"a"} and {"a", Esc}.
struct WaitCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> keysBeforeTheWait;
  std::vector<std::string> keysAfterTheWait;
};

// Only an escape with nothing after it turns into a key when the wait ends. A sequence, a UTF-8
// character or a control string that has been started is dropped whole, whatever its length, and
// its bytes must not appear as letters.
const WaitCase waitCases[] = {
    {"lone escape", Esc, {}, {Esc}},
    {"letter then escape", "a" + Esc, {"a"}, {"a", Esc}},
    {"escape twice", Esc + Esc, {Esc}, {Esc, Esc}},
    {"open CSI", Esc + "[", {}, {}},
    {"open CSI with parameters", Esc + "[1;5", {}, {}},
    {"open SS3", Esc + "O", {}, {}},
    {"open console function key", Esc + "[[", {}, {}},
    {"open x10 mouse report", Esc + "[M !", {}, {}},
    {"open utf-8", "\xe2\x82", {}, {}},
    {"open control string", Esc + "]11;rgb:00", {}, {}},
    {"control string open at an ESC", Esc + "]0;x" + Esc, {}, {}},
    {"long control string still open", Esc + "]" + std::string(1000, 'r'), {}, {}},
    {"long control string open at an ESC", Esc + "_" + std::string(500, 'r') + Esc, {}, {}},
    {"long control sequence still open", Esc + "[" + std::string(500, '1'), {}, {}},
};

TEST(KeyDecoder, IncompleteSequencesWaitThenResolveWhole) {
  for (const WaitCase& c : waitCases) {
    // The two checks decode the bytes separately, each with a new decoder, so ending the wait in
    // the second has no effect on the first.
    EXPECT_EQ(printableKeys(decode({c.bytes}, false)), printableKeys(c.keysBeforeTheWait))
        << c.name;
    EXPECT_EQ(printableKeys(decode({c.bytes}, true)), printableKeys(c.keysAfterTheWait)) << c.name;
  }
}

TEST(KeyDecoder, InputAfterAnExpiredSequenceDecodesAfresh) {
  KeyDecoder decoder;
  decoder.feed(Esc + "[");
  EXPECT_FALSE(decoder.nextKey());
  EXPECT_TRUE(decoder.waiting());
  // Ending the wait must clear the open sequence without giving a key. The same two bytes are then
  // fed again, and the A that follows has to complete the new sequence as the Up key.
  decoder.expire();
  EXPECT_FALSE(decoder.nextKey());
  EXPECT_FALSE(decoder.waiting());
  decoder.feed(Esc + "[");
  EXPECT_FALSE(decoder.nextKey()) << "a new open sequence waits again";
  decoder.feed("A");
  // With value_or a missing key shows up as a readable mismatch, and an empty optional is never
  // dereferenced.
  EXPECT_EQ(printable(decoder.nextKey().value_or("none")), printable(extendedKey(ScanCode::Up)));
}

TEST(KeyDecoder, LongControlStringIsDroppedAsItComesThenKeysCountAgain) {
  KeyDecoder decoder;
  decoder.feed(Esc + "]" + std::string(1000, 'r'));
  // Together with the first feed this makes 11,000 bytes of one unfinished string. Asking for a
  // key after each read catches a letter that leaks out at any point along the way.
  for (int read = 0; read < 100; ++read) {
    decoder.feed(std::string(100, 'r'));
    EXPECT_FALSE(decoder.nextKey());
  }
  EXPECT_TRUE(decoder.waiting());
  // The three letters still belong to the string and the BEL ends it, so q is the first key.
  decoder.feed("rrr\aq");
  EXPECT_EQ(decoder.nextKey().value_or("none"), "q");
  EXPECT_FALSE(decoder.waiting());

  // A long string that never ends is given up at the end of the wait.
  decoder.feed(Esc + "P" + std::string(1000, 'r'));
  EXPECT_FALSE(decoder.nextKey());
  decoder.expire();
  EXPECT_FALSE(decoder.nextKey());
  EXPECT_FALSE(decoder.waiting());
  // If the string were still open after the wait, this q would be swallowed as part of it.
  decoder.feed("q");
  EXPECT_EQ(decoder.nextKey().value_or("none"), "q");
}

TEST(KeyDecoder, RandomBytesGiveOnlyWholeKeysAndLeaveNothingBehind) {
  // The fixed seed makes a failing round come back on the next run. The distributions may turn the
  // same numbers into other bytes under another standard library.
  std::mt19937 random(7);
  // Bytes weighted towards the ones that start and continue sequences.
  const std::string likely = "\x1b[O;~1234569ABPQ]\\\a\xc3\xa9\xe2\x82\xf0";
  // A round feeds 50 reads of 1 to 12 bytes, at most 600 bytes, to a new decoder.
  for (int round = 0; round < 200; ++round) {
    KeyDecoder decoder;
    std::vector<std::string> keys;
    for (int read = 0; read < 50; ++read) {
      std::string chunk;
      for (int i = std::uniform_int_distribution<int>(1, 12)(random); i > 0; --i) {
        // One pick in four takes any byte value at all; the other three take a byte from the
        // likely ones.
        const int pick = std::uniform_int_distribution<int>(0, 3)(random);
        chunk +=
            pick == 0
                ? static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random))
                : likely[std::uniform_int_distribution<std::size_t>(0, likely.size() - 1)(random)];
      }
      decoder.feed(chunk);
      while (auto key = decoder.nextKey()) keys.push_back(*key);
    }
    // This call is made whether or not a sequence is open, so expire has to cope with a decoder
    // that has nothing pending.
    decoder.expire();
    while (auto key = decoder.nextKey()) keys.push_back(*key);
    EXPECT_FALSE(decoder.waiting()) << "round " << round;
    for (const std::string& key : keys) {
      // A whole key is either one byte below 0x80 or a NUL followed by one more byte. A piece of a
      // UTF-8 character, 0x80 or above, fits neither form.
      const bool plain = key.size() == 1 && static_cast<unsigned char>(key[0]) < 0x80;
      const bool extended = key.size() == 2 && key[0] == '\0';
      EXPECT_TRUE(plain || extended) << "round " << round << ": " << printable(key);
    }
  }
}

}  // namespace
}  // namespace syllogrid
