# Runs every Qt test on the off-screen platform.
get_property(tests DIRECTORY PROPERTY TESTS)
foreach(test ${tests})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
