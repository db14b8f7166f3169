# The QorCtrl shared library: every subsystem library linked whole, plus the
# version stamp that ModuleVersion reads back at run time.
#
# The archives are wrapped in --whole-archive by hand, each exactly once: a
# library that is also reached through another one's dependencies would
# otherwise be loaded whole twice. Linking the targets again afterwards adds
# their own dependencies (threads, dl, ...); the archives pull nothing more
# then, since everything in them is already in.
get_property(qor_libraries GLOBAL PROPERTY QOR_LIBRARIES)
list(REMOVE_DUPLICATES qor_libraries)
add_library(QorCtrl SHARED ${PROJECT_SOURCE_DIR}/src/control/ctrl/QorCtrlVersion.cpp)
set_target_properties(QorCtrl PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_include_directories(QorCtrl PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(QorCtrl PRIVATE
  QOR_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  QOR_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  QOR_VERSION_PATCH=${PROJECT_VERSION_PATCH}
  QOR_VERSION_BUILD=${QOR_VERSION_BUILD})
if(qor_libraries)
  set(qor_archives)
  foreach(lib ${qor_libraries})
    list(APPEND qor_archives "$<TARGET_FILE:${lib}>")
  endforeach()
  add_dependencies(QorCtrl ${qor_libraries})
  target_link_libraries(QorCtrl PRIVATE
    -Wl,--whole-archive ${qor_archives} -Wl,--no-whole-archive ${qor_libraries})
endif()
