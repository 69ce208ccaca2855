# The profile screens take answers from the player service's network thread.
set(TEST_LABELS unit threads)
