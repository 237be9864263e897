// Linked with every object of one of the game's floors and only the floors
// below it: a call from that floor upward is an undefined symbol, and the
// build stops there.
int main() { return 0; }
