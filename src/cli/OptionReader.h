// The programs' command lines, read from a table of the options each one takes.
//
// A program declares every option as one row: a flag, a request that is answered alone
// (--help, --version), a text, a file name, a whole number within bounds, one of a few names,
// or a value of its own kind; each row is bound to the field that receives the value. Then
// read() goes through the arguments after the program's name, the same way for every program:
//
// - "--name value" and "--name=value" alike; the argument after the name is its value
//   whatever it is, even one that begins with "-";
// - a flag or a request takes no value, so "--help=x" is bad usage;
// - of an option given more than once, the last counts;
// - a word that is no option is the command, where the program has commands, and any other
//   is bad usage;
// - when no request was given: the command must be there, options that exclude each other
//   are not both given, an option that needs another has it, and an option that belongs to
//   some commands alone comes with one of them. A program without command words may have
//   its command chosen by an option instead (syllogrid's --explain: the analysis, else the
//   tutor), so that its options may belong to one of them all the same.
//
// The first thing found wrong is the result: a UsageError of one line, with whatever input it
// repeats quoted (cli/QuotedInput.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace syllogrid {

// What was wrong with a command line: one line, without the program's name.
struct UsageError {
  std::string message;
};

// One of the names an option or a command may be given, and what it stands for.
template <typename Value>
struct Named {
  std::string_view name;
  Value value;
};

class OptionReader {
 public:
  // Takes an option's value into its field, or returns what is wrong with it (one line, the
  // value quoted).
  using Take = std::function<std::optional<std::string>(std::string_view value)>;

  // One row of the table; its modifiers return it, so that a row reads as one statement.
  class Row {
   public:
    // Another name for the same option ("-h" for "--help").
    Row& alias(std::string_view name);
    // The option belongs to these commands alone (their names as the command table gives them).
    Row& onlyFor(std::initializer_list<std::string_view> commands);

   private:
    friend class OptionReader;
    enum class Kind { Flag, Request, Value };
    std::string_view name_;
    std::string_view alias_;
    Kind kind_ = Kind::Value;
    bool* set_ = nullptr;  // a flag's or a request's field
    Take take_;
    std::vector<std::string_view> commands_;
    bool given_ = false;
  };

  OptionReader() = default;
  OptionReader(const OptionReader&) = delete;
  OptionReader& operator=(const OptionReader&) = delete;

  // [SECTION] Rows. The names, the tables of names and the fields must outlive the reader.

  // An option without a value: sets `given`.
  Row& flag(std::string_view name, bool& given);
  // As a flag, but the program answers it alone (its help, its version): once one is given,
  // nothing is asked of the rest but to be well formed.
  Row& request(std::string_view name, bool& given);
  // Any text, the empty one too.
  template <typename Target>
  Row& text(std::string_view name, Target& target) {
    return option(name, [&target](std::string_view value) -> std::optional<std::string> {
      target = std::string(value);
      return std::nullopt;
    });
  }
  // A file's name, which may not be empty.
  template <typename Target>
  Row& fileName(std::string_view name, Target& target) {
    return option(name, [name, &target](std::string_view value) -> std::optional<std::string> {
      if (value.empty()) return "empty file name for " + std::string(name);
      target = std::string(value);
      return std::nullopt;
    });
  }
  // A whole number from `least` to `most`, in decimal digits alone (any leading zeros).
  template <typename Target>
  Row& number(std::string_view name, std::uint32_t least, std::uint32_t most, Target& target) {
    return option(
        name, [name, least, most, &target](std::string_view value) -> std::optional<std::string> {
          const std::optional<std::uint32_t> number = wholeNumber(value, least, most);
          if (!number) return badNumber(name, value, least, most);
          target = static_cast<Target>(*number);
          return std::nullopt;
        });
  }
  // One of `names`, which are `noun`s ("unknown paper "a3" for --paper (a4 or letter)"). The
  // table's rows are Named ones, or any other with a `name` and a `value` (such as the
  // readings' own table).
  template <typename Entry, std::size_t Count, typename Value>
  Row& choice(std::string_view name, std::string_view noun, const std::array<Entry, Count>& names,
              Value& target) {
    return option(
        name, [name, noun, &names, &target](std::string_view value) -> std::optional<std::string> {
          for (const Entry& entry : names) {
            if (entry.name == value) {
              target = entry.value;
              return std::nullopt;
            }
          }
          return unknownName(noun, value, name, namesOf(names));
        });
  }
  // A value of the program's own kind.
  Row& option(std::string_view name, Take take);

  // [SECTION] Commands and the options' relations.

  // The program takes one command word, one of `names`, each a `noun` ("no handout named
  // (review or worksheet)"); it may stand anywhere among the options.
  template <typename Value, std::size_t Count>
  void command(std::string_view noun, const std::array<Named<Value>, Count>& names, Value& target) {
    commandNoun_ = noun;
    commandNames_ = namesOf(names);
    takeCommand_ = [&names, &target](std::size_t index) { target = names[index].value; };
  }
  // The program's command is not a word but `chosen` when `option` is given, else
  // `otherwise`: the names onlyFor() gives.
  void commandChosenBy(std::string_view option, std::string_view chosen,
                       std::string_view otherwise);
  // The two options may not both be given.
  void exclusive(std::string_view first, std::string_view second);
  // `option` may be given only with `needed`.
  void needs(std::string_view option, std::string_view needed);

  // [SECTION] Reading

  // Reads the arguments after the program's name into the rows' fields; the first thing
  // wrong, or nothing.
  std::optional<UsageError> read(std::span<const std::string_view> arguments);

 private:
  static std::optional<std::uint32_t> wholeNumber(std::string_view text, std::uint32_t least,
                                                  std::uint32_t most);
  static std::string badNumber(std::string_view name, std::string_view value, std::uint32_t least,
                               std::uint32_t most);
  static std::string unknownName(std::string_view noun, std::string_view value,
                                 std::string_view name, const std::vector<std::string_view>& names);
  template <typename Entry, std::size_t Count>
  static std::vector<std::string_view> namesOf(const std::array<Entry, Count>& names) {
    std::vector<std::string_view> only;
    for (const Entry& entry : names) only.push_back(entry.name);
    return only;
  }

  Row& addRow(std::string_view name, Row::Kind kind);
  Row* rowNamed(std::string_view name);
  std::optional<UsageError> readWord(std::string_view word);
  std::optional<UsageError> checkRelations() const;

  struct Relation {
    bool exclusive = false;  // else: first needs second
    std::string_view first;
    std::string_view second;
  };

  // A deque, so that a Row& handed out stays valid as more rows are added.
  std::deque<Row> rows_;
  std::vector<Relation> relations_;
  std::string_view commandNoun_;
  std::vector<std::string_view> commandNames_;
  std::function<void(std::size_t)> takeCommand_;
  std::optional<std::size_t> command_;
  // A command chosen by an option rather than a word.
  std::string_view choosingOption_;
  std::string_view chosenCommand_;
  std::string_view otherCommand_;
};

// "a", "a or b", "a, b or c": the names a message offers.
std::string alternatives(const std::vector<std::string_view>& names);

}  // namespace syllogrid
