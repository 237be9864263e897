#include "app/restarts.h"

#include "app/main_form.h"
#include "app/state_table.h"
#include "engine/backend.h"
#include "engine/host.h"
#include "game/game.h"

namespace {

int LinkByte(LinkKind kind) {
  switch (kind) {
    case LinkKind::kPublisherSite:
      return TRestartRecord::kOpenSite;
    case LinkKind::kSubscribe:
      return TRestartRecord::kOpenSubscribe;
    case LinkKind::kMailFriend:
      return TRestartRecord::kOpenMail;
    case LinkKind::kWorldTable:
      return TRestartRecord::kOpenWorldTable;
  }
  return TRestartRecord::kOpenSite;
}

}  // namespace

std::string LinkNotOpenedNotice(LinkKind kind, const std::string& target) {
  if (kind == LinkKind::kMailFriend) return "No mail program could be started.";
  return "Open " + target + " in your browser";
}

void Restarts::OpenLink(LinkKind kind) {
  // Without a program to open the link, stepping aside for it (or restarting
  // to do so) would only make the game vanish: the game says where the page
  // is and stays as it was.
  const bool canOpen =
      desktop_.openDocument && (!desktop_.canOpenDocuments || desktop_.canOpenDocuments());
  const std::string target = LinkTarget(kind, publisher_);
  if (!canOpen) {
    host_.ShowNotice(LinkNotOpenedNotice(kind, target));
    return;
  }
  if (host_.Settings.Display()) {
    if (desktop_.openDocument(target)) {
      engine::CurrentBackend().MinimiseWindow();
    } else {
      host_.ShowNotice(LinkNotOpenedNotice(kind, target));
    }
    return;
  }
  // Full screen is never left for another program: the restarted game
  // opens the link instead.
  RestartRecord.bytes[TRestartRecord::kGameState] = host_.GameState();
  RestartRecord.bytes[TRestartRecord::kMenuMode] = 1;
  RestartRecord.bytes[LinkByte(kind)] = 1;
  if (!SaveRestartRecord(RestartRecord)) return;
  host_.Interrupt(kInterruptLink);
}

void Restarts::OpenRequestedLinks() {
  bool opened = false;
  TRestartRecord left = RestartRecord;
  for (const LinkKind kind : {LinkKind::kPublisherSite, LinkKind::kSubscribe, LinkKind::kMailFriend,
                              LinkKind::kWorldTable}) {
    if (RestartRecord.bytes[LinkByte(kind)] == 0) continue;
    left.bytes[LinkByte(kind)] = 0;
    opened = true;
    const std::string target = LinkTarget(kind, publisher_);
    if (!desktop_.openDocument || !desktop_.openDocument(target)) {
      host_.ShowNotice(LinkNotOpenedNotice(kind, target));
    }
  }
  // The record stays on disk until the game is back; a program ended while
  // it waits must not open the same pages again at the next start. This run
  // keeps the link bytes, for the records it writes later.
  if (opened) SaveRestartRecord(left);
}

// The settings go to disk before the engine run ends: without them the
// restarted program would come back in the same display mode.
void Restarts::DisplaySwitch() {
  if (!PrepareRestart(1)) return;
  TSettings switched = host_.Settings;
  switched.SetDisplay(!host_.Settings.Display());
  if (!SaveSettings(switched)) {
    RemoveRestartRecord();
    host_.ShowNotice(kSettingsNotSaved);
    return;
  }
  host_.Settings = switched;
  host_.Interrupt(kInterruptDisplaySwitch);
}

bool Restarts::PrepareRestart(std::uint8_t startAtOnce) {
  if (LevelRunsIn(ResumedState(host_.GameState())) && host_.RunningGame().ResourcesLoaded() &&
      !(host_.RunningGame().SaveGame() && host_.SaveRecordingForRestart())) {
    host_.ShowNotice(kLevelNotSaved);
    return false;
  }
  if (!WriteRestartRecord(startAtOnce, host_.GameState())) {
    RemoveRestartRecord();
    host_.ShowNotice(kLevelNotSaved);
    return false;
  }
  return true;
}

bool Restarts::WriteRestartRecord(std::uint8_t startAtOnce, std::uint8_t state) {
  RestartRecord.bytes[TRestartRecord::kStartAtOnce] = startAtOnce;
  RestartRecord.bytes[TRestartRecord::kGameState] = ResumedState(state);
  RestartRecord.bytes[TRestartRecord::kMenuMode] = host_.MenuMode();
  return SaveRestartRecord(RestartRecord);
}
