/*
 * Builds the main form on a pretend desktop and drives it by calling its handlers directly; Start
 * comes before the calls that play frames.
 */
#include "support/program.h"

namespace testsupport {

ProgramTest::ProgramTest() {
  DesktopServices desktop;
  // The flags are read at each call, so a test may change them after construction.
  desktop.openDocument = [this](const std::string& target) {
    if (openerPresent_) opened_.push_back(target);
    return openerPresent_ && openerWorks_;
  };
  desktop.canOpenDocuments = [this] { return openerPresent_; };
  form_ = std::make_unique<TMainForm>(kSeed, desktop);
}

ProgramTest::~ProgramTest() {
  // Members die in reverse order, so without this opened_ would go before the form whose callback
  // writes to it.
  form_.reset();
}

void ProgramTest::Start() {
  form_->FormCreate();
  form_->ThreeImpactInit();
}

void ProgramTest::Play(int frames) {
  engine::RunFrames(form_->Handlers(), frames);
}

void ProgramTest::UseScoreServerAt(const std::string& host) {
  PublisherSettings publisher = form_->Publisher();
  publisher.host = host;
  form_->UseScoreServer(publisher);
}

void ProgramTest::SkipIntro() {
  // The cap of 1000 frames ends the loop even if the timer never runs out.
  for (int i = 0; i < 1000 && form_->Scenery().IntroTimer > 0; ++i) Play(1);
}

}  // namespace testsupport
