// What the fuzz targets share about the terminal's control strings: building them from the
// fuzzer's bytes, and the check that none of their bytes ever becomes a key.
//
// A terminal stream here is stretches of key bytes with whole control strings between them:
// CSI sequences that are no key (private parameters, or longer than the decoder keeps) and
// OSC, DCS, APC, PM and SOS strings ended by ST or BEL, of any length. Every control string
// begins with ESC, which cuts off whatever the stretch before it left open, so the keys of
// the whole stream must be the keys of its stretches, each decoded on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/KeyDecoder.h"

namespace syllogrid::fuzz {

struct TerminalStream {
  std::string bytes;
  // The key bytes between the control strings, in order.
  std::vector<std::string> stretches;
};

// Appends a control string of `kind` (any number) made from `content` and repeated
// `repeats` times, so that it can run past the decoder's caps.
inline void appendControlString(std::string& out, unsigned kind, std::string_view content,
                                std::size_t repeats) {
  constexpr std::string_view StringIntroducers = "]P_^X";
  const unsigned pick = kind % 7;
  if (pick < StringIntroducers.size()) {
    out += '\x1b';
    out += StringIntroducers[pick];
    for (std::size_t r = 0; r < repeats; ++r) {
      for (char c : content) {
        // The bytes that end or cut a string stand in for themselves shifted out of the way.
        const bool ends = c == '\x07' || c == '\x18' || c == '\x1a' || c == '\x1b';
        out += ends ? static_cast<char>(c | 0x40) : c;
      }
    }
    out += (kind & 0x80) != 0 ? std::string_view("\x1b\\") : std::string_view("\x07");
    return;
  }
  out += "\x1b[";
  if (pick == 5) {
    // Private parameters ("?", ">" ...) make no key, whatever follows.
    out += static_cast<char>('<' + (content.empty() ? 0 : content[0] & 3));
  } else {
    // Plain parameters, longer than any key's sequence.
    repeats += MaxControlSequenceLength / 2;
  }
  for (std::size_t r = 0; r < repeats; ++r) {
    for (char c : content) out += static_cast<char>(0x30 + (static_cast<unsigned char>(c) & 0x0F));
  }
  if (pick == 6) {
    for (std::size_t r = 0; r < repeats; ++r) out += "1;";
  }
  if ((kind & 0x40) != 0) out += ' ';  // an intermediate byte
  out += static_cast<char>(0x40 + (kind >> 1) % 63);
}

// The fuzzer's bytes as a stream: 0xFE starts a control string, whose kind is the next
// byte and whose content is as many bytes as the one after says; the bytes after the
// content, up to the next 0xFE, are a stretch of keys.
inline TerminalStream streamFromBytes(std::string_view data) {
  TerminalStream stream;
  stream.stretches.emplace_back();
  std::size_t i = 0;
  while (i < data.size()) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (byte != 0xFE) {
      stream.bytes += data[i];
      stream.stretches.back() += data[i];
      ++i;
      continue;
    }
    const unsigned kind = i + 1 < data.size() ? static_cast<unsigned char>(data[i + 1]) : 0;
    const std::size_t wanted = i + 2 < data.size() ? static_cast<unsigned char>(data[i + 2]) : 0;
    const std::size_t from = std::min(data.size(), i + 3);
    const std::size_t length = std::min(wanted % 32, data.size() - from);
    const std::size_t repeats = 1 + (kind >> 3 & 0x0F) * 24 / (length + 1);
    appendControlString(stream.bytes, kind, data.substr(from, length), repeats);
    stream.stretches.emplace_back();
    i = from + length;
  }
  return stream;
}

[[noreturn]] inline void failStream(const char* what, const TerminalStream& stream) {
  std::fprintf(stderr, "control strings: %s (stream of %zu bytes, %zu stretches)\n", what,
               stream.bytes.size(), stream.stretches.size());
  std::abort();
}

// All the keys of `bytes`, fed in the pieces `cuts` marks, with the wait expired at the end;
// aborts if anything stays buffered after that.
inline std::vector<std::string> decodeAll(std::string_view bytes,
                                          const std::vector<std::size_t>& cuts = {}) {
  KeyDecoder decoder;
  std::vector<std::string> keys;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= cuts.size(); ++i) {
    const std::size_t to = i < cuts.size() ? cuts[i] : bytes.size();
    decoder.feed(bytes.substr(from, to - from));
    from = to;
    while (auto key = decoder.nextKey()) keys.push_back(*key);
  }
  decoder.expire();
  while (auto key = decoder.nextKey()) keys.push_back(*key);
  if (decoder.waiting()) {
    std::fprintf(stderr, "key decoder: bytes stayed buffered after the wait expired\n");
    std::abort();
  }
  return keys;
}

// Aborts unless the stream's keys, whole and cut into pieces, are its stretches' keys: no
// byte of a control string became a key, nor changed a key around it. Returns the keys.
inline std::vector<std::string> checkControlStringsMakeNoKeys(const TerminalStream& stream) {
  std::vector<std::string> expected;
  for (const std::string& stretch : stream.stretches) {
    for (std::string& key : decodeAll(stretch)) expected.push_back(std::move(key));
  }
  const std::vector<std::string> whole = decodeAll(stream.bytes);
  if (whole != expected) failStream("a control string changed the keys", stream);
  std::vector<std::size_t> cuts;
  for (std::size_t i = 1; i < stream.bytes.size(); i += 1 + (i * 7 + 3) % 23) cuts.push_back(i);
  if (decodeAll(stream.bytes, cuts) != expected) {
    failStream("a control string changed the keys when read in pieces", stream);
  }
  return whole;
}

}  // namespace syllogrid::fuzz
