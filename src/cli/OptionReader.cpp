// Reading a command line against the table of its options.
#include "cli/OptionReader.h"

#include <algorithm>

#include "cli/QuotedInput.h"

namespace syllogrid {

namespace {

// A message from its pieces, built in one place rather than by a chain of + at every message.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  // The pieces may be temporaries, such as a std::to_string result: they live until the caller's
  // full expression ends, and their text is copied here before that.
  for (std::string_view part : parts) text += part;
  return text;
}

UsageError usageError(std::initializer_list<std::string_view> parts) {
  return UsageError{joined(parts)};
}

}  // namespace

// [SECTION] Rows

OptionReader::Row& OptionReader::Row::alias(std::string_view name) {
  alias_ = name;
  return *this;
}

OptionReader::Row& OptionReader::Row::onlyFor(std::initializer_list<std::string_view> commands) {
  // Replaces an earlier list. An empty list leaves the row open to every command, since
  // checkRelations passes over rows without commands.
  commands_.assign(commands.begin(), commands.end());
  return *this;
}

OptionReader::Row& OptionReader::addRow(std::string_view name, Row::Kind kind) {
  Row& row = rows_.emplace_back();
  row.name_ = name;
  row.kind_ = kind;
  return row;
}

OptionReader::Row& OptionReader::flag(std::string_view name, bool& given) {
  Row& row = addRow(name, Row::Kind::Flag);
  // read() writes through this pointer and only ever stores true, so the caller's bool must
  // outlive the reading and start out as false.
  row.set_ = &given;
  return row;
}

OptionReader::Row& OptionReader::request(std::string_view name, bool& given) {
  // Set like a flag, but once one is given read() skips checkRelations, so a request stands even
  // without a command.
  Row& row = addRow(name, Row::Kind::Request);
  row.set_ = &given;
  return row;
}

OptionReader::Row& OptionReader::option(std::string_view name, Take take) {
  Row& row = addRow(name, Row::Kind::Value);
  row.take_ = std::move(take);
  return row;
}

void OptionReader::commandChosenBy(std::string_view option, std::string_view chosen,
                                   std::string_view otherwise) {
  // Serves a program whose command is not a word of its own: checkRelations falls back on this
  // choice only when no command word was read.
  choosingOption_ = option;
  chosenCommand_ = chosen;
  otherCommand_ = otherwise;
}

void OptionReader::exclusive(std::string_view first, std::string_view second) {
  relations_.push_back({true, first, second});
}

void OptionReader::needs(std::string_view option, std::string_view needed) {
  relations_.push_back({false, option, needed});
}

// [SECTION] Values

std::optional<std::uint32_t> OptionReader::wholeNumber(std::string_view text, std::uint32_t least,
                                                       std::uint32_t most) {
  // Must come before the zeros are stripped: "000" also leaves no digits but counts as 0, and the
  // two could not be told apart later.
  if (text.empty()) return std::nullopt;
  // Leading zeros, any number of them, count for nothing.
  const std::size_t firstNonZero = text.find_first_not_of('0');
  const std::string_view digits =
      firstNonZero == std::string_view::npos ? std::string_view() : text.substr(firstNonZero);
  // Ten digits hold the largest 32-bit value, 4294967295, and even 9999999999 fits the 64-bit sum,
  // so the loop cannot overflow.
  if (digits.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Compared in 64 bits, before the cast: narrowed first, 4294967301 would become 5 and could
  // pass.
  if (value < least || value > most) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::string OptionReader::badNumber(std::string_view name, std::string_view value,
                                    std::uint32_t least, std::uint32_t most) {
  return joined({"bad number for ", name, ": ", quotedInput(value), " (", std::to_string(least),
                 " to ", std::to_string(most), ")"});
}

std::string OptionReader::unknownName(std::string_view noun, std::string_view value,
                                      std::string_view name,
                                      const std::vector<std::string_view>& names) {
  return joined(
      {"unknown ", noun, " ", quotedInput(value), " for ", name, " (", alternatives(names), ")"});
}

std::string alternatives(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Only the last name gets "or": three names give "a, b or c", two give "a or b", and one
    // stands alone.
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

// [SECTION] Reading

OptionReader::Row* OptionReader::rowNamed(std::string_view name) {
  for (Row& row : rows_) {
    if (row.name_ == name || (!row.alias_.empty() && row.alias_ == name)) return &row;
  }
  return nullptr;
}

std::optional<UsageError> OptionReader::readWord(std::string_view word) {
  // An empty takeCommand_ means that this command line has no commands, so any word is refused, as
  // is a second word after the command.
  if (!takeCommand_ || command_) return usageError({"unexpected argument ", quotedInput(word)});
  const auto found = std::find(commandNames_.begin(), commandNames_.end(), word);
  if (found == commandNames_.end()) {
    return usageError(
        {"unknown ", commandNoun_, " ", quotedInput(word), " (", alternatives(commandNames_), ")"});
  }
  command_ = static_cast<std::size_t>(found - commandNames_.begin());
  takeCommand_(*command_);
  return std::nullopt;
}

std::optional<UsageError> OptionReader::read(std::span<const std::string_view> arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // An empty argument and a lone "-" count as words; "-5" is looked up as an option.
    if (argument.size() < 2 || argument[0] != '-') {
      if (auto error = readWord(argument)) return error;
      continue;
    }
    // A long option may carry its value after "=".
    std::string_view name = argument;
    std::optional<std::string_view> inlineValue;
    // The first "=" splits, so "--x=a=b" carries "a=b", and "--x=" carries an empty value rather
    // than taking the next argument. "-x=a" is not split and is looked up whole.
    if (const std::size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      inlineValue = argument.substr(equals + 1);
    }
    Row* row = rowNamed(name);
    if (row == nullptr) return usageError({"unknown option ", quotedInput(argument)});
    if (row->kind_ != Row::Kind::Value) {
      if (inlineValue) return usageError({row->name_, " takes no value"});
      *row->set_ = true;
    } else {
      if (!inlineValue && i + 1 == arguments.size()) {
        return usageError({"missing value for ", row->name_});
      }
      // Stepping i here keeps the loop from reading the value again as an argument. The value is
      // taken even when it starts with "-".
      const std::string_view value = inlineValue ? *inlineValue : arguments[++i];
      // Values take effect as they are read, so those before a bad one have already been handed
      // over when the error returns.
      if (std::optional<std::string> problem = row->take_(value)) return UsageError{*problem};
    }
    row->given_ = true;
  }
  // Looked for after the loop, so a request works at any position, though a reading error anywhere
  // on the line still comes first.
  const bool requested = std::any_of(rows_.begin(), rows_.end(), [](const Row& row) {
    return row.kind_ == Row::Kind::Request && row.given_;
  });
  if (requested) return std::nullopt;
  return checkRelations();
}

std::optional<UsageError> OptionReader::checkRelations() const {
  if (takeCommand_ && !command_) {
    return usageError({"no ", commandNoun_, " named (", alternatives(commandNames_), ")"});
  }
  // Compares main names only, so relations and the choosing option must be registered under those;
  // an alias typed by the user still counts, because it marks the same row.
  auto given = [this](std::string_view name) {
    return std::any_of(rows_.begin(), rows_.end(),
                       [name](const Row& row) { return row.name_ == name && row.given_; });
  };
  // Stays empty when there is neither a command word nor a choosing option.
  std::string_view command;
  if (command_) {
    command = commandNames_[*command_];
  } else if (!choosingOption_.empty()) {
    command = given(choosingOption_) ? chosenCommand_ : otherCommand_;
  }
  for (const Row& row : rows_) {
    if (!row.given_ || row.commands_.empty()) continue;
    if (std::find(row.commands_.begin(), row.commands_.end(), command) != row.commands_.end()) {
      continue;
    }
    // The strings must outlive the views that alternatives() takes of them, so they are kept here
    // until the message is built.
    std::vector<std::string> phrases;
    for (std::string_view owner : row.commands_) phrases.push_back(joined({"the ", owner}));
    return usageError(
        {row.name_, " is for ", alternatives({phrases.begin(), phrases.end()}), " only"});
  }
  for (const Relation& relation : relations_) {
    if (relation.exclusive && given(relation.first) && given(relation.second)) {
      return usageError({relation.first, " and ", relation.second, " exclude each other"});
    }
    // One-way, unlike exclusion: the second option may be given without the first.
    if (!relation.exclusive && given(relation.first) && !given(relation.second)) {
      return usageError({relation.first, " needs ", relation.second});
    }
  }
  return std::nullopt;
}

}  // namespace syllogrid
