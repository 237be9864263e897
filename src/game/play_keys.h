// The keys of a running level besides the hero's own: pause and resume, and
// Escape for the question whether to leave the level.
#pragma once

class TMainForm;

// Reads the keys of the playing and paused states; other states are left alone.
void PlayKeys(TMainForm& form);
