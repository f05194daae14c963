/*
 * Turns an advert event into fixed lower-case text for log lines, through one switch that keeps no
 * state.
 */
#include "platform/ads.h"

namespace vx {

// The result points at a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* AdEventName(AdEvent event) {
  // There is no default case, so a compiler that checks enum switches can report an enumerator
  // added without its text.
  switch (event) {
    case AdEvent::RewardedVideoShowFailed:
      return "rewarded video show failed";
    case AdEvent::InterstitialLoadFailed:
      return "interstitial load failed";
    case AdEvent::OfferwallShowFailed:
      return "offerwall show failed";
    case AdEvent::OfferwallCreditsFailed:
      return "offerwall credits failed";
    // The word "instance" is what tells these texts from the unit-wide ones, so a log search for
    // one group does not match the other.
    case AdEvent::RewardedVideoInstanceLoadFailed:
      return "rewarded video instance load failed";
    case AdEvent::RewardedVideoInstanceShowFailed:
      return "rewarded video instance show failed";
    case AdEvent::InterstitialInstanceLoadFailed:
      return "interstitial instance load failed";
    case AdEvent::InterstitialInstanceShowFailed:
      return "interstitial instance show failed";
    case AdEvent::RewardedVideoAvailabilityChanged:
      return "rewarded video availability changed";
    case AdEvent::OfferwallAvailable:
      return "offerwall available";
    case AdEvent::RewardedVideoOpened:
      return "rewarded video opened";
    case AdEvent::RewardedVideoClosed:
      return "rewarded video closed";
    case AdEvent::RewardedVideoStarted:
      return "rewarded video started";
    case AdEvent::RewardedVideoEnded:
      return "rewarded video ended";
    case AdEvent::RewardedVideoClicked:
      return "rewarded video clicked";
    case AdEvent::InterstitialReady:
      return "interstitial ready";
    case AdEvent::OfferwallOpened:
      return "offerwall opened";
    case AdEvent::OfferwallClosed:
      return "offerwall closed";
    case AdEvent::RewardedVideoInstanceLoaded:
      return "rewarded video instance loaded";
    case AdEvent::RewardedVideoInstanceOpened:
      return "rewarded video instance opened";
    case AdEvent::RewardedVideoInstanceClicked:
      return "rewarded video instance clicked";
    case AdEvent::RewardedVideoInstanceRewarded:
      return "rewarded video instance rewarded";
    case AdEvent::RewardedVideoInstanceClosed:
      return "rewarded video instance closed";
    case AdEvent::InterstitialInstanceReady:
      return "interstitial instance ready";
    case AdEvent::InterstitialInstanceOpened:
      return "interstitial instance opened";
    case AdEvent::InterstitialInstanceClicked:
      return "interstitial instance clicked";
    case AdEvent::InterstitialInstanceClosed:
      return "interstitial instance closed";
  }
  // Reached only by a value outside the enumerators: they run from 0 to 26, so a cast 27 ends
  // here. The result is therefore never null and can go straight into a format string.
  return "unknown advert event";
}

}  // namespace vx
