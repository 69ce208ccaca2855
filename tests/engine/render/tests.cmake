# The texture cache decodes on worker threads: these tests also run under the thread sanitizer.
set(TEST_LABELS unit threads)
