// Frame time: scaled and unscaled frame delta, time scale, total scaled time, real time since
// start, frame count and the target frame rate that backends pace themselves by. Advanced once
// per frame by the Engine; read by everything else.
#pragma once

namespace vx {

class Time {
 public:
  // Starts a new frame that lasted unscaledDelta real seconds (negative counts as 0; a long stall
  // is capped at maximumDelta so that game time never jumps by more than that in one frame).
  void BeginFrame(double unscaledDelta);

  double DeltaTime() const { return delta_; }             // scaled seconds
  double UnscaledDeltaTime() const { return unscaled_; }  // real seconds
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  double TimeSinceStart() const { return time_; }  // scaled seconds since start
  double RealtimeSinceStartup() const { return realtime_; }
  long FrameCount() const { return frameCount_; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static constexpr double kMaximumDelta = 1.0 / 3.0;

 private:
  double delta_ = 0, unscaled_ = 0, time_ = 0, realtime_ = 0;
  float timeScale_ = 1;
  long frameCount_ = 0;
  int targetFrameRate_ = 60;
};

}  // namespace vx
