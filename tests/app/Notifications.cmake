# `ironbrick --notifications` on a data folder: nothing scheduled yet, a schedule as a windowed
# run leaves it (printed soonest first, in local time), and a damaged file refused with a reason.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${CMAKE_CURRENT_LIST_DIR}/Expect.cmake")

function(run expected_rc out_var)
  execute_process(COMMAND "${EXE}" --notifications --clock "2027-01-04 09:00:00" --data-dir "${WORK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${expected_rc})
    message(FATAL_ERROR "ironbrick --notifications exited with ${rc}, not ${expected_rc}:\n${out}\n${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run(0 empty)
expect_in("${empty}" "No notifications are scheduled")

file(WRITE "${WORK}/notifications.json" [=[
{ "channel": { "id": "ironbrick_channel_id", "name": "Ironbrick Channel", "description": "Ironbrick Notifications" },
  "notifications": [
    { "id": 3, "fireTime": "2027-01-11 08:00:00", "title": "Enemies are coming!", "text": "The headquarters needs you." },
    { "id": 1, "fireTime": "2027-01-05 08:00:00", "title": "Your tank is waiting!", "text": "Come back." },
    { "id": 2, "fireTime": "2027-01-01 08:00:00", "title": "A free gift is ready!", "text": "Claim it." } ] }
]=])
run(0 listed)
expect_in("${listed}" "Notifications scheduled (local time):\n  2027-01-01 08:00:00  #2  A free gift is ready! - Claim it.  (due while the game was away)\n  2027-01-05 08:00:00  #1  Your tank is waiting! - Come back.\n  2027-01-11 08:00:00  #3")

file(WRITE "${WORK}/notifications.json" "{ \"notifications\": \"soon\" }")
run(1 damaged)
expect_in("${damaged}" "cannot be read: \"notifications\" is not a list")
