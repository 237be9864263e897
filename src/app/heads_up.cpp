#include "app/heads_up.h"

#include "app/main_form.h"
#include "app/state_table.h"
#include "engine/world.h"
#include "game/game.h"

namespace {

// A notice to the player stays three seconds.
constexpr int kNoticeFrames = 3 * engine::kFramesPerSecond;

// A notice prints from the left of the bottom line; a long one (a link's
// whole address) prints smaller, so that it ends before the screen does.
constexpr float kNoticeLeft = -14;
constexpr float kNoticeRoom = engine::kScreenHalfWidth - 0.5f - kNoticeLeft;
constexpr float kNoticeSize = 0.6f;
// How far one letter of the menu font reaches at kNoticeSize, on average.
constexpr float kNoticeLetterWidth = 0.48f;

float NoticeSize(std::size_t letters) {
  const float width = kNoticeLetterWidth * static_cast<float>(letters);
  return width <= kNoticeRoom ? kNoticeSize : kNoticeSize * kNoticeRoom / width;
}

}  // namespace

void HeadsUp::ShowNotice(const std::string& text) {
  notice_ = text;
  noticeFrames_ = kNoticeFrames;
}

void HeadsUp::Print() {
  PrintLevelAndScore();
  PrintNotice();
}

void HeadsUp::PrintLevelAndScore() {
  const std::uint8_t state = host_.GameState();
  if (!RowOf(state).score) return;
  TGame& game = host_.RunningGame();
  if (game.GameOver()) return;
  // In pause nothing else prints; the numbers are printed anew each frame.
  if (state == gsPaused) iPrintsHide();
  iPrintColorSet(1, 1, 0, 1);
  const Vector2 size{0.8f, 0.8f};
  const Vector2 levelPlace{-8, 10.9f};
  const Vector2 scorePlace{3, 10.9f};
  iPrint(std::to_string(game.Level()).c_str(), &levelPlace, &size, 0.1f, host_.MenuFont());
  iPrint(std::to_string(game.Score()).c_str(), &scorePlace, &size, 0.1f, host_.MenuFont());
  iPrintColorSet(1, 1, 1, 1);
}

void HeadsUp::PrintNotice() {
  if (noticeFrames_ <= 0) return;
  if (--noticeFrames_ == 0) {
    notice_.clear();
    return;
  }
  iPrintColorSet(1, 0.85f, 0.2f, 1);
  const float scale = NoticeSize(notice_.size());
  const Vector2 size{scale, scale};
  const Vector2 place{kNoticeLeft, -11.3f};
  iPrint(notice_.c_str(), &place, &size, 0.05f, host_.MenuFont());
  iPrintColorSet(1, 1, 1, 1);
}
