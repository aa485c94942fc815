// Interpolation curves and property modifiers driving real audio objects.
#include <gtest/gtest.h>

#include "ManualAudioOutput.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "audio/CDConfig.h"
#include "audio/CDFloatInterpolator.h"
#include "audio/CDLongAudioSource.h"
#include "audio/CDLongAudioSourceFader.h"
#include "audio/CDPropertyModifier.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundEngineFader.h"
#include "audio/CDSoundSource.h"
#include "audio/CDSoundSourceFader.h"
#include "audio/CDSoundSourcePanner.h"
#include "audio/CDSoundSourcePitchBender.h"
#include "engine/base/CCPoolStack.h"
#include "host/foundation/RunLoop.h"

using namespace Chime;

// Each case builds an interpolator for one curve and reads it at t; exponential rows compare
// within a tolerance, the rest exactly. The S-curve is slow at its ends: 0.15625 of the span at
// t=0.25, 0.5 at the middle. Past t=1 a curve gives its end value (9 for 3 to 9 at 1.5). The
// unknown type 7 gives 0 at the middle but its end value at t=1.
TEST(Interpolator, CurveTable) {
  struct Case {
    int type;
    float start, end, t, expected, tolerance;
  } cases[] = {
      {kIT_Linear, 0, 1, 0.25f, 0.25f, 0},       {kIT_Linear, 2, 4, 0.5f, 3.0f, 0},
      {kIT_SCurve, 0, 1, 0.5f, 0.5f, 0},         {kIT_SCurve, 0, 1, 0.25f, 0.15625f, 0},
      {kIT_Exponential, 0, 1, 0.0f, 0.0f, 0},    {kIT_Exponential, 0, 1, 0.5f, 0.03025f, 1e-5f},
      {kIT_Exponential, 1, 0, 0.5f, 0.03125f, 1e-5f}, {kIT_Exponential, 1, 0, 0.0f, 1.0f, 0},
      {7, 0, 1, 0.5f, 0.0f, 0},  // unknown curve
      {kIT_Linear, 0, 1, 1.0f, 1.0f, 0},         {kIT_SCurve, 3, 9, 1.5f, 9.0f, 0},
      {kIT_Exponential, 0, 1, 1.0f, 1.0f, 0},    {7, 0, 5, 1.0f, 5.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " t=" << c.t);
    auto* i = new CDFloatInterpolator();
    i->init(c.type, c.start, c.end);
    if (c.tolerance == 0) EXPECT_FLOAT_EQ(i->interpolate(c.t), c.expected);
    else EXPECT_NEAR(i->interpolate(c.t), c.expected, c.tolerance);
    // Each interpolator is released after its own case.
    i->release();
  }
}

// init retains the target, raising its count from 1 to 2, and releasing the modifier gives that
// back. The setters read back what they set; the base modify writes no property, so the read stays
// 0, and stopping at completion is off until set.
TEST(PropertyModifier, ValuesGoToTheInterpolatorAndTheBaseDrivesNothing) {
  auto* target = new canvas::CCObject();
  auto* m = new CDPropertyModifier();
  m->init(target, kIT_Linear, 0.0f, 1.0f);
  EXPECT_EQ(target->retainCount(), 2u);
  m->setEndValue(3.0f);
  EXPECT_FLOAT_EQ(m->endValue(), 3.0f);
  m->setStartValue(1.0f);
  EXPECT_FLOAT_EQ(m->startValue(), 1.0f);
  m->setInterpolationType(kIT_SCurve);
  EXPECT_EQ(m->interpolationType(), kIT_SCurve);
  m->modify(0.5f);
  EXPECT_FLOAT_EQ(m->_getTargetProperty(), 0.0f);
  EXPECT_FALSE(m->stopTargetWhenComplete());
  m->release();
  EXPECT_EQ(target->retainCount(), 1u);
  target->release();
}

// A real engine with buffer 0 holding 8000 silent samples (16000 bytes, one second at 8000 Hz)
// gives the faders a source and an engine to drive.
TEST(PropertyModifier, FadersDriveTheirAudioObjects) {
  auto* engine = new CDSoundEngine();
  engine->init();
  ASSERT_TRUE(engine->functioning());
  std::vector<short> pcm(8000, 0);
  ASSERT_TRUE(engine->loadBufferFromData(0, pcm.data(), AL_FORMAT_MONO16, 16000, 8000));
  CDSoundSource* source = engine->soundSourceForSound(0, 0);
  ASSERT_NE(source, nullptr);

  // Each run builds a linear modifier, moves it halfway and reads the property back before
  // releasing it: gain 0.5, pan 0 between -1 and 1, pitch 1.5, and master gain 0.5 on the way down
  // from 1.
  auto run = [](CDPropertyModifier* m, canvas::CCObject* target, float from, float to) {
    m->init(target, kIT_Linear, from, to);
    m->modify(0.5f);
    const float half = m->_getTargetProperty();
    m->release();
    return half;
  };
  EXPECT_FLOAT_EQ(run(new CDSoundSourceFader(), source, 0.0f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(run(new CDSoundSourcePanner(), source, -1.0f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(run(new CDSoundSourcePitchBender(), source, 1.0f, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(run(new CDSoundEngineFader(), engine, 1.0f, 0.0f), 0.5f);

  // Complete with a stop: the source and the engine stop.
  ASSERT_TRUE(source->play());
  auto* fader = new CDSoundSourceFader();
  fader->init(source, kIT_Exponential, 1.0f, 0.0f);
  // With the stop flag set, reaching t=1 of the exponential 1-to-0 fade leaves the gain at 0 and
  // stops the playing source.
  fader->setStopTargetWhenComplete(true);
  fader->modify(1.0f);
  EXPECT_FLOAT_EQ(source->gain(), 0.0f);
  EXPECT_FALSE(source->isPlaying());
  fader->release();

  // The true last argument plays buffer 0 as fire-and-forget. A modify at 2.0, past the end, sets
  // the master gain to the end value 0.25, and the stop flag stops that sound, read straight from
  // OpenAL.
  const ALuint fireAndForget = engine->playSound(0, 0, 1, 0, 1, true);
  auto* engineFader = new CDSoundEngineFader();
  engineFader->init(engine, kIT_Linear, 1.0f, 0.25f);
  engineFader->setStopTargetWhenComplete(true);
  engineFader->modify(2.0f);
  EXPECT_FLOAT_EQ(engine->masterGain(), 0.25f);
  ALint state = 0;
  alGetSourcei(fireAndForget, AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, AL_STOPPED);
  engineFader->release();

  // A target of the wrong class is left alone.
  auto* wrong = new CDLongAudioSourceFader();
  wrong->init(engine, kIT_Linear, 0.0f, 1.0f);
  // A long-audio fader given the engine writes nothing, so its read stays 0.
  wrong->modify(0.5f);
  EXPECT_FLOAT_EQ(wrong->_getTargetProperty(), 0.0f);
  wrong->release();

  // The pool is popped before the engine is released.
  canvas::CCPoolStack::sharedPoolStack()->pop();
  engine->release();
}

// A 0.2 s tone plays through the manual output. The S-curve is 0.5 at its middle (see CurveTable),
// so halfway from 1.0 to 0.2 is 1.0 - 0.8 × 0.5 = 0.6, and the source keeps playing because the
// stop waits for completion. At t=1 the 0.2 volume reaches the player too, and the stop leaves the
// source paused rather than stopped.
TEST(PropertyModifier, LongAudioFaderSetsTheEndVolumeAndPauses) {
  soundfixtures::ManualAudioOutput::Install manual;
  testsupport::TempDir dir;
  ASSERT_TRUE(soundfixtures::writeTone(dir.file("m.wav"), soundfixtures::kWav16, 1, 8000, 0.2));
  auto* source = new CDLongAudioSource();
  source->init();
  source->load(dir.file("m.wav"));
  source->play();
  ASSERT_TRUE(source->isPlaying());
  auto* fader = new CDLongAudioSourceFader();
  fader->init(source, kIT_SCurve, 1.0f, 0.2f);
  fader->setStopTargetWhenComplete(true);
  fader->modify(0.5f);
  EXPECT_FLOAT_EQ(source->volume(), 0.6f);
  EXPECT_TRUE(source->isPlaying());
  fader->modify(1.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.2f);
  EXPECT_FLOAT_EQ(source->audioSourcePlayer()->volume(), 0.2f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->paused());
  fader->release();
  source->release();
  host::RunLoop::main().runOnce();
}
