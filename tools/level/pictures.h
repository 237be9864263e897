// Every picture family of the level, each drawn by its own source file:
// the platforms, the backgrounds, the bonuses, the heads-up display and the
// level's sequence and panels.
#pragma once

#include <vector>

#include "artwork.h"

namespace level {

Artwork Blocks();               // Blocks.dat: four kinds of floating platform
Artwork GameBackgrounds();      // GameBack.dat: day, sunset and alien night
Artwork Diamonds();             // Diamond.dat: a sparkling gem, four frames
Artwork Snowflakes();           // Snow.dat: a turning snowflake, five frames
Artwork LifeBottles();          // LifePlus.dat: a glowing bottle, two frames
Artwork Balloons();             // Baloon.dat: three floating, three bursting
Artwork AlarmClock();           // clock.png
std::vector<Artwork> Fruit();   // Banana.png and Pear.png
Artwork TopPanel();             // Panel.png
Artwork LifeIcons();            // Interface.dat: a lost life and a life
Artwork Sandclock();            // Sandclock.dat: the hourglass, empty to full
Artwork Ufo();                  // UFO.png
std::vector<Artwork> Clouds();  // cloud1.png and cloud2.png
std::vector<Artwork> Signs();   // LevelComplete.png, Pause.png and gameover.png

}  // namespace level
