// The pages the score server shows in a browser and its JSON list. Every
// text that came from a player is escaped.
#pragma once

#include <string>
#include <vector>

#include "score_store.h"

// Text made safe inside HTML elements and quoted attributes.
std::string HtmlEscape(const std::string& text);
// Text made safe inside a JSON string.
std::string JsonEscape(const std::string& text);

// The world table of verified records: rank, name, country, score, date,
// when its recording was played back and a link to download it.
std::string WorldTablePage(const std::vector<ScoreRow>& rows);
// The records not verified: each says whether its recording waits to be
// played, was refused (and why) or never came.
std::string UnverifiedPage(const std::vector<ScoreRow>& rows);
// Where a record's recording is downloaded.
std::string RecordingAddress(std::int64_t id);
// The game's home page and its news subscription page.
std::string HomePage();
std::string SubscribePage();
// A short page for an answer that is not a table: a refusal, an unknown path.
std::string MessagePage(const std::string& title, const std::string& text);

// [{"rank":1,"name":"..","country":"..","score":..,"date":"YYYY-MM-DD",
//   "verified":true,"verifiedOn":"YYYY-MM-DD","recording":"/recording/ID"},...];
// a record not verified has "verified":false,"state":"none|pending|refused".
std::string ScoresJson(const std::vector<ScoreRow>& rows);

// "YYYY-MM-DD" of a time in seconds since 1970, UTC.
std::string DateOf(std::int64_t time);
