// The scripted run and the JSON form of the tutor's state.
#include "frontends/headless/ScriptedRun.h"

#include <cstdio>

#include "screen/CellReader.h"

namespace syllogrid {

// The constructors differ only in where the keys come from. Each plays the whole run before it
// returns, so the accessors see a tutor that has already stopped.
ScriptedRun::ScriptedRun(std::deque<std::string> keys, std::optional<std::uint32_t> seed,
                         PollWatch watch)
    : ScriptedRun(std::move(keys), TutorOptions{seed}, std::move(watch)) {}

ScriptedRun::ScriptedRun(std::deque<std::string> keys, TutorOptions options, PollWatch watch)
    : frontEnd_(std::move(keys)) {
  run(options, std::move(watch));
}

// The key source refers to `keys` rather than owning it, so the reader must outlive any poll of
// the front end.
ScriptedRun::ScriptedRun(KeyScriptReader& keys, TutorOptions options, PollWatch watch)
    : frontEnd_(KeySource([&keys] { return keys.next(); })) {
  run(options, std::move(watch));
}

void ScriptedRun::run(TutorOptions options, PollWatch watch) {
  // The watch has to be in place before the tutor starts, or the first polls would go unseen.
  if (watch) frontEnd_.watchPolls(std::move(watch));
  run_ = runTutorOn(frontEnd_, options);
}

std::string ScriptedRun::text() const {
  return screenText(frame());
}

namespace {

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The cast lets scoped enumerations, which don't convert implicitly, and plain integers share one
// path.
template <typename Enum>
std::string number(Enum value) {
  return std::to_string(static_cast<long long>(value));
}

}  // namespace

std::string stateJson(const TutorState& state, Reading reading, bool ended) {
  std::string json = "{";
  json += "\"keyText\":" + jsonString(state.keyText);
  json += ",\"entryState\":" + number(state.entryState);
  json += ",\"premiseCount\":" + number(state.premiseCount);
  json += ",\"universalKind\":" + number(state.universalKind);
  json += ",\"recordedKinds\":[" + number(state.recordedKinds[0]) + "," +
          number(state.recordedKinds[1]) + "]";
  json += ",\"majorPremiseText\":" + jsonString(state.majorPremiseText);
  json += ",\"minorPremiseText\":" + jsonString(state.minorPremiseText);
  json += ",\"tutorMode\":" + number(state.tutorMode);
  json += ",\"correctCount\":" + number(state.correctCount);
  json += ",\"attemptCount\":" + number(state.attemptCount);
  json += ",\"firstCode\":" + number(state.firstCode);
  json += ",\"secondCode\":" + number(state.secondCode);
  json += ",\"currentForm\":" + number(state.currentForm);
  json += ",\"reading\":" + jsonString(std::string(readingName(reading)));
  // The std::string is needed because two character pointers cannot be added.
  json += std::string(",\"ended\":") + (ended ? "true" : "false");
  return json + "}";
}

}  // namespace syllogrid
