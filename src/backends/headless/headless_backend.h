// HeadlessBackend: everything a headless run needs in one place: scripted input, the recording
// fakes of every service, in-memory files, and a fixed-step clock (1/60 s by default) that drives
// the Engine and the fakes that follow time. Deterministic: the same seed and script give the same
// run. Never touches a display, a sound device, the network or the disk.
#pragma once

#include "backends/headless/fake_services.h"
#include "backends/headless/scripted_input.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace vx {

class HeadlessBackend {
 public:
  static constexpr double kDefaultStep = 1.0 / 60.0;

  explicit HeadlessBackend(double step = kDefaultStep) : step_(step) {}
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Services GetServices();
  // Runs frames of one fixed step each, advancing the fake sound device and clock with them.
  void Step(Engine& engine, int frames = 1);
  double StepSeconds() const { return step_; }

  ScriptedInput input;
  FakeAudio audio;
  FakeDevice device;
  FakeHttp http;
  FakeAds ads;
  RecordingAnalytics analytics;
  FakeGamesService games;
  RecordingNotifications notifications;
  FakeReview review;
  MemoryStorage files;

 private:
  double step_;
};

}  // namespace vx
