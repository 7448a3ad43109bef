// Helpers for comparing screens as text, row by row.
#pragma once

#include <sstream>
#include <string>
#include <vector>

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
  return text + std::string(80 - text.size(), ' ');
}

}  // namespace syllogrid::testing
