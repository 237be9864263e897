// What prints over every screen: the level's number and the score while a
// level runs, and a short notice to the player for a few seconds.
#pragma once

#include <string>

class TMainForm;

class HeadsUp {
 public:
  explicit HeadsUp(TMainForm& host) : host_(host) {}

  // Shows `text` at the bottom of the screen for three seconds.
  void ShowNotice(const std::string& text);
  const std::string& Notice() const { return notice_; }
  // The frames the notice still shows for, and a notice put back with them
  // (a watched game begins under the notice the player saw).
  int NoticeFrames() const { return noticeFrames_; }
  void PutNotice(const std::string& text, int frames) {
    notice_ = text;
    noticeFrames_ = frames;
  }
  // Once per frame, after everything else has printed.
  void Print();

 private:
  void PrintLevelAndScore();
  void PrintNotice();

  TMainForm& host_;
  std::string notice_;
  int noticeFrames_ = 0;
};
