// Restarts and links: what a restarted program resumes (the restart record
// and the running level), the display switch that needs a restart, and the
// publisher's links, which full screen opens only through a restart.
#pragma once

#include <cstdint>
#include <string>

#include "app/desktop.h"
#include "game/stored_files.h"
#include "online/publisher.h"

class TMainForm;

// What the bottom of the screen says when a link could not be opened: where
// the page is, for the player to open it by hand.
std::string LinkNotOpenedNotice(LinkKind kind, const std::string& target);

class Restarts {
 public:
  Restarts(TMainForm& host, const DesktopServices& desktop, const PublisherSettings& publisher)
      : host_(host), desktop_(desktop), publisher_(publisher) {}

  bool StartedFromRestart() const { return RestartRecord.bytes[TRestartRecord::kRestarted] != 0; }
  // Opens one of the publisher's addresses: in the window at once (the
  // window steps aside), in full screen through a restart.
  void OpenLink(LinkKind kind);
  // The links a restart was made to open.
  void OpenRequestedLinks();
  // Writes what a restarted program resumes: the running level, if there is
  // one, and the restart record. False when something could not be written;
  // no restart may follow then, and no restart record is left behind.
  bool PrepareRestart(std::uint8_t startAtOnce);
  // The record a restarted program resumes in `state` (the wait while a
  // result goes resumes as the question before it). False when it could not
  // be written (nothing is restarted then).
  bool WriteRestartRecord(std::uint8_t startAtOnce, std::uint8_t state);
  // Window and full screen change places through a restart.
  void DisplaySwitch();

  TRestartRecord RestartRecord;

 private:
  TMainForm& host_;
  const DesktopServices& desktop_;
  const PublisherSettings& publisher_;
};
