# Boots the game twice on one fresh data folder: the first launch goes straight into a level,
# every later one opens the menu, and the profile then records two sessions.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${CMAKE_CURRENT_LIST_DIR}/Expect.cmake")

function(run_boot out_var)
  execute_process(COMMAND "${EXE}" --headless --frames 5 --data-dir "${WORK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ironbrick exited with ${rc}:\n${out}\n${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run_boot(first)
set(order ManagerUserData ManagerAdMulti ManagerEvents ManagerDateTime ManagerUi ManagerPool ManagerShop)
set(last -1)
foreach(name IN LISTS order)
  string(FIND "${first}" "Service ${name} initialized: true" at)
  if(at EQUAL -1 OR at LESS last)
    message(FATAL_ERROR "service ${name} not initialised in order:\n${first}")
  endif()
  set(last ${at})
endforeach()
expect_in("${first}" "Load scene SceneGame")

run_boot(second)
expect_in("${second}" "Load scene SceneMenu")

find_program(SQLITE sqlite3)
if(SQLITE)
  execute_process(COMMAND "${SQLITE}" "${WORK}/profile.db" "SELECT value FROM kv WHERE key='data'"
                  OUTPUT_VARIABLE profile RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read the store")
  endif()
  expect_in("${profile}" "\"session\":2")
endif()
