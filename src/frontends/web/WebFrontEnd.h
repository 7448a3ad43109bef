// The browser front end: frames go to the page's canvas, keys come from the page's key queue,
// and the time of day from the browser's clock. The page side (WebPage.js) owns the canvas,
// the key table and the session panel; this class is the tutor's view of it.
//
// Given the tutor it runs (attach), it also hands the page the diagram in words at each present
// and, at each poll, what the tutor waits for and which keys do something there, so that the
// page can describe the canvas and offer only the key buttons that apply; and, while a test's
// verdict is on the screen, the form just asked and the reading, for the page's "Why?", which
// the page has analysed by a module of its own (WhyMain.cpp).
//
// pollKey never returns the empty text. When the page has no key waiting, it suspends the
// tutor (Asyncify) until the next key event, so the core's loops stay as they are while the
// tab stays responsive and idles like an empty page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/FrontEnd.h"
#include "shell/Tutor.h"

namespace syllogrid {

// The keys that the page's buttons can send on the main screen, in the order of its menu.
constexpr std::string_view MainScreenKeys = "ABCDEFGHIJKLMNOPSRTQ";

// The keys among MainScreenKeys that do something in this entry state and mode: the premise
// letters that the entry rules take now, "R" outside Guided mode, and "S", "T" and "Q".
std::string mainScreenKeysThatAct(EntryState entryState, TutorMode tutorMode);

// The catalogue index of the form whose verdict the tutor shows: the question last answered,
// while the main loop waits under it; 0 at every other wait.
int answeredForm(const Tutor& tutor);

class WebFrontEnd : public FrontEnd {
 public:
  // The tutor whose diagram and waits the page is told of, from the run driver; it outlives
  // the front end's use. Without one the page is told neither.
  void attach(const Tutor& tutor) override { tutor_ = &tutor; }
  // Draws the frame on the canvas and hands the page the text it shows; the core presents
  // only frames that changed.
  void present(const Framebuffer& frame) override;
  // The next key from the page, waiting for one when none is queued.
  std::string pollKey() override;
  TimeOfDay timeOfDay() override;

 private:
  static constexpr std::size_t PixelCount = ScreenWidth * ScreenHeight;

  const Tutor* tutor_ = nullptr;
  int whyForm_ = 0;  // the form the page was last given for its Why?
  // The frame as canvas pixels, every one written by each present before the page reads it, so
  // it is not cleared first.
  std::unique_ptr<std::uint32_t[]> rgba_{new std::uint32_t[PixelCount]};
};

}  // namespace syllogrid
