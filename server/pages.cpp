/*
 * Builds the site's HTML pages and the JSON list as strings, from rows the caller has already
 * chosen and sorted. Each page function assembles a body, and Document puts the shared head, style
 * and heading around it. The functions keep no state, so they can run on several threads at once.
 * Text from a row is escaped at the point where it is inserted, with HtmlEscape for pages and
 * JsonEscape for the list.
 */
#include "pages.h"

#include <cstdio>
#include <ctime>

#include "online/score_server.h"

namespace {

// The game's colours: night-sky navy, sky blue, the menus' red and purple
// texts, the diamonds' yellow and the panels' cream.
constexpr const char* kStyle = R"(<style>
:root { color-scheme: dark; }
* { box-sizing: border-box; }
body { margin: 0; min-height: 100vh; font: 17px/1.45 "Comic Neue", "Comic Sans MS", system-ui, sans-serif;
  color: #fff1cc; background: linear-gradient(#242e73, #3b5fb8 60%, #7ac7ff); }
main { max-width: 46rem; margin: 0 auto; padding: 1.2rem 0.8rem 2rem; }
h1 { margin: 0 0 0.2rem; font-size: 2.1rem; color: #ffd62e; text-shadow: 2px 2px 0 #1f1429; }
h1 a { color: inherit; text-decoration: none; }
p.lead { margin: 0 0 1rem; color: #ffe7b8; }
a { color: #ffd62e; }
nav { display: flex; gap: 1rem; flex-wrap: wrap; margin-bottom: 1rem; }
.panel { background: rgba(31, 20, 41, 0.78); border: 3px solid #1f1429; border-radius: 14px;
  padding: 0.8rem; box-shadow: 0 4px 0 #1f1429; }
table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
th { text-align: left; color: #ff3333; font-size: 0.85rem; text-transform: uppercase;
  letter-spacing: 0.05em; padding: 0.3rem 0.4rem; border-bottom: 2px solid #a63399; }
td { padding: 0.35rem 0.4rem; border-bottom: 1px solid rgba(166, 51, 153, 0.35); }
tr:nth-child(-n+3) td { color: #ffd62e; font-weight: bold; }
td.rank, th.rank { width: 2.6rem; text-align: right; }
td.score, th.score { text-align: right; color: #ff8aa8; font-weight: bold; }
td.date { color: #c5b8d8; font-size: 0.9rem; white-space: nowrap; }
td.name { overflow-wrap: anywhere; }
td.state { color: #c5b8d8; font-size: 0.9rem; }
.verified { color: #8fe388; }
.empty { text-align: center; padding: 1.5rem; color: #ffe7b8; }
footer { margin-top: 1.2rem; font-size: 0.85rem; color: #dce9ff; }
@media (max-width: 480px) {
  body { font-size: 15px; }
  h1 { font-size: 1.6rem; }
  td, th { padding: 0.3rem 0.2rem; }
  td.date { font-size: 0.78rem; }
  .panel { padding: 0.4rem; }
}
</style>)";

// The two arguments are treated differently: `title` is plain text and is escaped here, while
// `body` is inserted as markup, so its maker must already have escaped any foreign text in it.
std::string Document(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         HtmlEscape(title) + "</title>\n" + kStyle +
         "\n</head>\n<body>\n<main>\n<h1><a href=\"/\">Tolvenyx</a></h1>\n" + body +
         "</main>\n</body>\n</html>\n";
}

std::string Navigation() {
  return std::string("<nav><a href=\"/\">The game</a><a href=\"") + HtmlEscape(kWorldTablePath) +
         "\">World table</a><a href=\"/unverified\">Not verified</a>"
         "<a href=\"/subscribe\">Stay in touch</a></nav>\n";
}

}  // namespace

// Works for element text and for attribute values in either kind of quotes. It reads the input
// once and never its own output, so "<b>" becomes "&lt;b&gt;". Calling it on text already escaped
// would show the entities to the reader: "&lt;" would turn into "&amp;lt;".
std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Gives only the inside of a JSON string; the caller writes the quotes around it. Bytes of 0x80
// and above pass through unchanged, so UTF-8 text stays UTF-8.
std::string JsonEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would pass the test for
    // being below 0x20. The cast keeps them out of that branch.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

// The date is in UTC, so it does not depend on the server's time zone: 0 gives 1970-01-01 and
// 86399 still does. gmtime_r fills a local struct, where gmtime would share one between threads.
std::string DateOf(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// The table's link and the JSON list both take the path from here, so they cannot drift apart. It
// has no host, and a reader resolves it against the server the list came from.
std::string RecordingAddress(std::int64_t id) {
  return "/recording/" + std::to_string(id);
}

// Expects only verified rows, best first. It does not look at row.verification and writes
// "verified" with the date of row.checked for each row it is given, so the choice of rows lies
// with the caller.
std::string WorldTablePage(const std::vector<ScoreRow>& rows) {
  std::string body =
      "<p class=\"lead\">The world's best Tolvenyx players. Every game here was played back "
      "from its recording to exactly its score.</p>\n" +
      Navigation();
  body += "<div class=\"panel\">\n";
  if (rows.empty()) {
    body += "<p class=\"empty\">No scores yet: be the first on the table!</p>\n";
  } else {
    body +=
        "<table>\n<thead><tr><th class=\"rank\">#</th><th>Name</th><th>Country</th>"
        "<th class=\"score\">Score</th><th>Date</th><th>Verified</th><th>Game</th></tr></thead>\n"
        "<tbody>\n";
    int rank = 0;
    for (const ScoreRow& row : rows) {
      // The rank is the row's place in the list, counted from 1. Two rows with equal scores still
      // get different ranks.
      body += "<tr><td class=\"rank\">" + std::to_string(++rank) + "</td><td class=\"name\">" +
              HtmlEscape(row.name) + "</td><td>" + HtmlEscape(row.country) +
              "</td><td class=\"score\">" + std::to_string(row.score) + "</td><td class=\"date\">" +
              DateOf(row.time) + "</td><td class=\"date verified\">verified " +
              DateOf(row.checked) + "</td><td><a href=\"" + RecordingAddress(row.id) +
              "\" download>recording</a></td></tr>\n";
    }
    body += "</tbody>\n</table>\n";
  }
  body +=
      "</div>\n<footer>Send your record from the game: after a new high score it asks whether "
      "to send it, and its recording goes with it. Records not yet verified are on <a "
      "href=\"/unverified\">their own page</a>. Also as <a href=\"/scores.json\">JSON</a>."
      "</footer>\n";
  return Document("Tolvenyx world table", body);
}

// Shows why each row is off the world table instead of giving it a rank. An empty list is good
// news here and gets its own sentence.
std::string UnverifiedPage(const std::vector<ScoreRow>& rows) {
  std::string body =
      "<p class=\"lead\">Records that are not on the world table: their game has not been "
      "played back to their score.</p>\n" +
      Navigation() + "<div class=\"panel\">\n";
  if (rows.empty()) {
    body += "<p class=\"empty\">Every record is verified.</p>\n";
  } else {
    body +=
        "<table>\n<thead><tr><th>Name</th><th>Country</th><th class=\"score\">Score</th>"
        "<th>Date</th><th>Recording</th></tr></thead>\n<tbody>\n";
    for (const ScoreRow& row : rows) {
      // This string goes into the page as markup without further escaping, so each case has to
      // leave it ready for that.
      std::string state;
      // There is no default case, so compilers that check switches over enums can point here when
      // a value is added. Until it has a case, its cell would stay empty.
      switch (row.verification) {
        case Verification::kNone:
          state = "no recording";
          break;
        case Verification::kPending:
          state = "pending: waits to be played back";
          break;
        case Verification::kRefused:
          // The refusal is the one part of the state that is not fixed text or a date, so it is
          // escaped here. The date tells when the playback was judged, not when the record was
          // sent.
          state = "refused " + DateOf(row.checked) + ": " + HtmlEscape(row.refusal);
          break;
        case Verification::kVerified:
          state = "verified";
          break;
      }
      body += "<tr><td class=\"name\">" + HtmlEscape(row.name) + "</td><td>" +
              HtmlEscape(row.country) + "</td><td class=\"score\">" + std::to_string(row.score) +
              "</td><td class=\"date\">" + DateOf(row.time) + "</td><td class=\"state\">" + state +
              "</td></tr>\n";
    }
    body += "</tbody>\n</table>\n";
  }
  body += "</div>\n";
  return Document("Tolvenyx: records not verified", body);
}

std::string HomePage() {
  return Document(
      "Tolvenyx",
      "<p class=\"lead\">A 2D arcade platform game: a small cosmonaut lands in a UFO, "
      "walks and jumps across floating platforms and collects every diamond before the level "
      "time runs out.</p>\n" +
          Navigation() +
          "<div class=\"panel\">\n<p>Knock the four kinds of walking enemies over with missiles, "
          "catch what the raven drops (bananas, pears, clocks, extra lives and a freezing "
          "snowflake) and, every fifth level, the rising balloons.</p>\n"
          "<p>Beat a score in your local top ten and the game offers to send it here, to the "
          "<a href=\"" +
          HtmlEscape(kWorldTablePath) +
          "\">world table</a>.</p>\n</div>\n"
          "<footer>This table is run by whoever hosts this server.</footer>\n");
}

std::string SubscribePage() {
  return Document("Tolvenyx: stay in touch",
                  "<p class=\"lead\">Stay in touch with the world table.</p>\n" + Navigation() +
                      "<div class=\"panel\">\n<p>This server keeps no mailing list and asks for no "
                      "address: it stores only the name, country and score a game sends.</p>\n"
                      "<p>To follow the best players, bookmark the <a href=\"" +
                      HtmlEscape(kWorldTablePath) +
                      "\">world table</a>, or let a program read the same list as <a "
                      "href=\"/scores.json\">JSON</a>.</p>\n</div>\n");
}

// Takes both arguments as plain text: `text` is escaped here and `title` in Document. A caller
// that escaped them first would have them escaped twice, and markup in them shows as text.
std::string MessagePage(const std::string& title, const std::string& text) {
  return Document("Tolvenyx: " + title,
                  Navigation() + "<div class=\"panel\"><p>" + HtmlEscape(text) + "</p></div>\n");
}

// An empty list gives "[]" and a newline, which is still valid JSON. Rows keep the caller's order,
// and each object says by its "verified" field which of the two sets of further fields follows.
std::string ScoresJson(const std::vector<ScoreRow>& rows) {
  std::string json = "[";
  int rank = 0;
  for (const ScoreRow& row : rows) {
    // The rank is still that of the row before, so 0 means the first row and no comma. It is
    // raised only in the next statement, which writes 1 for that row.
    if (rank > 0) json += ",";
    json += "{\"rank\":" + std::to_string(++rank) + ",\"name\":\"" + JsonEscape(row.name) +
            "\",\"country\":\"" + JsonEscape(row.country) +
            "\",\"score\":" + std::to_string(row.score) + ",\"date\":\"" + DateOf(row.time) +
            "\",\"verified\":" + (row.verification == Verification::kVerified ? "true" : "false");
    // A verified row gets "verifiedOn" and "recording"; another row gets "state" instead. Readers
    // therefore cannot count on a recording's path being there.
    if (row.verification == Verification::kVerified) {
      json += ",\"verifiedOn\":\"" + DateOf(row.checked) + "\",\"recording\":\"" +
              RecordingAddress(row.id) + "\"";
    } else {
      json += ",\"state\":\"" + std::string(VerificationName(row.verification)) + "\"";
    }
    json += "}";
  }
  return json + "]\n";
}
