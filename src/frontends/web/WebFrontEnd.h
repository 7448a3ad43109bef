// The browser front end: frames go to the page's canvas, keys come from the page's key queue,
// and the time of day from the browser's clock. The page side (WebPage.js) owns the canvas,
// the key table and the session panel; this class is the tutor's view of it.
//
// pollKey never returns the empty text. When the page has no key waiting, it suspends the
// tutor (Asyncify) until the next key event, so the core's loops stay as they are while the
// tab stays responsive and idles like an empty page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/FrontEnd.h"

namespace syllogrid {

class WebFrontEnd : public FrontEnd {
 public:
  // Draws the frame on the canvas and hands the page the text it shows; the core presents
  // only frames that changed.
  void present(const Framebuffer& frame) override;
  // The next key from the page, waiting for one when none is queued.
  std::string pollKey() override;
  std::int32_t hundredthsSinceMidnight() override;

 private:
  std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(ScreenWidth * ScreenHeight, 0U);
};

}  // namespace syllogrid
