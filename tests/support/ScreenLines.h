// Helpers for comparing screens as text, row by row.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "screen/CellReader.h"
#include "screen/Framebuffer.h"

namespace syllogrid::testing {

// The lines of a screen's text, without their line ends.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// A row's text padded with blanks to the full 80 columns.
inline std::string padded(const std::string& text) {
  return text + std::string(TextColumns - text.size(), ' ');
}

// Row 1–25 of the frame as its 80 characters, with '#' for a cell that shows no character.
inline std::string screenRow(const Framebuffer& frame, int number) {
  std::string text;
  for (int column = 1; column <= TextColumns; ++column) {
    text += readCell(frame, number, column).value_or('#');
  }
  return text;
}

// Row 1–25 of the frame as text, without its trailing blanks.
inline std::string trimmedRow(const Framebuffer& frame, int number) {
  std::string line = screenRow(frame, number);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace syllogrid::testing
