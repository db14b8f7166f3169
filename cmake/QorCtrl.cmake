# The QorCtrl shared library: every subsystem library linked whole, plus the
# version stamp that ModuleVersion reads back at run time and the factory
# that creates the panel by its ProgID (ComCreateInstance).
get_property(qor_libraries GLOBAL PROPERTY QOR_LIBRARIES)
add_library(QorCtrl SHARED ${PROJECT_SOURCE_DIR}/src/control/ctrl/QorCtrlVersion.cpp
            ${PROJECT_SOURCE_DIR}/src/control/ctrl/QorCtrlFactory.cpp)
set_target_properties(QorCtrl PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_include_directories(QorCtrl PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(QorCtrl PRIVATE
  QOR_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  QOR_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  QOR_VERSION_PATCH=${PROJECT_VERSION_PATCH}
  QOR_VERSION_BUILD=${QOR_VERSION_BUILD})
# The libraries depend on each other, so CMake's WHOLE_ARCHIVE feature would
# meet the same library once with and once without it; the archives are
# therefore named on the link line directly, and their own dependencies follow
# through the ordinary link.
set(qor_whole_archives "")
foreach(lib ${qor_libraries})
  get_target_property(lib_type ${lib} TYPE)
  if(lib_type STREQUAL "STATIC_LIBRARY")
    list(APPEND qor_whole_archives $<TARGET_FILE:${lib}>)
    add_dependencies(QorCtrl ${lib})
  endif()
endforeach()
if(qor_whole_archives)
  target_link_options(QorCtrl PRIVATE -Wl,--whole-archive ${qor_whole_archives} -Wl,--no-whole-archive)
  target_link_libraries(QorCtrl PRIVATE ${qor_libraries})
endif()
