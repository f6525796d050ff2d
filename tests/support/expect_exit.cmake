# Runs CMD with ARGS and fails unless it exits with CODE and says why on stderr.
execute_process(COMMAND ${CMD} ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL CODE)
  message(FATAL_ERROR "expected exit code ${CODE}, got ${rc}")
endif()
if(err STREQUAL "")
  message(FATAL_ERROR "expected a message on stderr")
endif()
