# Helpers shared by every subsystem's CMakeLists.txt.
#
# qor_library(NAME [QT] [DEPS lib...])
#   A static library from every .cpp in the calling folder (an interface
#   library while the folder has none). The folder above
#   src/ is the include root, so code includes "core/StringX.h". Every library
#   is recorded in the global property QOR_LIBRARIES, which qortool and the
#   QorCtrl shared library link whole. QT marks a library that links Qt; it is
#   also recorded in QOR_QT_LIBRARIES, which the Qt-free programs (qortool,
#   most benchmarks) leave out.
#
# qor_test(NAME [DEPS lib...])
#   A GoogleTest program from every .cpp in the calling folder, registered
#   with ctest test by test.
function(qor_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder that holds only subfolders (or only headers) so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY QOR_LIBRARIES ${name})
  if(ARG_QT)
    set_property(GLOBAL APPEND PROPERTY QOR_QT_LIBRARIES ${name})
  endif()
endfunction()

# The libraries of QOR_LIBRARIES that do not link Qt, into VAR.
function(qor_qt_free_libraries var)
  get_property(all GLOBAL PROPERTY QOR_LIBRARIES)
  get_property(qt GLOBAL PROPERTY QOR_QT_LIBRARIES)
  if(qt)
    list(REMOVE_ITEM all ${qt})
  endif()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

function(qor_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # QOR_EDITOR=true: a test that sends the standalone adapter to a file
  # starts /bin/true instead of the user's editor. Each property holds one
  # value: the discovered tests' properties are written out as a flat list,
  # so a second value of a property would be taken for a property name.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QOR_TEST_DATA=${PROJECT_SOURCE_DIR}/data"
               ENVIRONMENT_MODIFICATION "QOR_EDITOR=set:true")
endfunction()

# Adds every immediate subfolder of the calling folder that has a CMakeLists.txt,
# in name order, so that a new subsystem needs no edit here. EXCEPT names
# subfolders that are added elsewhere.
function(qor_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(dir ${child} DIRECTORY)
    if(NOT dir IN_LIST ARG_EXCEPT)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# qor_embed_file(TARGET SYMBOL FILE)
#   Compiles FILE (data kept in an editable form under data/) into TARGET as
#   extern const unsigned char SYMBOL[]; extern const size_t SYMBOLSize;
function(qor_embed_file target symbol file)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake)
  target_sources(${target} PRIVATE ${output})
endfunction()
