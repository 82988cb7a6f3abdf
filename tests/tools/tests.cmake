# The include-layer check over src/ and its own fixture tests.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME layers-check
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_layers.py --quiet)
add_test(NAME layers-fixture
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.py)
