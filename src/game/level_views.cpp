// The game as the level's inhabitants see it: what the level is made of,
// and what it lends them.
#include "game/game.h"
#include "game/game_host.h"
#include "hero/hero.h"

// Hands out the game's own list, not a copy: the pointers stay owned by the game, and a loop over
// it must not outlast a change of the list.
const std::vector<std::unique_ptr<TPlatform>>& TGame::MapView::Platforms() const {
  return game_.platforms_;
}

const std::vector<std::unique_ptr<TEnemy>>& TGame::MapView::Enemies() const {
  return game_.enemies_;
}

const std::vector<std::unique_ptr<TBonus>>& TGame::MapView::Bonuses() const {
  return game_.bonuses_;
}

long double TGame::MapView::HeroX() const {
  return game_.hero_->X;
}

long double TGame::MapView::HeroY() const {
  return game_.hero_->Y;
}

// Worked out anew from the hero's present place and half sizes, so a box kept by the caller does
// not follow him when he moves.
Rect TGame::MapView::HeroBox() const {
  const THero& hero = *game_.hero_;
  return BoxAround(hero.X, hero.Y, hero.HalfWidth, hero.HalfHeight);
}

// The shield plays no part in this answer; HeroShielded tells of it separately.
bool TGame::MapView::HeroWithinBite() const {
  const THero& hero = *game_.hero_;
  return !game_.InOpening() && !game_.HeroDown() && !hero.InAir();
}

void TGame::MapView::BiteHero(int value) {
  game_.hero_->Hit(value);
}

long double TGame::MapView::TimeLeft() const {
  return game_.levelTime_;
}

long double TGame::MapView::TimeTotal() const {
  return game_.levelTimeTotal_;
}

// Exactly 0 still counts as shielded; the shield is off only once the time is below zero.
bool TGame::MapView::HeroShielded() const {
  return game_.shieldTime_ >= 0;
}

// Replaces the time left instead of adding to it: 5 given while 3 remain makes 5, not 8.
void TGame::MapView::ShieldHero(long double time) {
  game_.shieldTime_ = time;
}

bool TGame::MapView::CollectBonus() {
  return game_.CollectBonus();
}

void TGame::MapView::CollectBalloons() {
  game_.CollectBalloons();
}

bool TGame::MapView::HeroLostLife() {
  return game_.HeroLostLife();
}

iHandle TGame::ServicesView::NewSprite() {
  return game_.NewSprite();
}

bool TGame::ServicesView::SoundOn() const {
  return game_.SoundOn();
}

int TGame::ServicesView::RandomInt(int n) {
  return game_.host_.RandomInt(n);
}

const LevelPictures& TGame::ServicesView::Pictures() const {
  return game_.pictures_;
}

iHandle TGame::ServicesView::TimeWarningSound() const {
  return game_.outOfTimeSound_;
}
