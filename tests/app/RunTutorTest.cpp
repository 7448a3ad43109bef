// Start-up, the main loop and the farewell screen, driven through the headless front end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ScreenLines.h"
#include "TimeZone.h"
#include "app/RunTutor.h"
#include "frontends/headless/ScriptedRun.h"

namespace syllogrid {
namespace {

using testing::lines;
using testing::padded;

TEST(RunTutorTest, QuitKeysShowTheFarewellScreenAndAnyKeyEndsTheProgram) {
  const std::string anyKeys[] = {"x", "q", std::string{'\0', 59}, " "};
  for (const char* quit : {"q", "Q"}) {
    for (const std::string& key : anyKeys) {
      ScriptedRun run({quit, key});
      EXPECT_TRUE(run.ended()) << quit;
      EXPECT_EQ(run.state().keyText, quit) << "the farewell key is dropped";
      const std::vector<std::string> shown = lines(run.text());
      EXPECT_EQ(shown[0], padded("      Thanks for using SYLLOGRID 2.1"));
      for (int row = 2; row <= 6; ++row) EXPECT_NE(shown[row - 1], padded("")) << row;
      EXPECT_EQ(shown[6], padded(""));
      EXPECT_EQ(shown[7], padded("Press any key to continue."));
    }
  }
}

TEST(RunTutorTest, FarewellWaitsThroughEmptyPolls) {
  ScriptedRun run({"q", "", "", ""});
  EXPECT_FALSE(run.ended());
  ScriptedRun ended({"q", "", "", "k"});
  EXPECT_TRUE(ended.ended());
}

TEST(RunTutorTest, EmptyPollsAndUnknownKeysLeaveTheMainScreenAsDrawn) {
  ScriptedRun fresh({});
  ScriptedRun polled({"", "", "9", "?", std::string{'\0', 72}, "", "qq", "Qx"});
  EXPECT_FALSE(polled.ended());
  EXPECT_EQ(polled.frame(), fresh.frame());
}

TEST(RunTutorTest, TheScreenIsPresentedOnlyWhenItChanged) {
  ScriptedRun run({"", "", "", ""});
  // Start-up draws the main screen once; empty polls change nothing, so it is presented once.
  EXPECT_EQ(run.frontEnd().presentCount(), 1);
  EXPECT_EQ(run.frontEnd().lastPresented(), run.frame());
}

TEST(RunTutorTest, WithoutASeedTheRandomSourceIsSeededFromTheClock) {
  for (const std::int32_t clock : {0, 4'321, 8'639'999}) {
    HeadlessFrontEnd frontEnd;
    frontEnd.setClock(clock);
    Tutor tutor(frontEnd, TutorOptions{});
    EXPECT_FALSE(runTutorOn(tutor).finished);
    ScriptedRun seeded({}, static_cast<std::uint32_t>(clock));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(tutor.random.unit(), seeded.tutor().random.unit()) << "clock " << clock;
    }
  }
}

// A headless front end whose clock shows a reading of the system clock.
class ClockReadingFrontEnd : public HeadlessFrontEnd {
 public:
  explicit ClockReadingFrontEnd(ClockReading reading) : reading_(reading) {}
  TimeOfDay timeOfDay() override {
    ++asked_;
    return TimeOfDay(reading_);
  }
  int asked() const { return asked_; }

 private:
  ClockReading reading_;
  int asked_ = 0;
};

TEST(RunTutorTest, TheSeedIsTheLocalTimeOfDayOfTheClockAtStartUp) {
  // 2024-10-03 12:34:56.78 UTC, and the seed it gives in each zone: the hundredths since
  // that zone's midnight.
  const ClockReading reading{1'727'958'896, 78};
  const struct {
    const char* zone;
    std::uint32_t seed;
  } cases[] = {{"UTC0", 4'529'678U}, {"EST5", 2'729'678U}, {"JST-9", 7'769'678U}};
  for (const auto& c : cases) {
    testing::TimeZoneForTest zone(c.zone);
    ClockReadingFrontEnd frontEnd(reading);
    Tutor tutor(frontEnd, TutorOptions{});
    EXPECT_FALSE(runTutorOn(tutor).finished);
    EXPECT_EQ(frontEnd.asked(), 1) << "the clock is read once, as the tutor starts";
    std::mt19937 engine(c.seed);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(tutor.random.unit(), static_cast<double>(engine()) / 4294967296.0) << c.zone;
    }
  }
}

TEST(RunTutorTest, TheTimeZoneIsReadOnlyWhenTheFirstValueIsDrawn) {
  // Started in one zone and drawn from in another: the seed is the later zone's time of day,
  // so nothing of the zone was worked out before the draw.
  testing::TimeZoneForTest zone("UTC0");
  ClockReadingFrontEnd frontEnd({1'727'958'896, 78});
  Tutor tutor(frontEnd, TutorOptions{});
  EXPECT_FALSE(runTutorOn(tutor).finished);
  zone.set("EST5");
  std::mt19937 engine(hundredthsOfDay(7, 34, 56, 78));
  EXPECT_EQ(tutor.random.unit(), static_cast<double>(engine()) / 4294967296.0);
}

TEST(RunTutorTest, ASeedInTheOptionsTakesThePlaceOfTheClock) {
  HeadlessFrontEnd frontEnd;
  frontEnd.setClock(4'321);
  Tutor tutor(frontEnd, TutorOptions{1234U});
  EXPECT_FALSE(runTutorOn(tutor).finished);
  std::mt19937 engine(1234U);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tutor.random.unit(), static_cast<double>(engine()) / 4294967296.0) << "value " << i;
  }
}

TEST(RunTutorTest, TheSameSeedGivesTheSameRandomSequence) {
  ScriptedRun first({}, 1234U);
  ScriptedRun second({}, 1234U);
  ScriptedRun other({}, 1235U);
  const double a = first.tutor().random.unit();
  EXPECT_EQ(a, second.tutor().random.unit());
  EXPECT_NE(a, other.tutor().random.unit());
  for (int i = 0; i < 1000; ++i) {
    const double r = first.tutor().random.unit();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
}

}  // namespace
}  // namespace syllogrid
