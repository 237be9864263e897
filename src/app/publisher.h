// The publisher's web server: its host, and the four addresses the game
// opens there (the site, the subscription page, a mail to a friend and the
// world high-score page).
#pragma once

#include <string>

// Which of the publisher's addresses a link opens.
enum class LinkKind { kPublisherSite, kSubscribe, kMailFriend, kWorldTable };

// The settings of the publisher's server, in one place. Tests point the
// host elsewhere.
struct PublisherSettings {
  std::string host = "www.tolvenyx.example";

  static PublisherSettings Defaults() { return {}; }
};

// The address a link opens, ready to be handed to the desktop as it is.
std::string LinkTarget(LinkKind kind, const PublisherSettings& publisher);

// Percent-encodes everything but letters, digits and "-._~", byte by byte.
std::string UrlEncode(const std::string& text);
