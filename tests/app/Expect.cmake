# Checks shared by the whole-program scripts: a text must (or must not) hold a piece of text.
# A script that runs several cases sets EXPECT_PREFIX (for example "${CASE}: ") so a failure
# names its case.
function(expect_in text needle)
  string(FIND "${text}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${EXPECT_PREFIX}expected '${needle}' in:\n${text}")
  endif()
endfunction()

function(expect_not_in text needle)
  string(FIND "${text}" "${needle}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${EXPECT_PREFIX}did not expect '${needle}' in:\n${text}")
  endif()
endfunction()
