/*
 * Runs ParseCommandLine over two tables of argument lists, one that must parse and one that must
 * be refused. Every list begins with the program's name, as argv does. A parsed line is compared
 * field by field; a refused one is judged by the text left in the error string.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Display = CommandLine::Display;

TEST(CommandLineTest, OptionsAreReadAndOnlyTheFolderIsPassedToARestart) {
  struct Case {
    std::vector<std::string> arguments;
    bool help;
    bool version;
    Display display;
    std::string dataFolder;
    // Expected in split form whichever way the folder was given: "--data-dir=saves" comes back as
    // the two words "--data-dir" and "saves". Display options and the score server leave it empty.
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {{"tolvenyx"}, false, false, Display::kFromSettings, "", {}},
      {{"tolvenyx", "--help"}, true, false, Display::kFromSettings, "", {}},
      {{"tolvenyx", "-h"}, true, false, Display::kFromSettings, "", {}},
      {{"tolvenyx", "--version"}, false, true, Display::kFromSettings, "", {}},
      {{"tolvenyx", "-V"}, false, true, Display::kFromSettings, "", {}},
      {{"tolvenyx", "--window"}, false, false, Display::kWindow, "", {}},
      {{"tolvenyx", "--window", "--full-screen"}, false, false, Display::kFullScreen, "", {}},
      {{"tolvenyx", "--data-dir", "/tmp/a b"},
       false,
       false,
       Display::kFromSettings,
       "/tmp/a b",
       {"--data-dir", "/tmp/a b"}},
      {{"tolvenyx", "--full-screen", "--data-dir=saves"},
       false,
       false,
       Display::kFullScreen,
       "saves",
       {"--data-dir", "saves"}},
      // The score settings read the server's address themselves; the parser
      // only has to let it through.
      {{"tolvenyx", "--score-server", "127.0.0.1:8080", "--window"},
       false,
       false,
       Display::kWindow,
       "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::string error;
    const auto line = ParseCommandLine(c.arguments, &error);
    // Ends the whole test on a failure, since the lines below dereference the result.
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->help, c.help);
    EXPECT_EQ(line->version, c.version);
    EXPECT_EQ(line->display, c.display);
    EXPECT_EQ(line->dataFolder, c.dataFolder);
    EXPECT_EQ(line->kept, c.kept);
  }
}

TEST(CommandLineTest, BadOptionsSayWhatWasWrong) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // A missing value and an empty one are told apart: "--data-dir" as the last word needs a value,
  // "--data-dir=" needs a folder.
  const Case cases[] = {
      {{"tolvenyx", "--fullscreen"}, "unknown option --fullscreen"},
      {{"tolvenyx", "-x"}, "unknown option -x"},
      {{"tolvenyx", "--data-dir"}, "--data-dir needs a value"},
      {{"tolvenyx", "--score-server"}, "--score-server needs a value"},
      {{"tolvenyx", "--data-dir="}, "--data-dir needs a folder"},
      {{"tolvenyx", "--window=yes"}, "--window=yes takes no value"},
      {{"tolvenyx", "level3"}, "unexpected argument 'level3'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.arguments, &error));
    // Searched for rather than compared whole, so the message may have other text around it, such
    // as the pointer to --help that the next line requires.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("--help"), std::string::npos) << error;
  }
}

}  // namespace
