// How fonts draw the symbols that the terminal's cell pictures are made of, as the share of
// ink in each of a cell's eight blocks (two across, four down, each standing for 4×2 of the
// tutor's pixels), in 64ths.
//
// The block elements (halves, quarters and eighths), braille and ASCII are as xterm draws them with
// DejaVu Sans Mono at 12 points (braille, which that font lacks, from DejaVu Sans, the fallback
// font of a Debian system): measured once by bench/terminal/symbol_coverage.py and written here, so
// that a cell's picture is chosen against how its symbol really looks (a braille dot is a
// small round dot, about a fifth of its block) and not against the whole block it stands
// for. The Linux console's font is a bitmap whose half blocks fill their halves exactly.
#pragma once

#include <array>
#include <cstdint>

namespace syllogrid {

// A cell's blocks, row by row from the top, the left one first.
using BlockShares = std::array<std::uint8_t, 8>;
constexpr int FullShare = 64;

// clang-format off
// The ink of each block where a block element fills it: all but the antialiased top edge.
constexpr BlockShares FilledBlockCoverage = {61, 61, 64, 64, 64, 64, 64, 64};

// The block elements that each pattern of quarters names (bit 0 top left, 1 top right,
// 2 bottom left, 3 bottom right), each quarter two blocks of a column.
constexpr std::array<char32_t, 16> QuarterSymbols = {
    U' ',       // none
    U'\u2598',  // ▘
    U'\u259D',  // ▝
    U'\u2580',  // ▀
    U'\u2596',  // ▖
    U'\u258C',  // ▌
    U'\u259E',  // ▞
    U'\u259B',  // ▛
    U'\u2597',  // ▗
    U'\u259A',  // ▚
    U'\u2590',  // ▐
    U'\u259C',  // ▜
    U'\u2584',  // ▄
    U'\u2599',  // ▙
    U'\u259F',  // ▟
    U'\u2588',  // █
};

// A braille character is U+2800 plus a bit for each raised dot; each dot lies in one
// block. By block: the bit of its dot, and the ink of that dot.
constexpr std::array<std::uint8_t, 8> BrailleDotOfBlock = {0x01, 0x08, 0x02, 0x10,
                                                           0x04, 0x20, 0x40, 0x80};
constexpr BlockShares BrailleDotCoverage = {12, 12, 14, 14, 14, 14, 14, 14};
// clang-format on

// A symbol of a small set, with its ink.
struct SymbolCoverage {
  char32_t symbol;
  BlockShares ink;
};

// clang-format off
// The block elements that fill a cell's edge by eighths, from the bottom or from the left, and
// the top and right eighths: a line along a cell's edge, or a region's edge, in its place.
constexpr std::array<SymbolCoverage, 14> EighthSymbols = {{
    {U'\u2581', { 0,  0,  0,  0,  0,  0, 33, 33}},  // ▁
    {U'\u2582', { 0,  0,  0,  0,  0,  0, 63, 63}},  // ▂
    {U'\u2583', { 0,  0,  0,  0, 29, 29, 64, 64}},  // ▃
    {U'\u2585', { 0,  0, 28, 28, 64, 64, 64, 64}},  // ▅
    {U'\u2586', { 0,  0, 61, 61, 64, 64, 64, 64}},  // ▆
    {U'\u2587', {26, 26, 64, 64, 64, 64, 64, 64}},  // ▇
    {U'\u2589', {61, 48, 64, 50, 64, 50, 64, 50}},  // ▉
    {U'\u258A', {61, 33, 64, 34, 64, 34, 64, 34}},  // ▊
    {U'\u258B', {61, 16, 64, 17, 64, 17, 64, 17}},  // ▋
    {U'\u258D', {46,  0, 49,  0, 49,  0, 49,  0}},  // ▍
    {U'\u258E', {31,  0, 32,  0, 32,  0, 32,  0}},  // ▎
    {U'\u258F', {14,  0, 14,  0, 14,  0, 14,  0}},  // ▏
    {U'\u2594', {33, 33,  0,  0,  0,  0,  0,  0}},  // ▔
    {U'\u2595', { 0, 13,  0, 14,  0, 14,  0, 14}},  // ▕
}};
// clang-format on

// clang-format off
// The Linux console's font: the half blocks and the full block (it has no quarters and no
// braille).
constexpr std::array<SymbolCoverage, 6> ConsoleSymbols = {{
    {U' ',      { 0,  0,  0,  0,  0,  0,  0,  0}},
    {U'\u2588', {64, 64, 64, 64, 64, 64, 64, 64}},  // █
    {U'\u2580', {64, 64, 64, 64,  0,  0,  0,  0}},  // ▀
    {U'\u2584', { 0,  0,  0,  0, 64, 64, 64, 64}},  // ▄
    {U'\u258C', {64,  0, 64,  0, 64,  0, 64,  0}},  // ▌
    {U'\u2590', { 0, 64,  0, 64,  0, 64,  0, 64}},  // ▐
}};

// Plain ASCII, as DejaVu Sans Mono draws it.
constexpr std::array<SymbolCoverage, 14> AsciiSymbols = {{
    {U' ',  { 0,  0,  0,  0,  0,  0,  0,  0}},
    {U'#',  { 2,  4, 24, 29, 28, 25,  4,  3}},
    {U'.',  { 0,  0,  0,  0,  4,  4,  3,  3}},
    {U',',  { 0,  0,  0,  0,  4,  5, 10,  3}},
    {U':',  { 0,  0,  6,  6,  4,  4,  3,  3}},
    {U'\'', { 2,  2,  6,  6,  0,  0,  0,  0}},
    {U'`',  { 7,  0,  1,  2,  0,  0,  0,  0}},
    {U'-',  { 0,  0,  0,  0,  7,  7,  0,  0}},
    {U'_',  { 0,  0,  0,  0,  0,  0,  8,  8}},
    {U'=',  { 0,  0, 12, 12, 18, 18,  0,  0}},
    {U'|',  { 2,  2,  9,  9,  9,  9,  9,  9}},
    {U'/',  { 0,  4,  1, 19, 18,  2,  8,  0}},
    {U'\\', { 4,  0, 20,  0,  4, 16,  0,  8}},
    {U'"',  { 4,  4, 12, 12,  0,  0,  0,  0}},
}};
// clang-format on

}  // namespace syllogrid
