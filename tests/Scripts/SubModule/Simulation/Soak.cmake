# The long soak: the autopilot plays LEVELS levels of every region through the simulator
# (each region's run on its own fresh profile). Any crash, sanitizer report (they end the
# process with an error), game error that escapes a level, or gold that does not add up
# (the simulator exits with 1 then) fails it.
#   cmake -DEXE=<ironbrick> -DLEVELS=<per region> -P Soak.cmake
if(NOT EXE)
  message(FATAL_ERROR "EXE is not set")
endif()
if(DEFINED ENV{IRONBRICK_SOAK_LEVELS})
  set(LEVELS $ENV{IRONBRICK_SOAK_LEVELS})
endif()
if(NOT LEVELS)
  set(LEVELS 23)
endif()
set(REGIONS Classic AlienNamMy AlienBacMy AlienChauPhi AlienChauAu AlienChauA AlienChauUc AlienTamGiacQuy AlienNamCuc)
set(total 0)
set(seed 1)
foreach(region IN LISTS REGIONS)
  execute_process(COMMAND ${EXE} --simulate --region ${region} --levels 1..${LEVELS} --runs 1 --seed ${seed}
                  --time-limit 400
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "soak failed on ${region} (exit ${rc}):\n${err}")
  endif()
  if(NOT out MATCHES "\\(adds up\\)")
    message(FATAL_ERROR "soak on ${region}: the profile's gold does not add up:\n${out}")
  endif()
  math(EXPR total "${total} + ${LEVELS}")
  math(EXPR seed "${seed} + 1")
endforeach()
message("soak: ${total} levels played")
