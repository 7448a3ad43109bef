// The browser front end's calls into the page. Each EM_JS body below runs in the page and
// reaches the functions that WebPage.js puts on Module.
#include "frontends/web/WebFrontEnd.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cassert>

#include "diagram/DiagramDescription.h"
#include "entry/HandleKey.h"
#include "review/Review.h"
#include "screen/CellReader.h"
#include "screen/Palette.h"

// clang-format off
EM_JS(void, syllogridDrawFrame, (const void* rgba, int byteCount), {
  Module.syllogridPage.drawFrame(HEAPU8.subarray(rgba, rgba + byteCount));
});

EM_JS(void, syllogridShowText, (const char* text, int length, const char* words, int wordsLength), {
  const read = (start, count) => String.fromCharCode.apply(null, HEAPU8.subarray(start, start + count));
  Module.syllogridPage.showText(read(text, length), read(words, wordsLength));
});

EM_JS(void, syllogridShowKeys, (int wait, const char* keys, int length, int lastStep), {
  Module.syllogridPage.showKeys(wait, String.fromCharCode.apply(null, HEAPU8.subarray(keys, keys + length)), lastStep !== 0);
});

EM_JS(void, syllogridShowWhy, (int form, int reading), {
  Module.syllogridPage.showWhy(form, reading);
});

EM_JS(int, syllogridTakeKeyCode, (), {
  return Module.syllogridPage.takeKeyCode();
});

EM_ASYNC_JS(int, syllogridWaitForKeyCode, (), {
  return await Module.syllogridPage.nextKeyCode();
});

EM_JS(int, syllogridHundredthsSinceMidnight, (), {
  const now = new Date();
  const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds();
  return seconds * 100 + Math.floor(now.getMilliseconds() / 10);
});
// clang-format on

namespace syllogrid {

namespace {

constexpr int ExtendedKeyBase = 256;

// The palette as canvas pixels: red, green, blue and an opaque alpha, in memory order.
constexpr std::array<std::uint32_t, 16> canvasPalette() {
  std::array<std::uint32_t, 16> result{};
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    result[i] = Palette[i].red | (static_cast<std::uint32_t>(Palette[i].green) << 8) |
                (static_cast<std::uint32_t>(Palette[i].blue) << 16) | 0xFF000000U;
  }
  return result;
}
constexpr std::array<std::uint32_t, 16> CanvasPalette = canvasPalette();
static_assert(CanvasPalette[1] == 0xFFAA0000U, "colour 1 is blue (0, 0, 170)");

// The key text of a key code from the page: 1 to 255 is that one character, 256 plus a scan
// code is the extended key with that code.
std::string keyTextOfCode(int code) {
  assert(code > 0 && code < 2 * ExtendedKeyBase && "key code out of range");
  if (code >= ExtendedKeyBase) return std::string{'\0', static_cast<char>(code - ExtendedKeyBase)};
  return std::string(1, static_cast<char>(code));
}

// The keys that end or answer each of the other waits: a test question's answer, the review's
// next step or its end, and the farewell screen, which any key ends.
constexpr std::string_view AnswerKeys = "VI";
constexpr std::string_view ReviewKeys = " SQ";
constexpr std::string_view FarewellKeys = " ";

}  // namespace

std::string mainScreenKeysThatAct(EntryState entryState, TutorMode tutorMode) {
  std::string keys;
  for (char key : MainScreenKeys) {
    const std::string_view text(&key, 1);
    if (key == 'Q' || decideKey(text, entryState, tutorMode).command != KeyCommand::Ignore) {
      keys += key;
    }
  }
  return keys;
}

int answeredForm(const Tutor& tutor) {
  const TutorState& state = tutor.state;
  const bool verdictShown = tutor.keyWait == KeyWait::Command &&
                            state.tutorMode == TutorMode::Guided && state.attemptCount > 0;
  return verdictShown ? state.currentForm : 0;
}

void WebFrontEnd::present(const Framebuffer& frame) {
  const std::vector<Colour>& pixels = frame.pixels();
  assert(pixels.size() == PixelCount && "a frame of another size");
  for (std::size_t i = 0; i < PixelCount; ++i) {
    assert(pixels[i] < CanvasPalette.size() && "colour number out of range");
    rgba_[i] = CanvasPalette[pixels[i]];
  }
  syllogridDrawFrame(rgba_.get(), static_cast<int>(PixelCount * sizeof(std::uint32_t)));
  // The screen's text, row by row, for the page to name the picture and to read out.
  const std::string text = screenText(frame, ' ');
  const std::string words = tutor_ != nullptr ? describeDiagram(tutor_->diagram) : "";
  syllogridShowText(text.data(), static_cast<int>(text.size()), words.data(),
                    static_cast<int>(words.size()));
}

std::string WebFrontEnd::pollKey() {
  if (tutor_ != nullptr) {
    std::string keys;
    switch (tutor_->keyWait) {
      case KeyWait::Command:
        keys = mainScreenKeysThatAct(tutor_->state.entryState, tutor_->state.tutorMode);
        break;
      case KeyWait::Answer:
        keys = AnswerKeys;
        break;
      case KeyWait::ReviewStep:
        keys = ReviewKeys;
        break;
      case KeyWait::Farewell:
        keys = FarewellKeys;
        break;
    }
    // At the review's last pair SPACE ends the review rather than showing the next.
    const bool lastStep =
        tutor_->keyWait == KeyWait::ReviewStep && tutor_->state.attemptCount == ReviewPairCount;
    syllogridShowKeys(static_cast<int>(tutor_->keyWait), keys.data(), static_cast<int>(keys.size()),
                      lastStep ? 1 : 0);
    const int form = answeredForm(*tutor_);
    if (form != whyForm_) {
      whyForm_ = form;
      syllogridShowWhy(form, static_cast<int>(tutor_->options.reading));
    }
  }
  int code = syllogridTakeKeyCode();
  if (code == 0) code = syllogridWaitForKeyCode();
  return keyTextOfCode(code);
}

TimeOfDay WebFrontEnd::timeOfDay() {
  return TimeOfDay(syllogridHundredthsSinceMidnight());
}

}  // namespace syllogrid
