// The publisher's web server: its host, and the four addresses the game
// opens there (the site, the subscription page, a mail to a friend and the
// world high-score page).
#pragma once

#include <string>

#include "online/score_server.h"

// Which of the publisher's addresses a link opens.
enum class LinkKind { kPublisherSite, kSubscribe, kMailFriend, kWorldTable };

// The publisher's server is the score script's server: one host, one set
// of settings. Tests point the host elsewhere.
using PublisherSettings = ScoreServerSettings;

// The address a link opens, ready to be handed to the desktop as it is.
std::string LinkTarget(LinkKind kind, const PublisherSettings& publisher);

// Percent-encodes everything but letters, digits and "-._~", byte by byte.
std::string UrlEncode(const std::string& text);
