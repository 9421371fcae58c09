# Runs kintrellis-view once and checks its exit status, its output against an
# expected file and its error text against a pattern. On a difference the
# output is kept as NAME.new in the build folder for a diff.
# Variables: VIEWER, ARGUMENTS (separated by ^^), WORKING_DIRECTORY, EXPECT_STATUS,
# EXPECTED_OUTPUT (file, optional), ERROR_PATTERN (optional), NEW_OUTPUT.
string(REPLACE "^^" ";" ARGUMENTS "${ARGUMENTS}")
execute_process(
	COMMAND ${VIEWER} ${ARGUMENTS}
	WORKING_DIRECTORY ${WORKING_DIRECTORY}
	RESULT_VARIABLE status
	OUTPUT_VARIABLE output
	ERROR_VARIABLE errors)
if(NOT status STREQUAL EXPECT_STATUS)
	message(SEND_ERROR "exit status ${status}, expected ${EXPECT_STATUS}; error output:\n${errors}")
endif()
if(DEFINED EXPECTED_OUTPUT)
	file(READ ${EXPECTED_OUTPUT} expected)
	if(NOT output STREQUAL expected)
		file(WRITE ${NEW_OUTPUT} "${output}")
		message(SEND_ERROR "output differs from ${EXPECTED_OUTPUT}; it is in ${NEW_OUTPUT}")
	endif()
endif()
if(DEFINED ERROR_PATTERN AND NOT errors MATCHES "${ERROR_PATTERN}")
	message(SEND_ERROR "error output does not match \"${ERROR_PATTERN}\":\n${errors}")
endif()
