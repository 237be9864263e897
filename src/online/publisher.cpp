#include "online/publisher.h"

#include <cstdio>

namespace {

constexpr const char* kSubscribePath = "/subscribe";

// The mail to a friend. The dash between the two halves of the subject is
// an en dash, written in UTF-8 so that mail programs show it as one.
constexpr const char* kMailSubject = " The Best Free Games \u2013 Try it now!";
constexpr const char* kMailBody = "Hello, take a look at the real free games: ";

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string SiteRoot(const PublisherSettings& publisher) {
  return ServerAddress(publisher, "");
}

}  // namespace

std::string UrlEncode(const std::string& text) {
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (Unreserved(byte)) {
      encoded += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      encoded += escape;
    }
  }
  return encoded;
}

std::string LinkTarget(LinkKind kind, const PublisherSettings& publisher) {
  switch (kind) {
    case LinkKind::kPublisherSite:
      return SiteRoot(publisher) + "/";
    case LinkKind::kSubscribe:
      return SiteRoot(publisher) + kSubscribePath;
    case LinkKind::kMailFriend:
      // No recipient: the player's mail program asks whom to send it to.
      return std::string("mailto:?subject=") + UrlEncode(kMailSubject) +
             "&body=" + UrlEncode(kMailBody + publisher.host);
    case LinkKind::kWorldTable:
      return SiteRoot(publisher) + kWorldTablePath;
  }
  return {};
}
