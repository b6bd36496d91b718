# The test run's own temporary directory (TMPDIR of every test), so that
# nothing a test writes lands in /tmp:
#   cmake -DDIR=<dir> -DMODE=setup -P tmpdir.cmake    a fresh, empty one
#   cmake -DDIR=<dir> -DMODE=cleanup -P tmpdir.cmake  gone again
# With -DSHARED=<root>:<root>... -DSHARED_PREFIX=<name>, the directories
# <root>/<name>-* are this build's too: those that tests working as another
# user make where that user can reach (support/sandbox.h). They go the same
# way, and count as left behind the same way.
# Tests remove their own directories, whichever way they end. What is
# still there at the end is a test's fault (or a crash's): the clean-up
# names it and fails, after stopping the tmux servers left behind (found
# by the sockets the tests made, never by looking through processes) and
# removing it all.
if(NOT DIR OR NOT MODE MATCHES "^(setup|cleanup)$")
  message(FATAL_ERROR "usage: cmake -DDIR=<dir> -DMODE=setup|cleanup -P tmpdir.cmake")
endif()

file(GLOB left LIST_DIRECTORIES true "${DIR}/*")
set(shared)
if(SHARED AND SHARED_PREFIX)
  string(REPLACE ":" ";" roots "${SHARED}")
  foreach(root ${roots})
    file(GLOB found LIST_DIRECTORIES true "${root}/${SHARED_PREFIX}-*")
    list(APPEND shared ${found})
  endforeach()
  list(APPEND left ${shared})
endif()
file(GLOB sockets "${DIR}/zorp-tmux-*/sock")
find_program(TMUX tmux)
foreach(socket ${sockets})
  if(TMUX)
    execute_process(COMMAND ${TMUX} -S ${socket} kill-server OUTPUT_QUIET ERROR_QUIET)
  endif()
endforeach()
# directories whose permissions a test took away are given back first
foreach(dir "${DIR}" ${shared})
  if(EXISTS "${dir}")
    execute_process(COMMAND chmod -R u+rwx "${dir}" OUTPUT_QUIET ERROR_QUIET)
  endif()
  file(REMOVE_RECURSE "${dir}")
endforeach()

if(MODE STREQUAL "setup")
  file(MAKE_DIRECTORY "${DIR}")
elseif(left)
  string(REPLACE ";" "\n  " left "${left}")
  message(FATAL_ERROR "left behind by the tests:\n  ${left}")
endif()
