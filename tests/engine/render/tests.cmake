# The texture cache decodes on worker threads: these tests are the ones the thread sanitizer runs.
# (One label only: a list would not survive the way labels reach the discovered tests.)
set(TEST_LABELS threads)
