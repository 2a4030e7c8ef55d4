# Quits `--debug-win` runs at many frames, all through the window between a level's win and the
# crediting of its rewards (and into the next level's), each from a fresh data folder. Whenever
# the run stops, the profile on disk must hold level and rewards together: the credited gold is
# the sum of the rewards of the levels it shows as won. A debug win destroys no enemy and picks
# nothing up, so each won level pays exactly its win reward.
#
#   cmake -DEXE=... -DSQLITE=... -DWORK=... -DFIRST=n -DLAST=n -DSTEP=n -DWIN_REWARD=30 -P WinWindow.cmake
cmake_minimum_required(VERSION 3.25)
foreach(frames RANGE ${FIRST} ${LAST} ${STEP})
  set(data "${WORK}/${frames}")
  file(REMOVE_RECURSE "${data}")
  file(MAKE_DIRECTORY "${data}")
  execute_process(COMMAND "${EXE}" --headless --debug-win --frames ${frames} --data-dir "${data}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "stopped after ${frames} frames: exit ${rc}\n${out}\n${err}")
  endif()
  execute_process(COMMAND "${SQLITE}" "${data}/profile.db"
                  "SELECT coalesce((SELECT sum(json_extract(j.value, '$.level')) FROM kv, json_each(kv.value, '$.userDataByGameTypes') j WHERE kv.key = 'data'), 0) || ' ' || coalesce((SELECT json_extract(j.value, '$.balance') FROM kv, json_each(kv.value, '$.currencyData') j WHERE kv.key = 'data' AND json_extract(j.value, '$.item') = 0), 0)"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE row OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "stopped after ${frames} frames: the store cannot be read")
  endif()
  separate_arguments(row)
  list(GET row 0 won)
  list(GET row 1 gold)
  math(EXPR expected "${won} * ${WIN_REWARD}")
  if(NOT gold EQUAL expected)
    message(FATAL_ERROR "stopped after ${frames} frames: ${won} levels won but ${gold} gold credited (expected ${expected})")
  endif()
  file(REMOVE_RECURSE "${data}")
endforeach()
