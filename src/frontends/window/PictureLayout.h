// Where the 640×200 screen goes in the window, and how big the window starts.
//
// The screen is meant to be seen at a 4:3 aspect, on which its circles are round: each of its
// pixels is a little over twice as tall as it is wide. The picture is drawn with whole-pixel
// steps (every screen pixel the same number of window pixels across and down) whenever such a
// step that keeps the aspect fits the window, centred with black bars around it; a window too
// small for any of them gets the largest exact 4:3 picture that fits, again centred.
//
// The picture is never smaller than 640 × 480, on which every screen pixel still has a window
// pixel of its own in each direction, so no letter loses a column. The window keeps at least
// that size; should the desktop give it less all the same, the picture keeps its size and the
// window shows its top left, where the title and the rows begin.
#pragma once

namespace syllogrid {

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The window's size at start-up: each screen pixel 2 wide and 5 tall.
constexpr WindowSize DefaultWindowSize = {1280, 1000};

// The smallest drawing area that shows every pixel of the screen at 4:3.
constexpr WindowSize MinimumWindowSize = {640, 480};

// The picture's place in a drawing area of `width` × `height` pixels.
PictureRect pictureRect(int width, int height);

// The start-up size for a desktop whose usable area is `usableWidth` × `usableHeight`: the
// default when it fits, else the largest 4:3 size that does.
WindowSize startWindowSize(int usableWidth, int usableHeight);

}  // namespace syllogrid
