// The services a backend hands to the platform layer once at start-up, as one struct of
// interface references. Beyond this struct there are no global services: every part reaches
// them through the Engine. A backend that lacks a feature passes its "none" implementation.
#pragma once

namespace vx {

class InputDevice;
class AudioDevice;
class DeviceInfo;
class HttpClient;
class AdsService;
class AnalyticsService;
class GamesService;
class NotificationService;
class ReviewService;
class FileStorage;

struct Services {
  InputDevice& input;
  AudioDevice& audio;
  DeviceInfo& device;
  HttpClient& http;
  AdsService& ads;
  AnalyticsService& analytics;
  GamesService& games;
  NotificationService& notifications;
  ReviewService& review;
  FileStorage& files;
};

}  // namespace vx
