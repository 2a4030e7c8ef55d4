# The long soak, one region of it: the autopilot plays LEVELS levels of REGION through the
# simulator on a fresh profile. Any crash, sanitizer report (they end the
# process with an error), game error that escapes a level, or gold that does not add up
# (the simulator exits with 1 then) fails it.
#   cmake -DEXE=<ironbrick> -DREGION=<region> -DSEED=<seed> -DLEVELS=<levels> -P Soak.cmake
if(NOT EXE)
  message(FATAL_ERROR "EXE is not set")
endif()
if(DEFINED ENV{IRONBRICK_SOAK_LEVELS})
  set(LEVELS $ENV{IRONBRICK_SOAK_LEVELS})
endif()
if(NOT LEVELS)
  set(LEVELS 23)
endif()
# One region a run, so CTest can play regions side by side.
if(NOT REGION)
  message(FATAL_ERROR "REGION is not set")
endif()
if(NOT SEED)
  set(SEED 1)
endif()
execute_process(COMMAND ${EXE} --simulate --region ${REGION} --levels 1..${LEVELS} --runs 1 --seed ${SEED}
                --time-limit 400
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "soak failed on ${REGION} (exit ${rc}):\n${err}")
endif()
if(NOT out MATCHES "\\(adds up\\)")
  message(FATAL_ERROR "soak on ${REGION}: the profile's gold does not add up:\n${out}")
endif()
message("soak: ${LEVELS} levels of ${REGION} played")
