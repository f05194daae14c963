// The outside services' configuration that ships with the game: the advert service
// (assets/settings/adverts.json: its application key, its platform name for analytics, the
// desktop's advert provider and the consent-location endpoint) and the pages the age gate and the
// settings window link to (assets/settings/links.json). Read once at start; plain data, it never talks to a service.
#pragma once

#include <string>
#include <string_view>

namespace vx {

struct AdvertSettings {
  // The game's key with the mediation service: 9 lower-case hexadecimal digits.
  std::string appKey;
  // The mediation service's platform name, sent with every advert impression.
  std::string adPlatform;
  // The desktop program's advert provider: "none" or "house".
  std::string provider;
  // The consent-location service's address (the check asks its path "/getconfig/pubvendors");
  // empty: no request, the location counts as unknown.
  std::string locationEndpoint;

  // Reads the settings text; file only names it in messages. Throws std::runtime_error naming the
  // file and the entry for text that is not a JSON object, a missing, unknown or non-text entry, an
  // application key that is not 9 lower-case hexadecimal digits, or an unknown provider.
  static AdvertSettings Parse(std::string_view jsonText, const std::string& file);
};

// Web pages opened in the device's browser; an empty address hides the control that opens it.
struct PageAddresses {
  std::string privacyPolicy;
  std::string termsOfService;
  std::string socialPage;  // the game's page on a social network

  // As AdvertSettings::Parse, for the entries "privacyPolicy", "termsOfService" and "socialPage".
  static PageAddresses Parse(std::string_view jsonText, const std::string& file);
};

}  // namespace vx
