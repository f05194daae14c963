# Builds the probe TARGET in BUILD_DIR and succeeds only when that build fails with EXPECT in its
# output: a probe that compiles, or fails for another reason, proves nothing.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled, so its layer can see a header it must not:\n${output}")
endif()
string(FIND "${output}" "${EXPECT}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${TARGET} failed, but not with \"${EXPECT}\":\n${output}")
endif()
message(STATUS "${TARGET} failed as it must: ${EXPECT}")
