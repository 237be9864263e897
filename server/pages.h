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

// The world table: rank, name, country, score and date of each row.
std::string WorldTablePage(const std::vector<ScoreRow>& rows);
// The game's home page and its news subscription page.
std::string HomePage();
std::string SubscribePage();
// A short page for an answer that is not a table: a refusal, an unknown path.
std::string MessagePage(const std::string& title, const std::string& text);

// [{"rank":1,"name":"..","country":"..","score":..,"date":"YYYY-MM-DD"},...]
std::string ScoresJson(const std::vector<ScoreRow>& rows);

// "YYYY-MM-DD" of a time in seconds since 1970, UTC.
std::string DateOf(std::int64_t time);
